/*
 * Checks how a page is framed on screens of different shapes and how it is taken down. The screens
 * table feeds two tests: one compares the computed metrics with known numbers, the other builds
 * the black boxes from those same metrics and looks at where they lie and in what order. The last
 * test fills a view and its page state, deletes them together and checks that the loaded sound is
 * what remains.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "shell/globals.h"
#include "shell/utilities.h"

using shelltest::Routines;

namespace {
// One screen in pixels and the metrics expected from it. The content is 1024 x 576, and the
// surplus of a differently shaped screen is split evenly: 2:1 shows 1152 across, 128 too many, so
// the left edge is at -64 and the right one at 1088. On 4:3 the surplus is 192 in height, giving
// -96 and 672.
struct ScreenCase {
    int w, h;
    double aW, aH, sL, sR, sT, sB;
} const screens[] = {
    {1920, 1080, 1024, 576, 0, 1024, 0, 576},    // 16:9
    {1024, 768, 1024, 768, 0, 1024, -96, 672},   // 4:3
    {2000, 1000, 1152, 576, -64, 1088, 0, 576},  // 2:1
};
}  // namespace

TEST(Globals, MetricsFollowTheScreenShape) {
    for (const auto& c : screens) {
        shell::Globals g;
        g.computeMetrics(eng::Screen::fit(c.w, c.h));
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_DOUBLE_EQ(g.W, 1024);
        EXPECT_DOUBLE_EQ(g.H, 576);
        EXPECT_NEAR(g.aW, c.aW, 1e-9);
        EXPECT_NEAR(g.aH, c.aH, 1e-9);
        EXPECT_NEAR(g.sL, c.sL, 1e-9);
        EXPECT_NEAR(g.sR, c.sR, 1e-9);
        EXPECT_NEAR(g.sT, c.sT, 1e-9);
        EXPECT_NEAR(g.sB, c.sB, 1e-9);
        EXPECT_NEAR(g.sW, g.aW, 1e-9);
        EXPECT_NEAR(g.sH, g.aH, 1e-9);
        EXPECT_DOUBLE_EQ(g.cX, 512);
        EXPECT_DOUBLE_EQ(g.cY, 288);
        // The buttons keep 42 from the content's sides, 1024 - 42 = 982, and so do not move
        // outwards on a wider screen.
        EXPECT_DOUBLE_EQ(g.prevbX, 42);
        EXPECT_DOUBLE_EQ(g.nextbX, 982);
        EXPECT_DOUBLE_EQ(g.navbY, 288);
        EXPECT_TRUE(g.soundOn && g.textOn && g.canNavigate);
    }
}

TEST(BlackBoxes, LieJustOutsideTheScreenInFrontOfThePage) {
    for (const auto& c : screens) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Routines r;
        shell::Globals g;
        g.computeMetrics(eng::Screen::fit(c.w, c.h));
        shell::Utilities t{&r.engine, &g};
        auto view = r.engine.newGroup(r.engine.stage.pages());
        // Stands in for the page's art and takes child index 0, so the four boxes must follow at 1
        // to 4.
        r.engine.newRect(*view, 1024, 768);
        t.blackBoxes(view, &r.s);
        ASSERT_EQ(view->numChildren(), 5);
        const char* order[] = {"blackBoxTop", "blackBoxBottom", "blackBoxLeft", "blackBoxRight"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(view->child(i + 1), r.s.obj(order[i]).get()) << order[i];
        auto box = [&](const char* name) { return r.s.obj(name)->contentBounds(); };
        EXPECT_NEAR(box("blackBoxTop").yMax, g.sT, 1e-9);
        EXPECT_NEAR(box("blackBoxLeft").xMax, g.sL, 1e-9);
        // The bottom and right boxes start further out by the whole surplus: on 4:3 the bottom one
        // at 672 + 192 = 864, on 2:1 the right one at 1088 + 128 = 1216. On 16:9 the surplus is 0
        // and they touch the edge.
        EXPECT_NEAR(box("blackBoxBottom").yMin, g.sB + (g.aH - g.H), 1e-9);
        EXPECT_NEAR(box("blackBoxRight").xMin, g.sR + (g.aW - g.W), 1e-9);
        EXPECT_NEAR(box("blackBoxTop").width(), 1024, 1e-9);
        EXPECT_NEAR(box("blackBoxTop").height(), 576, 1e-9);
    }
}

TEST(Delete, RemovesTheViewAndLeavesOnlyTheSounds) {
    Routines r;
    auto view = r.engine.newGroup(r.engine.stage.pages());
    auto background = r.engine.newRect(*view, 10, 10);
    auto sp = r.sprite("kata");
    // The fixture makes sprites directly under the pages group; moving this one into the view lets
    // it go down with the view.
    view->insert(sp.lock());
    r.s.put("background", background);
    r.s.sprites.push_back(sp);
    r.s.sound()["kata"] = r.audio.loadSound(shelltest::silentWav("kata.wav", 100));
    shell::Utilities::del(view, &r.s);
    // The handles do not keep their objects alive, so they read false once the objects are gone.
    // This shows the removal itself, not just emptied tables.
    EXPECT_FALSE(view);
    EXPECT_FALSE(background);
    EXPECT_FALSE(sp);
    EXPECT_TRUE(r.s.table.entries.empty());
    EXPECT_TRUE(r.s.sprites.empty());
    EXPECT_TRUE(r.s.loadedSound("kata"));
}
