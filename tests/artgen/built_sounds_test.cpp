// The book's sounds as the build made them, decoded as the mixer decodes them (libmpg123): every
// spoken file at one loudness, the effects below it, and the words timed as they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "decode.h"
#include "shell/words.h"

namespace {

constexpr int kRate = 32000;  // the generator's

// RMS in dBFS from the first to the last sample above -60 dBFS: the silence around a sound, and
// the codec's own, are not part of how loud it is.
double loudness(const std::string& file) {
    const std::vector<short> pcm = decode(file);
    const auto sounding = [](short v) { return std::abs(static_cast<int>(v)) > 33; };  // -60 dBFS
    auto first = std::find_if(pcm.begin(), pcm.end(), sounding);
    auto last = std::find_if(pcm.rbegin(), pcm.rend(), sounding).base();
    if (first >= last) return -INFINITY;
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += static_cast<double>(*it) * *it;
    return 10 * std::log10(sum / static_cast<double>(last - first)) - 20 * std::log10(32768.0);
}

TEST(BuiltAssets, SpokenFilesShareOneLoudnessAndTheEffectsSitBelow) {
    const std::string dir = KUPREVI_BUILD_DIR;
    std::ifstream in(dir + "/layout/sounds.json");
    nlohmann::json sounds = nlohmann::json::parse(in)["sounds"];
    std::vector<std::pair<double, std::string>> spoken, others;
    for (const auto& s : sounds) {
        const std::string file = s["file"];
        (s.contains("speak") ? spoken : others).emplace_back(loudness(dir + "/" + file), file);
    }
    std::string error;
    auto words = kuprevi::WordData::load(dir + "/" + kuprevi::wordDataFile(), &error);
    ASSERT_TRUE(words) << error;
    for (const auto& card : words->all())
        for (const auto& w : card.words) spoken.emplace_back(loudness(dir + "/" + w.sound), w.sound);
    ASSERT_GT(spoken.size(), 100u);
    std::sort(spoken.begin(), spoken.end());
    EXPECT_LE(spoken.back().first - spoken.front().first, 1.0)
        << spoken.front().second << " at " << spoken.front().first << " dBFS, " << spoken.back().second
        << " at " << spoken.back().first << " dBFS";
    std::sort(others.begin(), others.end());
    std::printf("%zu spoken files from %.1f to %.1f dBFS; effects and music from %.1f to %.1f dBFS\n",
                spoken.size(), spoken.front().first, spoken.back().first, others.front().first,
                others.back().first);
    // The music is the title page's alone, where nothing is spoken over it.
    for (const auto& [db, file] : others)
        if (file != "sound/s0/musika.mp3") {
            EXPECT_LT(db, spoken.front().first - 3) << file << " at " << db << " dBFS";
        }
}

// The words are timed as each card's file plays: the voice is first heard (above -50 dBFS) within
// 90 ms after the first word starts (the word may open with a quiet sound, such as the closure of
// a "G", which the unhurried reading draws out), not before, and the last word ends within the file.
TEST(BuiltAssets, EachCardsWordsAreTimedAsItsFilePlays) {
    const std::string dir = KUPREVI_BUILD_DIR;
    std::string error;
    auto words = kuprevi::WordData::load(dir + "/" + kuprevi::wordDataFile(), &error);
    ASSERT_TRUE(words) << error;
    ASSERT_EQ(words->all().size(), 7u);
    for (const auto& card : words->all()) {
        const std::vector<short> pcm = decode(dir + "/" + card.sound);
        const auto heard = std::find_if(pcm.begin(), pcm.end(), [](short v) { return std::abs(v) > 100; });
        const double onsetMs = static_cast<double>(heard - pcm.begin()) * 1000 / kRate;
        EXPECT_GE(onsetMs, card.words.front().startMs) << card.sound;
        EXPECT_LE(onsetMs, card.words.front().startMs + 90) << card.sound;
        EXPECT_LE(card.words.back().endMs * kRate / 1000, static_cast<double>(pcm.size())) << card.sound;
    }
}

}  // namespace
