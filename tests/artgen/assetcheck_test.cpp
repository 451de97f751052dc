/*
 * Checks the asset checker against a small assets directory that is written afresh for each
 * fixture test. The healthy directory must give no problems and an exact count of files. Then each
 * row of a table breaks one thing in it, and the checker must report exactly one problem, with the
 * right path and wording. One further test runs the checker over the assets in the build
 * directory, which must therefore be made before the tests run.
 */
#include "shell/asset_check.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

// The words of a card, "Hi" in BOX on the picture a.
std::string words(const std::string& box) {
    // The spelling matters as well as the values: the WordBeforeItsStart row searches this text
    // for "end": 100, with its single space.
    return R"({"cards": {"images/a.png": {"sound": "sound/a.mp3", "words": [
        {"text": "Hi", "box": )" +
           box + R"(, "start": 0, "end": 100, "sound": "sound/w.mp3"}]}}})";
}

// A tiny assets directory: one picture (placed twice), one sheet of 3 frames of 10 x 8, each with its
// twin at twice the size, one sound, and the picture as a card of one word with its own recording.
class AssetCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fixture::scratch("check");
        // The sheet needs 3 x 10 = 30 pixels across and 8 down, exactly the size of the picture
        // written below, so taking one frame away is enough to make it too small.
        fixture::write(dir / "layout/scene0.json",
                       R"({ "objects": { "a": {"file": "images/a.png", "x": 1, "y": 2},
                            "s": {"sheet": "images/s.png", "frame": [10, 8], "frames": 3, "x": 0, "y": 0},
                            "box": {"rect": [5, 5], "x": 0, "y": 0} } })");
        fixture::write(dir / "layout/scene1.json",
                       R"({ "objects": { "card": {"file": "images/a.png", "x": 0, "y": 0} } })");
        // These two pages place nothing, but their files still have to exist and are counted with
        // the other layouts.
        for (const char* page : {"scene2", "shared"})
            fixture::write(dir / "layout" / (std::string(page) + ".json"), R"({ "objects": {} })");
        fixture::write(dir / "layout/sounds.json", R"({ "sounds": [ {"file": "sound/a.mp3"} ] })");
        fixture::png(dir / "images/a.png", 4, 4);
        fixture::png(dir / "images/s.png", 30, 8);
        fixture::png(dir / "images@2x/a.png", 8, 8);
        fixture::png(dir / "images@2x/s.png", 60, 16);
        // The recordings are copied from the build's output, so that the healthy case has real MP3
        // data to decode.
        fixture::write(dir / "sound/a.mp3", fixture::read(fs::path(KUPREVI_BUILD_DIR) / "sound/gilaki.mp3"));
        fixture::write(dir / "sound/w.mp3", fixture::read(fs::path(KUPREVI_BUILD_DIR) / "sound/gilaki.mp3"));
        fixture::write(dir / "layout/words.json", words("[0, 0, 4, 4]"));
    }

    void TearDown() override { fs::remove_all(dir); }

    std::vector<kuprevi::AssetProblem> check(int* files = nullptr) {
        return kuprevi::checkAssets(dir.string(), files);
    }

    fs::path dir;
};

TEST_F(AssetCheck, HealthyAssetsPass) {
    int files = 0;
    EXPECT_TRUE(check(&files).empty());
    // Twelve in all. The picture a is placed by two pages but counts once, and the plain rectangle
    // adds no file.
    EXPECT_EQ(files,
              4 + 2 + 2 + 1 + 1 + 1 +
                  1);  // layouts, pictures, twins, the sound list, the sound, the words, one word
}

// One way to break the healthy directory and the report it must cause. The path has to match in
// full, while the other two texts need only occur within the report's. The function is a plain
// pointer, so the lambdas in the table cannot capture anything.
struct Breakage {
    const char* name;
    void (*breakIt)(const fs::path& dir);
    const char* path;
    const char* what;
    const char* expected;
};

// Each row must leave everything else healthy, since a second problem fails the test. The row for
// a box off the card shows how small a step is enough: a box at x 1 that is 4 wide ends at 5, on a
// picture 4 pixels wide.
const Breakage kBreakages[] = {
    {"MissingPicture", [](const fs::path& d) { fs::remove(d / "images/a.png"); }, "images/a.png", "missing",
     "a PNG picture"},
    {"TruncatedPng",
     [](const fs::path& d) {
         // Keeping the first half leaves a file that is present and starts like a PNG, so it is
         // the decoding that has to fail.
         std::string bytes = fixture::read(d / "images/a.png");
         fixture::write(d / "images/a.png", bytes.substr(0, bytes.size() / 2));
     },
     "images/a.png", "cannot be decoded", "a PNG picture"},
    {"SheetOneFrameShort", [](const fs::path& d) { fixture::png(d / "images/s.png", 20, 8); }, "images/s.png",
     "is 20 x 8 pixels", "at least 30 x 8 pixels (3 frames of 10 x 8 for s)"},
    // Its width in pixels is beyond an int: the need is still told as it is.
    {"SheetWiderThanAnInt",
     [](const fs::path& d) {
         // 70000 frames of 70000 pixels need 4900000000 across, more than the 2147483647 a 32-bit
         // int can hold. This replaces the whole layout, but the picture a is still placed by
         // scene1.
         fixture::write(d / "layout/scene0.json", R"({ "objects": {
             "s": {"sheet": "images/s.png", "frame": [70000, 8], "frames": 70000, "x": 0, "y": 0} } })");
     },
     "images/s.png", "is 30 x 8 pixels", "at least 4900000000 x 8 pixels"},
    {"TwinWronglySized", [](const fs::path& d) { fixture::png(d / "images@2x/a.png", 8, 6); },
     "images@2x/a.png", "is 8 x 6 pixels", "a PNG picture of 8 x 8 pixels, twice images/a.png"},
    {"TwinOfASheetAtItsOwnSize", [](const fs::path& d) { fixture::png(d / "images@2x/s.png", 30, 8); },
     "images@2x/s.png", "is 30 x 8 pixels", "60 x 16 pixels, twice images/s.png"},
    {"TruncatedTwin",
     [](const fs::path& d) {
         std::string bytes = fixture::read(d / "images@2x/a.png");
         fixture::write(d / "images@2x/a.png", bytes.substr(0, bytes.size() / 2));
     },
     "images@2x/a.png", "cannot be decoded", "twice images/a.png"},
    {"CorruptMp3",
     [](const fs::path& d) {
         std::string bytes = fixture::read(d / "sound/a.mp3");
         // Overwrites every byte with a value from 0 to 22 and keeps the length. An MP3 frame
         // begins with a byte of 255, so no frame can be found.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 23);
         fixture::write(d / "sound/a.mp3", bytes);
     },
     "sound/a.mp3", "", "an MP3 recording"},
    {"MissingSound", [](const fs::path& d) { fs::remove(d / "sound/a.mp3"); }, "sound/a.mp3", "missing",
     "an MP3 recording"},
    {"MissingWordData", [](const fs::path& d) { fs::remove(d / "layout/words.json"); }, "layout/words.json",
     "missing", "the cards' words"},
    {"WordBeforeItsStart",
     [](const fs::path& d) {
         std::string bytes = fixture::read(d / "layout/words.json");
         // The 10 is the length of the text searched for. The word then ends at 0, where it
         // starts, and the word reader refuses that. If the text were not found, replace would
         // throw.
         fixture::write(d / "layout/words.json", bytes.replace(bytes.find("\"end\": 100"), 10, "\"end\": 0"));
     },
     "layout/words.json", "the end after the start", "the cards' words"},
    {"WordBoxOffTheCard",
     [](const fs::path& d) { fixture::write(d / "layout/words.json", words("[1, 0, 4, 4]")); },
     "layout/words.json", "the box of \"Hi\" leaves the card images/a.png (4 x 4 pixels)",
     "the cards' words"},
    {"MissingWordSound", [](const fs::path& d) { fs::remove(d / "sound/w.mp3"); }, "sound/w.mp3", "missing",
     "an MP3 recording"},
    {"BrokenLayout",
     [](const fs::path& d) { fixture::write(d / "layout/scene1.json", "{ \"objects\": { \"x\": "); },
     "layout/scene1.json", "not valid JSON", "a layout file"},
};

// GoogleTest finds this by its name and argument type, and prints the row's name where it would
// otherwise dump its bytes.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class AssetCheckFinds : public AssetCheck, public ::testing::WithParamInterface<Breakage> {};

TEST_P(AssetCheckFinds, OneProblemNamingTheFile) {
    // SetUp has already written the healthy directory, so the row's fault is the only one in it.
    GetParam().breakIt(dir);
    auto problems = check();
    // One cause must give one report, even when other files depend on the broken one: the missing
    // picture also has a twin and a card's words. The test stops here on another count, because
    // the lines below read the first problem.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : kuprevi::describe(problems[0]));
    EXPECT_EQ(problems[0].path, GetParam().path);
    EXPECT_NE(problems[0].what.find(GetParam().what), std::string::npos) << problems[0].what;
    EXPECT_NE(problems[0].expected.find(GetParam().expected), std::string::npos) << problems[0].expected;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the path.
    EXPECT_EQ(kuprevi::describe(problems[0]).rfind(std::string(GetParam().path) + ": ", 0), 0u);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Faults, AssetCheckFinds, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetCheck, SheetCutByTwoObjectsMustHoldTheLarger) {
    // Fills the page that was empty, while scene0 still cuts 3 frames from the same sheet. The
    // fourth frame needs 40 pixels and the sheet has 30, so the report must name t and not s.
    fixture::write(
        dir / "layout/scene2.json",
        R"({ "objects": { "t": {"sheet": "images/s.png", "frame": [10, 8], "frames": 4, "x": 0, "y": 0} } })");
    auto problems = check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].expected.find("4 frames of 10 x 8 for t"), std::string::npos);
}

// The book's own assets, as the build made them: every file the pages name is there and sound.
TEST(BuiltAssets, EveryFileThePagesNameIsMadeAndSound) {
    int files = 0;
    auto problems = kuprevi::checkAssets(KUPREVI_BUILD_DIR, &files);
    for (const auto& p : problems) ADD_FAILURE() << kuprevi::describe(p);
    // A low bar, not an exact count: it catches a run that finds no problems because it looked at
    // hardly any files.
    EXPECT_GT(files, 250);
}

}  // namespace

// A book without its twins draws its own pictures, enlarged: nothing to report.
TEST_F(AssetCheck, AMissingTwinIsNoProblem) {
    fs::remove_all(dir / "images@2x");
    int files = 0;
    EXPECT_TRUE(check(&files).empty());
    // Ten, the healthy directory's twelve less the two twins.
    EXPECT_EQ(files, 4 + 2 + 1 + 1 + 1 + 1);
}
