// The generator makes the same bytes from the same recipes, every time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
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

// The generator on the book's assets, with ARGS after them (a shell's words): its exit status (a
// crash reads as the shell reports it, 128 and up), or -1 when the shell itself did not exit.
int artgen(const std::string& args) {
    const std::string command =
        std::string("\"") + KUPREVI_ARTGEN + "\" --src \"" + KUPREVI_SOURCE_DIR + "/assets\" " + args;
    // The font and speech libraries keep caches until exit, which a leak check would count.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

int runArtgen(const fs::path& out, bool reversed) {
    std::string args = "--out " + quoted(out);
    std::vector<std::string> order = kSample;
    if (reversed) std::reverse(order.begin(), order.end());
    for (const std::string& p : order) args += " " + p;
    return artgen(args);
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

// What the build asks for by name that the generator does not make is refused with that name.
TEST(Generator, UnknownFileOrGroupIsRefusedWithItsName) {
    const struct {
        const char* args;
        const char* line;
    } cases[] = {
        {"images/s1/nothing.png", "artgen: no recipe makes images/s1/nothing.png\n"},
        {"--whole images/s1/nothing.png", "artgen: no recipe makes images/s1/nothing.png\n"},
        {"--group nothing",
         "artgen: --group nothing: no such group (expected one of text, s0, s1, s2, shared, speech, "
         "effects, words, icons)\n"},
    };
    fs::path out = fixture::scratch("gen3");
    for (const auto& c : cases) {
        EXPECT_NE(artgen("--out " + quoted(out) + " " + c.args + " 2>" + quoted(out / "err.txt")), 0)
            << c.args;
        EXPECT_EQ(fixture::read(out / "err.txt"), c.line);
    }
    fs::remove_all(out);
}

// The build makes its assets by the generator's groups: every file the generator lists is in the
// build tree, listed once.
TEST(Generator, EveryListedOutputIsBuilt) {
    fs::path dir = fixture::scratch("gen4");
    ASSERT_EQ(artgen("--list-outputs >" + quoted(dir / "list.txt")), 0);
    std::istringstream lines(fixture::read(dir / "list.txt"));
    std::set<std::string> groups, paths;
    std::string group, path;
    while (lines >> group >> path) {
        groups.insert(group);
        EXPECT_TRUE(paths.insert(path).second) << path << " is listed twice";
        const fs::path built = fs::path(KUPREVI_BUILD_DIR) / path;
        EXPECT_TRUE(fs::exists(built) && fs::file_size(built) > 0) << path << " (group " << group << ")";
    }
    EXPECT_EQ(groups.size(), 9u);
    EXPECT_GT(paths.size(), 200u);
    fs::remove_all(dir);
}

// What artgen --whole reports for the named pictures (all of them when none is named). It exits 1
// exactly when it names a picture, and complains of nothing.
std::string wholeReport(const std::string& paths, int* status) {
    fs::path out = fixture::scratch("whole");
    *status =
        artgen("--whole " + paths + " >" + quoted(out / "report.txt") + " 2>" + quoted(out / "err.txt"));
    std::string report = fixture::read(out / "report.txt");
    EXPECT_EQ(*status, report.empty() ? 0 : 1) << "artgen --whole " << paths;
    EXPECT_EQ(fixture::read(out / "err.txt"), "") << "artgen --whole " << paths;
    fs::remove_all(out);
    return report;
}

// Pictures whose frames may cut off their drawing, and why that does not show.
const std::set<std::string> kMayBeCut = {
    // scenery that runs on past the page's edges, and the credits' veil painted over all of it
    "images/s0/background.png", "images/s0/ground.png", "images/s0/ground2.png", "images/s0/balaxi1.png",
    "images/s0/balaxi2.png", "images/s0/nergebi.png", "images/s0/titrebi.png", "images/s1/ca.png",
    "images/s1/background.png", "images/s1/ground.png", "images/s1/ground2.png", "images/s1/ground3.png",
    "images/s2/background.png", "images/s2/background2.png", "images/s2/background3.png",
    "images/s2/background4.png",
    // and the same scenery's pictures past the page's sides, on a wider screen
    "images/s0/background_kide1.png", "images/s0/background_kide2.png", "images/s0/ground_kide1.png",
    "images/s0/ground_kide2.png", "images/s1/ca_kide1.png", "images/s1/ca_kide2.png",
    "images/s1/background_kide1.png", "images/s1/background_kide2.png", "images/s1/ground_kide1.png",
    "images/s1/ground_kide2.png", "images/s1/ground3_kide1.png", "images/s1/ground3_kide2.png",
    "images/s2/background_kide1.png", "images/s2/background_kide2.png", "images/s2/background2_kide1.png",
    "images/s2/background2_kide2.png",
    // cut where another part lies over the edge: legs and bodies under the body or head above, ears and
    // a jaw on the head, a leaf's stem on the root, roots and feet under the front bed
    "images/s0/babu_fexebi.png", "images/s0/zagli_kuri.png", "images/s0/qochori4.png",
    "images/s1/babu_midis.png", "images/s1/kuprevi1.png", "images/s1/zagli_kbilebi2.png",
    "images/s2/bebo_tani.png", "images/s2/zagli_kba.png", "images/s2/zagli_kuri.png",
    // frames of the tail's sheet that no sequence shows
    "images/s2/kudi.png",
    // sheets whose frame size the tale fixes, smaller than the pose they hold
    "images/s1/babu_t_xeli1.png", "images/s1/babu_t_xeli2.png", "images/s1/babu_xeli1.png",
    "images/s1/bebo_xeli11.png", "images/s1/gogo_kuprevtan_xeli1.png", "images/s1/gogo_kuprevtan_xeli2.png",
    "images/s1/gogo_qachavs.png", "images/s1/kata_kudi.png", "images/s1/kuprevi2.png",
    "images/s1/kuprevi3.png", "images/s1/kuprevi_xelebi.png", "images/s1/tagvi_tani.png",
    "images/s1/zagli_qachavs.png", "images/s1/zagli_tavi2.png"};

// A part picture that cuts its drawing shows a straight edge on the page, as a figure's head or tail
// sliced off; every other picture holds its whole drawing.
TEST(Generator, PicturesHoldTheirWholeDrawing) {
    int status = 0;
    std::istringstream report(wholeReport("", &status));
    std::string line;
    while (std::getline(report, line))
        if (!kMayBeCut.count(line.substr(0, line.find(" frame ")))) ADD_FAILURE() << line;
}

TEST(Generator, WholeCheckNamesEachFrameThatCutsItsDrawing) {
    int status = 0;
    EXPECT_EQ(wholeReport("images/s2/gogo_tavi.png sound/kata.mp3", &status), "");
    EXPECT_EQ(status, 0);
    // the view behind the yard is drawn as the yard's sky, far wider than its own picture
    std::string report = wholeReport("images/s2/gogo_tavi.png images/s2/background3.png", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(report.rfind("images/s2/background3.png frame 1: drawn ", 0), 0u) << report;
    EXPECT_NE(report.find(" px past its left edge, "), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

}  // namespace
