#include <gtest/gtest.h>

#include <sstream>

#include "shell/placer.h"

namespace {

struct PlacerTest : ::testing::Test {
    std::ostringstream log;
    eng::Engine e{eng::Engine::Options{.assets = "/nonexistent", .log = &log}};
    shell::PageState s{e.timers};
    std::optional<kuprevi::Layout> page = kuprevi::Layout::parse(R"({ "objects": {
        "cbKata": {"rect": [130, 100], "x": 300, "y": 400, "anchor": [0, 1], "rotation": 15, "scale": [-1.1, 1.1]},
        "hensCont": {"container": [200, 100], "x": 150, "y": 90},
        "ghost": {"file": "images/ghost.png", "x": 1, "y": 2}
    } })",
                                                                 "page.json", nullptr);
    std::optional<kuprevi::Layout> shared = kuprevi::Layout::parse(
        R"({ "objects": { "pad": {"rect": [10, 10], "x": 5, "y": 6} } })", "shared.json", nullptr);
    // The page's members under their names, as a page declares them.
    eng::Ref<eng::Rect> cbKata, pad, nobody, bad;
    eng::Ref<eng::Container> hensCont;
    eng::Ref<eng::Image> ghost, hensContAsImage;
    shell::NameTable names;
    shell::Placer place{e, s, names, &*page, &*shared};

    PlacerTest() {
        names.object("cbKata", cbKata);
        names.object("pad", pad);
        names.object("nobody", nobody);
        names.object("bad", bad);
        names.object("hensCont", hensCont);
        names.object("ghost", ghost);
    }
};

TEST_F(PlacerTest, PlacesTheMemberAsTheEntryOfItsNameSays) {
    ASSERT_TRUE(page && shared);
    auto r = place.rect(e.stage.pages(), cbKata);
    ASSERT_TRUE(r && cbKata.same(r));
    EXPECT_EQ(r->x, 300);
    EXPECT_EQ(r->anchorY, 1);
    EXPECT_EQ(r->rotation, 15);
    EXPECT_EQ(r->xScale, -1.1);
    EXPECT_EQ(r->width(), 130);
    EXPECT_TRUE(names.find("cbKata")->obj().same(r)) << "a script reads the member under its name";
    ASSERT_TRUE(place.container(e.stage.pages(), hensCont));
    EXPECT_EQ(hensCont->width(), 200);
    EXPECT_TRUE(place.rect(*hensCont, pad)) << "the shared file serves every page";
    EXPECT_EQ(hensCont->numChildren(), 1);
}

// A member the layout lacks, or holds as another kind, or whose file is missing, reads as missing,
// in the page's table too; each but the first has its one line here (the page names the first).
TEST_F(PlacerTest, AMemberThatCannotBeMadeReadsMissing) {
    shell::NameTable other;
    other.object("hensCont", hensContAsImage);
    shell::Placer asImage{e, s, other, &*page, &*shared};
    EXPECT_FALSE(place.image(e.stage.pages(), ghost));
    EXPECT_FALSE(place.rect(e.stage.pages(), nobody));
    EXPECT_FALSE(asImage.image(e.stage.pages(), hensContAsImage)) << "a container is not an image";
    for (const char* name : {"ghost", "nobody"}) {
        ASSERT_TRUE(names.find(name)) << name;
        EXPECT_TRUE(names.find(name)->isObject() && !names.find(name)->obj()) << name;
    }
    EXPECT_EQ(log.str().find("nobody"), std::string::npos)
        << "a member's missing entry is the page's to name";
    EXPECT_NE(log.str().find("the layout's entry for hensCont is a container, expected a image\n"),
              std::string::npos);
    EXPECT_NE(log.str().find("cannot load picture /nonexistent/images/ghost.png"), std::string::npos);
    EXPECT_EQ(e.stage.pages().numChildren(), 0);
    EXPECT_TRUE(s.table.entries.empty()) << "members are not copied into the state";
}

// An entry left out as wrong, or a page whose file could not be read, has had its line from the
// reader: the placer adds none for each member it touches.
TEST_F(PlacerTest, AnEntryAlreadyToldIsNotToldAgain) {
    auto skipping = kuprevi::Layout::parseSkipping(
        R"({ "objects": { "bad": {"rect": "wide", "x": 1, "y": 2} } })", "page.json", nullptr);
    shell::Placer withBad{e, s, names, &*skipping, &*shared};
    shell::Placer withoutFile{e, s, names, nullptr, &*shared};
    EXPECT_FALSE(withBad.rect(e.stage.pages(), bad));
    EXPECT_FALSE(withoutFile.rect(e.stage.pages(), cbKata));
    EXPECT_TRUE(withoutFile.rect(e.stage.pages(), pad)) << "the shared file still serves";
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(withBad.imageAs(e.stage.pages(), "card9"));
    EXPECT_EQ(log.str(), "kuprevi: the layout has no entry for card9\n");
}

// Art past the content area's sides is made only on a screen that shows them, and its absence there
// is no fault to tell.
TEST_F(PlacerTest, ArtPastTheSidesIsMadeOnlyOnAWiderScreen) {
    auto wide = kuprevi::Layout::parse(
        R"({ "objects": { "pad": {"rect": [64, 576], "x": -32, "y": 288, "sides": true} } })", "page.json",
        nullptr);
    ASSERT_TRUE(wide);
    EXPECT_FALSE(shell::Placer(e, s, names, &*wide, nullptr).rect(e.stage.pages(), pad)) << "16:9";
    eng::Engine twoToOne{
        eng::Engine::Options{.screenW = 1152, .screenH = 576, .assets = "/nonexistent", .log = &log}};
    shell::PageState state{twoToOne.timers};
    EXPECT_TRUE(shell::Placer(twoToOne, state, names, &*wide, nullptr).rect(twoToOne.stage.pages(), pad))
        << "2:1";
    EXPECT_EQ(log.str(), "");
}

}  // namespace
