/*
 * Checks the table through which scripts read a page's members by name. The fixture registers its
 * members once, in the constructor, and places the objects afterwards; the tests then change the
 * members directly and expect a lookup to show the new values. Lookups also run the other way,
 * from a member's address to its name, and the table can tell which named object is still on
 * stage.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "shell/name_table.h"

namespace {

// A script sees an enum as its number, so Second is read as 2.
enum class Step { First = 1, Second = 2 };

// A figure is an object reference with data of its own. names() lists what a script may read; a
// member left out of it stays hidden from lookups.
struct Walker : shell::Figure<eng::Rect> {
    double x1 = 0;
    bool click = false;
    void names(shell::Fields& f) const { f.add("x1", x1).add("click", click); }
};

struct NameTableTest : ::testing::Test {
    std::ostringstream log;
    eng::Engine e{eng::Engine::Options{.assets = "/nonexistent", .log = &log}};
    shell::NameTable names;
    Walker walker;
    std::array<Walker, 2> pair;
    shell::Pose pose;
    bool busy = false;
    Step step = Step::First;
    std::array<double, 2> places{10, 20};

    NameTableTest() {
        // The table refers to the members themselves, so they have to stay in place as long as it
        // is used.
        names.figure("walker", walker);
        names.figures("pair", pair);
        names.list("pose", pose);
        names.value("busy", busy);
        shell::NameTable& progress = names.table("progress");
        progress.value("step", step);
        progress.numbers("places", places);
        walker.ref = e.newRect(e.stage.pages(), 10, 10);
        // pair[0] is left empty on purpose: its place in the list remains, and reads as no object.
        pair[1].ref = e.newRect(e.stage.pages(), 10, 10);
        pose = {walker.ref, eng::ObjRef()};
    }
};

// What a script reads is the members as they are now, whatever changed them.
TEST_F(NameTableTest, ReadsTheMembersAsTheyAreNow) {
    walker.x1 = 441;
    busy = true;
    step = Step::Second;
    EXPECT_TRUE(names.find("walker")->obj().same(walker.ref));
    EXPECT_EQ(names.field(*walker, "x1")->num(), 441);
    EXPECT_FALSE(names.field(*walker, "nothing")) << "a field the figure does not list is not its";
    EXPECT_TRUE(names.find("busy")->truthy());
    auto progress = names.find("progress")->table();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->get("step").num(), 2);
    EXPECT_EQ(progress->get("places").list()->at(1).num(), 20);
    auto list = names.find("pair")->list();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_FALSE(list->at(0).obj());
    pair[1].click = true;
    EXPECT_TRUE(names.field(*pair[1], "click")->truthy());
    EXPECT_EQ(names.find("pose")->list()->size(), 2u);
    EXPECT_FALSE(names.find("nobody"));
}

// The placer finds a member's name by the member; a member never named, or a name used twice, is
// a fault in the page.
TEST_F(NameTableTest, NamesAreOneEachAndAMemberNeverNamedIsAFault) {
    EXPECT_EQ(names.nameOf(&walker.ref), "walker");
    eng::Ref<eng::Rect> stray;
    EXPECT_THROW(names.nameOf(&stray), std::logic_error);
    // The name is already taken by the walker, so registering another member under it must throw
    // and not replace the first.
    EXPECT_THROW(names.object("walker", stray), std::logic_error);
    ASSERT_TRUE(names.firstLive());
    EXPECT_EQ(*names.firstLive(), "pair") << "the first object still on stage, in name order";
    // pose refers to this same rect, so removing it empties that entry as well; with pair[1] gone
    // too, nothing is left on stage.
    walker->removeSelf();
    pair[1]->removeSelf();
    EXPECT_EQ(names.firstLive(), nullptr);
}

}  // namespace
