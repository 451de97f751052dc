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
    shell::NameTable names;
    shell::Placer place{e, s, names, &*page, &*shared};
};

TEST_F(PlacerTest, PlacesAsTheEntrySaysAndRegistersTheName) {
    ASSERT_TRUE(page && shared);
    auto r = place.rect(e.stage.pages(), "cbKata");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 300);
    EXPECT_EQ(r->anchorY, 1);
    EXPECT_EQ(r->rotation, 15);
    EXPECT_EQ(r->xScale, -1.1);
    EXPECT_EQ(r->width(), 130);
    EXPECT_TRUE(s.obj("cbKata").same(r));
    auto box = place.container(e.stage.pages(), "hensCont");
    EXPECT_EQ(box->width(), 200);
    EXPECT_TRUE(place.rect(*box, "pad")) << "the shared file serves every page";
    EXPECT_EQ(box->numChildren(), 1);
}

TEST_F(PlacerTest, MissingFileOrEntryLeavesAMissingHandleUnderTheName) {
    EXPECT_FALSE(place.image(e.stage.pages(), "ghost"));
    EXPECT_FALSE(place.rect(e.stage.pages(), "nobody"));
    EXPECT_FALSE(place.image(e.stage.pages(), "cbKata")) << "a rect is not an image";
    for (const char* name : {"ghost", "nobody"}) {
        EXPECT_TRUE(s.has(name)) << name;
        EXPECT_FALSE(s.obj(name)) << name;
    }
    EXPECT_NE(log.str().find("no entry for nobody"), std::string::npos);
    EXPECT_NE(log.str().find("cannot load picture /nonexistent/images/ghost.png"), std::string::npos);
    EXPECT_EQ(e.stage.pages().numChildren(), 0);
}

// An entry left out as wrong, or a page whose file could not be read, has had its line from the
// reader: the placer adds none for each object it touches.
TEST_F(PlacerTest, AnEntryAlreadyToldIsNotToldAgain) {
    auto skipping = kuprevi::Layout::parseSkipping(
        R"({ "objects": { "bad": {"rect": "wide", "x": 1, "y": 2} } })", "page.json", nullptr);
    shell::Placer withBad{e, s, names, &*skipping, &*shared};
    shell::Placer withoutFile{e, s, names, nullptr, &*shared};
    EXPECT_FALSE(withBad.rect(e.stage.pages(), "bad"));
    EXPECT_FALSE(withoutFile.rect(e.stage.pages(), "cbKata"));
    EXPECT_TRUE(withoutFile.rect(e.stage.pages(), "pad")) << "the shared file still serves";
    EXPECT_TRUE(s.has("bad") && s.has("cbKata"));
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(withBad.rect(e.stage.pages(), "nobody"));
    EXPECT_EQ(log.str(), "kuprevi: the layout has no entry for nobody\n");
}

// A member the page declares is made under its name in the page's table; one the layout lacks,
// or holds as another kind, has its one line and reads as missing, in the table too.
TEST_F(PlacerTest, TypedMembersAreMadeUnderTheirNames) {
    eng::Ref<eng::Rect> cbKata, nobody;
    eng::Ref<eng::Image> hensCont;
    names.object("cbKata", cbKata);
    names.object("nobody", nobody);
    names.object("hensCont", hensCont);
    EXPECT_TRUE(place.rect(e.stage.pages(), cbKata));
    EXPECT_EQ(cbKata->x, 300);
    EXPECT_FALSE(place.rect(e.stage.pages(), nobody));
    EXPECT_FALSE(place.image(e.stage.pages(), hensCont));
    EXPECT_EQ(log.str(),
              "kuprevi: the layout has no entry for nobody\n"
              "kuprevi: the layout's entry for hensCont is a container, expected a image\n");
    EXPECT_TRUE(names.find("cbKata")->obj().same(cbKata));
    EXPECT_TRUE(names.find("nobody")->isObject() && !names.find("nobody")->obj());
    EXPECT_FALSE(s.has("cbKata")) << "typed members are not copied into the state";
}

}  // namespace
