// The generator makes the same bytes from the same recipes, every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

// A small set: a picture, a sheet, a narration card, an effect, a line in each voice, the steam and
// the cards' words (with a word's own recording).
const std::vector<std::string> kSample = {
    "images/s1/ta1.png",  "images/s1/kata1.png", "images/s1/s1text3.png", "sound/kata.mp3",
    "sound/s1/text1.mp3", "sound/s1/babu2.mp3",  "sound/s1/bebo2.mp3",    "sound/s1/gogo2.mp3",
    "images/smoke.png",   "layout/words.json"};

// Made beside the words, not named on the command line.
const std::vector<std::string> kAlsoMade = {"sound/s1/text1/00.mp3", "sound/s2/text/23.mp3"};

int runArtgen(const fs::path& out, bool reversed) {
    std::string command = std::string("\"") + KUPREVI_ARTGEN + "\" --src \"" + KUPREVI_SOURCE_DIR +
                          "/assets\" --out \"" + out.string() + "\"";
    std::vector<std::string> order = kSample;
    if (reversed) std::reverse(order.begin(), order.end());
    for (const std::string& p : order) command += " " + p;
    // The font and speech libraries keep caches until exit, which a leak check would count.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    return std::system(command.c_str());
}

// The second run makes the files in the opposite order: nothing may carry over from one file to the next.
TEST(Generator, SameRecipesGiveTheSameBytes) {
    fs::path first = fixture::scratch("gen1"), second = fixture::scratch("gen2");
    ASSERT_EQ(runArtgen(first, false), 0);
    ASSERT_EQ(runArtgen(second, true), 0);
    std::vector<std::string> made = kSample;
    made.insert(made.end(), kAlsoMade.begin(), kAlsoMade.end());
    for (const std::string& p : made) {
        std::string a = fixture::read(first / p), b = fixture::read(second / p);
        EXPECT_GT(a.size(), 100u) << p;
        EXPECT_TRUE(a == b) << p << " differs between two runs";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(Generator, UnknownFileIsRefusedWithItsName) {
    fs::path out = fixture::scratch("gen3");
    std::string command = std::string("\"") + KUPREVI_ARTGEN + "\" --src \"" + KUPREVI_SOURCE_DIR +
                          "/assets\" --out \"" + out.string() + "\" images/s1/nothing.png 2>\"" +
                          (out / "err.txt").string() + "\"";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(fixture::read(out / "err.txt"), "artgen: no recipe makes images/s1/nothing.png\n");
    fs::remove_all(out);
}

}  // namespace
