/*
 * Drives scene changes on the fixture's engine and compares the order of the calls the scenes
 * receive, then checks how screens of several shapes are laid round a 1024x576 content area.
 * Recorder objects write to the list held by SceneTest, and the tests that compare a whole change
 * clear it after their setup so that only that change's calls remain. A change finishes as wait()
 * moves time on, so the did phases need a wait that covers the fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

using namespace eng;

namespace {
struct Recorder : Scene {
    std::string name;
    std::vector<std::string>& log;
    // Construction stands for the load: the factory runs it, so a scene object kept for a second
    // visit adds no second load.
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {
        log.push_back(name + " load");
    }
    void create(Group&) override { log.push_back(name + " create"); }
    void show(Phase p) override { log.push_back(name + (p == Phase::Will ? " show will" : " show did")); }
    void hide(Phase p) override { log.push_back(name + (p == Phase::Will ? " hide will" : " hide did")); }
    void destroy() override { log.push_back(name + " destroy"); }
};
}  // namespace

struct SceneTest : ::testing::Test, EngineFixture {
    std::vector<std::string> order;
    SceneTest() {
        // n is captured by copy because the factory runs later, when the loop variable is gone.
        for (std::string n : {"a", "b"})
            e.scenes.add(n, [this, n] { return std::make_unique<Recorder>(n, order); });
    }
};

TEST_F(SceneTest, ChangeRunsThePhasesInOrderAroundTheCrossFade) {
    ASSERT_TRUE(e.scenes.gotoScene("a", "crossFade", 100));
    wait(100);
    order.clear();
    ASSERT_TRUE(e.scenes.gotoScene("b", "crossFade", 100));
    // These four calls have run by the time gotoScene returns, before any wait.
    EXPECT_EQ(order, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will"}));
    wait(50);
    EXPECT_EQ(order.size(), 4u) << "nothing more during the cross-fade";
    EXPECT_NEAR(e.scenes.view("b")->alpha, 0.5, 1e-6);
    wait(50);
    EXPECT_EQ(order, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will",
                                               "a hide did", "a destroy", "b show did"}));
    EXPECT_FALSE(e.scenes.view("a")) << "the view of the page left is discarded";
    EXPECT_EQ(e.scenes.current(), "b");
}

TEST_F(SceneTest, SecondVisitCreatesAgainButLoadsOnce) {
    e.scenes.gotoScene("a", "crossFade", 100);
    wait(100);
    e.scenes.gotoScene("b", "crossFade", 100);
    wait(100);
    order.clear();
    e.scenes.gotoScene("a", "crossFade", 100);
    wait(100);
    EXPECT_EQ(order, (std::vector<std::string>{"b hide will", "a create", "a show will", "b hide did",
                                               "b destroy", "a show did"}));
}

TEST_F(SceneTest, ChangeAskedForDuringAnotherIsIgnored) {
    e.scenes.gotoScene("a", "crossFade", 100);
    wait(100);
    e.scenes.gotoScene("b", "crossFade", 100);
    wait(50);
    EXPECT_FALSE(e.scenes.gotoScene("a", "crossFade", 100));
    EXPECT_FALSE(e.scenes.gotoScene("nowhere", "crossFade", 100));
    // 200 outlasts the remaining 50 and a further fade of 100, so a change that was queued instead
    // of dropped would show up here.
    wait(200);
    EXPECT_EQ(e.scenes.current(), "b");
    EXPECT_EQ(std::count(order.begin(), order.end(), std::string("a create")), 1);
}

TEST_F(SceneTest, DebugOutputHasOneLinePerPhase) {
    e.scenes.gotoScene("a", "crossFade", 100);
    wait(100);
    EXPECT_EQ(log.str(), "scene a: load\nscene a: create\nscene a: show will\nscene a: show did\n");
}

// Window size in pixels, then in content units the visible width and height and the left and top
// edges. At 2048x1536 the scale is 2, so 768 units are visible in height; the 192 beyond 576 are
// split above and below, which puts sT at -96.
struct Letterbox {
    int w, h;
    double aW, aH, sL, sT;
};

void PrintTo(const Letterbox& c, std::ostream* os) { *os << c.w << "x" << c.h; }

struct LetterboxTest : ::testing::TestWithParam<Letterbox> {};

TEST_P(LetterboxTest, MetricsFollowFromTheScreenShape) {
    auto c = GetParam();
    Screen s = Screen::fit(c.w, c.h);
    EXPECT_NEAR(s.aW(), c.aW, 1e-9);
    EXPECT_NEAR(s.aH(), c.aH, 1e-9);
    EXPECT_NEAR(s.sL(), c.sL, 1e-9);
    EXPECT_NEAR(s.sT(), c.sT, 1e-9);
    // sR = sL + aW and sB = sT + aH: the screen's right and bottom edges.
    EXPECT_NEAR(s.sL() + s.aW(), 1024 - c.sL, 1e-9);
    EXPECT_NEAR(s.sT() + s.aH(), 576 - c.sT, 1e-9);
    Point centre = s.toContent(c.w / 2.0, c.h / 2.0);
    EXPECT_NEAR(centre.x, 512, 1e-9);
    EXPECT_NEAR(centre.y, 288, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LetterboxTest,
    ::testing::Values(Letterbox{1024, 576, 1024, 576, 0, 0}, Letterbox{1920, 1080, 1024, 576, 0, 0},
                      Letterbox{1024, 768, 1024, 768, 0, -96}, Letterbox{2048, 1536, 1024, 768, 0, -96},
                      Letterbox{1152, 576, 1152, 576, -64, 0}, Letterbox{2304, 1152, 1152, 576, -64, 0}));
