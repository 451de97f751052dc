// Members declared once with their name: the scripts read them under it, the placer finds their
// entry by it, and the first build says where the layout and the members part ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/book.h"
#include "shell/page.h"

namespace {

namespace fs = std::filesystem;

// An assets folder whose layout/named.json holds ENTRIES (the inside of its "objects").
std::string assetsWith(const std::string& entries) {
    // Calls in one process share this folder and overwrite the same file, so the entries on disk
    // are those of the latest call.
    const fs::path dir = fs::temp_directory_path() / ("kuprevi-named-" + std::to_string(::getpid()));
    fs::create_directories(dir / "layout");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // engine is built on the folder.
    std::ofstream(dir / "layout/named.json") << R"({ "objects": {)" << entries << "} }";
    std::ofstream(dir / "layout/shared.json")
        << R"({ "objects": { "pad": {"rect": [4, 4], "x": 0, "y": 0} } })";
    return dir.string();
}

// The struct adds no prefix: its members are known to scripts and to the layout simply as left and
// right.
struct Pair {
    SHELL_NAMED(eng::Ref<eng::Rect>, left);
    SHELL_NAMED(eng::Ref<eng::Rect>, right);
};

// A page with plain members and a nested struct of them. build() asks for each one by its
// reference alone; the placer works out the name and with it the layout entry.
class NamedPage : public shell::Page {
  public:
    explicit NamedPage(shell::Book& b) : Page(b) {}

    SHELL_NAMED(eng::Ref<eng::Rect>, box);
    SHELL_NAMED(eng::Ref<eng::Rect>, pad);
    SHELL_NAMED(eng::Ref<eng::Rect>, lost);
    Pair pair;

  protected:
    void build(eng::Group& v) override {
        // This also drops the references of an earlier visit before the placer fills them again.
        pair = {};  // a fresh copy each visit names nothing twice
        shell::Placer put = placerFor("named");
        // A member whose entry is missing from both files just stays empty, and the loop goes on
        // with the next.
        for (eng::Ref<eng::Rect>* r : {&box, &pad, &lost, &pair.left, &pair.right}) put.rect(v, *r);
    }
};

// Opens the page as soon as it is constructed, so a test can look at the built members and the log
// right away. The members depend on each other in order: the engine writes to log, and the book is
// built on the engine.
struct NamedFixture {
    std::ostringstream log;
    eng::Engine engine;
    shell::Book book{engine, {}};
    explicit NamedFixture(const std::string& entries)
        : engine(eng::Engine::Options{.assets = assetsWith(entries), .log = &log}) {
        book.addPage<NamedPage>("scene0");
        book.openTitlePage();
    }
    // The cast to a reference throws if another page is open, so a wrong page cannot be mistaken
    // for this one.
    NamedPage& page() { return dynamic_cast<NamedPage&>(*book.currentPage()); }
    // Keeps just the log lines that mention the layout, so that other messages do not disturb the
    // comparison.
    std::string layoutLines() {
        std::string lines, line;
        for (std::istringstream in(log.str()); std::getline(in, line);)
            if (line.find("layout") != std::string::npos) lines += line + "\n";
        return lines;
    }
};

}  // namespace

TEST(Named, AMemberIsReadPlacedAndCheckedUnderItsOneName) {
    NamedFixture f(R"("box": {"rect": [10, 20], "x": 30, "y": 40},
                      "left": {"rect": [1, 1], "x": 1, "y": 1},
                      "right": {"rect": [1, 1], "x": 2, "y": 2},
                      "stray": {"rect": [1, 1], "x": 0, "y": 0})");
    NamedPage& p = f.page();
    EXPECT_STREQ(p.box.name(), "box");
    ASSERT_TRUE(p.box);
    EXPECT_EQ(p.box->x, 30);
    EXPECT_TRUE(p.pad) << "the shared file serves the page";
    EXPECT_FALSE(p.lost);
    EXPECT_TRUE(p.lookup().find("box")->obj().same(p.box)) << "a script reads the member under its name";
    EXPECT_TRUE(p.lookup().find("right")->obj().same(p.pair.right)) << "also inside a struct of the page";
    // The check works both ways, entries without a member and members without an entry. pad causes
    // no line, since the shared file holds its entry.
    EXPECT_EQ(f.layoutLines(),
              "layout/named.json: the entry stray has no member on the page\n"
              "layout/named.json: no entry for the page's member lost\n");
}

TEST(Named, APageFarFromItsLayoutIsToldInTwentyLinesAndACount) {
    std::string entries =
        R"("box": {"rect": [1, 1], "x": 0, "y": 0}, "left": {"rect": [1, 1], "x": 0, "y": 0},
                             "right": {"rect": [1, 1], "x": 0, "y": 0}, "lost": {"rect": [1, 1], "x": 0, "y": 0})";
    // The page's five members are all served, four by these entries and pad by the shared file, so
    // the 25 strays are the only complaints.
    for (int i = 0; i < 25; ++i)
        entries += R"(, "stray)" + std::to_string(i) + R"(": {"rect": [1, 1], "x": 0, "y": 0})";
    NamedFixture f(entries);
    const std::string lines = f.layoutLines();
    // Twenty complaints are written out and one closing line counts the other five.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 21) << lines;
    EXPECT_NE(lines.find("layout/named.json: 5 more complaints about this file are left out\n"),
              std::string::npos)
        << lines;
}
