/*
 * Feeds JSON texts to Layout and checks both what it reads and how it complains. Layout::parse
 * gives either a whole layout or nothing plus one error line opening with the file name it was
 * passed, while parseSkipping keeps the good entries and adds a line per wrong one to a list. Both
 * take the text directly; the missing-file test alone goes through load. The tests share no state,
 * so they can run in any order.
 */
#include "shell/layout.h"

#include <gtest/gtest.h>

namespace {

using kuprevi::Layout;

TEST(Layout, ReadsEveryKindWithDefaults) {
    std::string error;
    auto layout = Layout::parse(R"({ "objects": {
        "bg": {"file": "images/bg.png", "x": 512, "y": 288, "width": 1024, "height": 768},
        "kata": {"sheet": "images/k.png", "frame": [299, 149], "frames": 8, "x": 300, "y": 400, "scale": [-1.1, 1.1]},
        "cb": {"rect": [130, 100], "x": 3, "y": 4, "anchor": [0, 1], "rotation": -8},
        "c": {"container": [200, 100], "x": 150, "y": 90} } })",
                                "t.json", &error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->all().size(), 4u);
    // Sorting by name would put "kata" last, at index 3, after "bg", "c" and "cb".
    EXPECT_EQ(layout->all()[1].name, "kata");  // file order is kept
    const auto* bg = layout->find("bg");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->kind, "image");
    EXPECT_EQ(bg->file, "images/bg.png");
    EXPECT_EQ(bg->width, 1024);
    // The entry gives no anchor and no scale, so these are the defaults: the middle, and full
    // size.
    EXPECT_EQ(bg->ax, 0.5);
    EXPECT_EQ(bg->sx, 1);
    const auto* kata = layout->find("kata");
    EXPECT_EQ(kata->kind, "sheet");
    // 299 * 8 = 2392, the width of the whole strip of frames.
    EXPECT_EQ(kata->frameW * kata->frames, 2392);
    EXPECT_EQ(kata->sx, -1.1);
    // The width is optional, and a sheet entry without one leaves it empty rather than 0.
    EXPECT_FALSE(kata->width);
    const auto* cb = layout->find("cb");
    EXPECT_EQ(cb->rectW, 130);
    EXPECT_EQ(cb->ay, 1);
    EXPECT_EQ(cb->rotation, -8);
    EXPECT_EQ(layout->find("c")->kind, "container");
    EXPECT_EQ(layout->find("nothing"), nullptr);
}

struct Bad {
    const char* json;
    const char* says;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Bad; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.says; }

class LayoutRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(LayoutRefuses, WithOneLineNamingTheObject) {
    std::string error;
    EXPECT_FALSE(Layout::parse(GetParam().json, "layout/scene9.json", &error));
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(error.rfind("layout/scene9.json:", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutRefuses,
    ::testing::Values(
        Bad{"{ \"objects\": ", "scene9.json:1:14: not valid JSON"}, Bad{"[1, 2]", "expected { \"objects\""},
        Bad{"{\"objects\": {\"a\": {\"file\": \"f.png\", \"x\": NaN, \"y\": 2}}}",
            "scene9.json:1:42: not valid JSON"},
        Bad{"{\"objects\": {\"a\": {\"file\": \"f.png\",\n \"x\": 1e400, \"y\": 2}}}",
            "scene9.json:2:7: a number too large to read"},
        Bad{R"({"objects": {"a": {"file": "f.png", "x": 1, "y": 2, "scael": [1, 1]}}})",
            "\"a\": unknown key \"scael\""},
        Bad{R"({"objects": {"a": {"file": "f.png", "y": 2}}})", "\"a\": needs \"x\" and \"y\""},
        Bad{R"({"objects": {"a": {"file": "f.png", "rect": [1, 1], "x": 1, "y": 2}}})", "exactly one of"},
        Bad{R"({"objects": {"a": {"sheet": "f.png", "x": 1, "y": 2}}})", "a sheet needs"},
        Bad{R"({"objects": {"a": {"sheet": "f.png", "frame": [0, 5], "frames": 2, "x": 1, "y": 2}}})",
            "positive"},
        Bad{R"({"objects": {"a": {"file": "f.png", "x": "left", "y": 2}}})", "\"x\" must be a number"},
        Bad{R"({"objects": {"a": {"file": "f.png", "x": 1, "y": 2, "sides": 1}}})",
            "\"sides\" must be true or false"},
        // found by the fuzzer: a name holding a line break broke the complaint in two
        Bad{R"({"objects": {"a\nb": {"file": "f.png", "x": 1, "y": 2, "\nchor": [0, 1]}}})",
            R"(object "a\nb": unknown key "\nchor")"},
        // beyond an int, which the reader once cast to one regardless
        Bad{R"({"objects": {"a": {"sheet": "f.png", "frame": [1e10, 5], "frames": 2, "x": 1, "y": 2}}})",
            "\"frame\" must be whole pixels"},
        Bad{R"({"objects": {"a": {"sheet": "f.png", "frame": [10, 5], "frames": 99999999999, "x": 1, "y": 2}}})",
            "\"frames\" must be a whole number"},
        Bad{R"({"objects": {"a": {"sheet": "f.png", "frame": [10.5, 5], "frames": 2, "x": 1, "y": 2}}})",
            "\"frame\" must be whole pixels"}));

// The book builds what it can: a wrong entry is left out with its line, the others are kept.
TEST(Layout, SkippingLeavesOutOnlyTheWrongEntries) {
    std::vector<std::string> problems;
    auto layout = Layout::parseSkipping(R"({"objects": {
        "a": {"file": "a.png", "x": "left", "y": 2},
        "b": {"file": "b.png", "x": 1, "y": 2},
        "c": {"sheet": "c.png", "frame": [10, 10], "frames": "4", "x": 1, "y": 2}}})",
                                        "layout/scene9.json", &problems);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->all().size(), 1u);
    EXPECT_TRUE(layout->find("b"));
    EXPECT_FALSE(layout->find("a"));
    EXPECT_TRUE(layout->skipped("a") && layout->skipped("c"));
    // A kept entry and an unknown name both answer false, so skipped() is more than the opposite
    // of find().
    EXPECT_FALSE(layout->skipped("b") || layout->skipped("nobody"));
    // Compares the whole list, so the order of the lines and their exact wording count too.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "layout/scene9.json: object \"a\": \"x\" must be a number",
                  "layout/scene9.json: object \"c\": \"frames\" must be a whole number, 1 or more"}));
    problems.clear();
    // With the outer shape wrong there are no entries to keep, so even the skipping reader returns
    // nothing.
    EXPECT_FALSE(Layout::parseSkipping("[1]", "layout/scene9.json", &problems));
    EXPECT_EQ(problems, std::vector<std::string>{"layout/scene9.json: expected { \"objects\": { ... } }"});
}

TEST(Layout, MissingFileIsOneLine) {
    std::string error;
    EXPECT_FALSE(Layout::load("/no/such/dir/scene0.json", &error));
    EXPECT_EQ(error, "/no/such/dir/scene0.json: cannot be read (no such file; expected a layout file)");
}

// Bounds met before the JSON library sees the text: the nesting it would copy level by level on the
// stack, and the entries of one object that it would look up one by one as each is added.
TEST(Layout, NestingAndEntriesAreBounded) {
    // The two outer objects are levels 1 and 2, and the first bracket is at column 19. Thirty
    // brackets reach level 32 and pass the bound, leaving only the complaint about the type; the
    // 31st, at column 19 + 30 = 49, is level 33.
    struct Case {
        std::string json, says;
    } cases[] = {
        {"{\"objects\": {\"a\": " + std::string(60000, '[') + std::string(60000, ']') +
             ", \"b\": 1, \"c\": 2}}",
         "scene9.json:1:49: values nested deeper than 32 levels"},
        {"{\"objects\": {\"a\": " + std::string(30, '[') + std::string(30, ']') + "}}",
         "object \"a\": must be an object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Layout::parse(c.json, "scene9.json", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string many = "{\"objects\": {";
    for (int i = 0; i < 100000; ++i) many += "\"a" + std::to_string(i) + "\": 1,";
    // Turns the last comma into the brace that closes "objects"; the outer one is added in the
    // call.
    many.back() = '}';
    std::vector<std::string> problems;
    EXPECT_FALSE(Layout::parseSkipping(many + "}", "scene9.json", &problems));
    // One line for the whole text, not one for each of the 100000 entries, though none of them is
    // an object.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("scene9.json:1:", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(": an object of more than 4096 entries"), std::string::npos) << problems[0];
}

}  // namespace
