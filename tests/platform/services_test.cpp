/*
 * Checks the spinner, the ad banner and the alert, each against an engine that the test's fixture
 * builds afresh. Tests step time with wait and frames, then read back the head bar, the view's
 * position or the log. What the banner and the alert have to say is captured in the fixture's log,
 * so a test can compare it to the letter or search it for text that must not appear.
 */
#include <gtest/gtest.h>

#include "engine/alert.h"
#include "engine/banner.h"
#include "engine/spinner.h"
#include "fixture.h"

using namespace eng;

// EngineFixture is a base and the spinner a member, so the engine is built first and destroyed
// last.
struct SpinnerTest : ::testing::Test, EngineFixture {
    Spinner spinner{e, e.stage.top()};
};

TEST_F(SpinnerTest, TurnsOnlyBetweenStartAndStopWhetherShownOrNot) {
    EXPECT_FALSE(spinner.spinning());
    frames(30);
    EXPECT_EQ(spinner.head(), 0) << "still before start";

    spinner.view()->visible = false;
    spinner.start();
    EXPECT_FALSE(spinner.view()->visible) << "starting does not show it";
    wait(250);
    EXPECT_EQ(spinner.head(), 3) << "a bar every twelfth of a second, also while hidden";

    spinner.view()->visible = true;
    spinner.stop();
    EXPECT_TRUE(spinner.view()->visible) << "stopping does not hide it";
    int at = spinner.head();
    wait(500);
    EXPECT_EQ(spinner.head(), at);

    spinner.start();
    // Twelve bars in 1000 ms bring the head round to the index it had, 3. A start that reset the
    // head would end on 0 and fail here.
    wait(1000);
    EXPECT_EQ(spinner.head(), at) << "a whole turn a second, on from where it stopped";
}

TEST_F(SpinnerTest, BrightestBarIsTheHeadAndTheTrailFades) {
    spinner.start();
    wait(100);
    const auto& bars = spinner.view()->children();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(Spinner::kBars));
    int head = spinner.head();
    EXPECT_DOUBLE_EQ(bars[head]->alpha, 1);
    // After 100 ms the head has moved 100 * 12 / 1000 = 1 bar, so bar 2 is compared with bar 0.
    // Adding kBars before subtracting keeps the index from going negative when the head is 0.
    EXPECT_LT(bars[(head + 1) % Spinner::kBars]->alpha,
              bars[(head + Spinner::kBars - 1) % Spinner::kBars]->alpha)
        << "the bar just ahead is the dimmest";
    Bounds box = spinner.view()->contentBounds();
    EXPECT_NEAR(box.xMin, 0, 3) << "the view's origin is the ring's top-left";
    EXPECT_NEAR(box.yMin, 0, 3);
    EXPECT_NEAR(box.xMax, Spinner::kSize, 3);
}

struct BannerTest : ::testing::Test, EngineFixture {
    Banner banner{e};
    BannerTest() { banner.init("admob", "ca-app-pub-0000000000000000/1111111111"); }
};

TEST_F(BannerTest, KeptWithinTheVisibleScreen) {
    struct Case {
        int w, h;
        double askX, askY, x, y;
    };
    // The expected numbers follow from a 320 by 50 banner and a 1024 by 576 page centred on the
    // screen. At 1024x768 there are (768 - 576) / 2 = 96 units of margin below, so the lowest y is
    // 576 + 96 - 50 = 622. At 1152x576 the side margin is 64, so x may go down to -64. The
    // rightmost x at 1024 is 1024 - 320 = 704.
    for (Case c : {
             Case{1024, 576, 0, 10000, 0, 526},    // 16:9: against the bottom edge
             Case{1024, 768, 0, 10000, 0, 622},    // 4:3: the margin below counts as screen
             Case{1152, 576, 0, 10000, 0, 526},    // 2:1: x 0 is on screen already
             Case{1152, 576, -500, -500, -64, 0},  // beyond the top-left
             Case{1024, 768, 5000, 100, 704, 100},
         }) {
        e.setScreen(c.w, c.h);
        banner.show("banner", c.askX, c.askY);
        ASSERT_TRUE(banner.shown());
        EXPECT_DOUBLE_EQ(banner.view()->x, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(banner.view()->y, c.y) << c.w << "x" << c.h;
    }
    EXPECT_EQ(e.stage.top().numChildren(), 1) << "one banner, shown again";
}

TEST_F(BannerTest, HidesShowsAndFollowsAResizedScreen) {
    EXPECT_FALSE(banner.shown());
    banner.show("banner", 0, 10000);
    EXPECT_TRUE(banner.shown());
    banner.hide();
    EXPECT_FALSE(banner.shown());
    banner.show("banner", 0, 10000);
    e.setScreen(1024, 768);
    // Nothing calls show again after the resize, so the new position has to come from the banner
    // itself by the end of this frame.
    e.frame();
    EXPECT_DOUBLE_EQ(banner.view()->y, 622);
    EXPECT_TRUE(log.str().empty()) << log.str();
}

TEST_F(BannerTest, TakesTheTapsThatLandOnIt) {
    bool below = false;
    auto page = rect(e.stage.pages(), 512, 288, 1024, 576);
    page->addListener(eng::EventKind::Tap, "page", [&](Event&) { return below = true; });
    banner.show("banner", 0, 10000);
    // On a 576-high screen the banner covers y 526 to 576, so this point lies on both the banner
    // and the page beneath it.
    e.stage.tap({100, 550});
    EXPECT_FALSE(below);
    banner.hide();
    e.stage.tap({100, 550});
    EXPECT_TRUE(below);
}

TEST_F(BannerTest, FailuresSayOneLineAndNeverTheAdUnit) {
    banner.show("interstitial", 0, 0);
    EXPECT_FALSE(banner.shown());
    Banner bare(e);
    bare.show("banner", 0, 0);
    Banner noUnit(e);
    noUnit.init("admob", "");
    noUnit.show("banner", 0, 0);
    EXPECT_FALSE(bare.shown());
    EXPECT_FALSE(noUnit.shown());
    std::string out = log.str();
    // Three shows fail, one on each banner, and each may add just one newline.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("\"interstitial\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"admob\""), std::string::npos) << out;
    EXPECT_EQ(out.find("ca-app-pub"), std::string::npos) << out;
}

struct AlertTest : ::testing::Test, EngineFixture {};

TEST_F(AlertTest, HeadlessPrintsOneLineAndNobodyAnswers) {
    bool answered = false;
    showAlert(e, "Facebook", "Would you like to share this app on Facebook?", {"OK", "Cancel"},
              [&](int) { answered = true; });
    showAlert(e, "Note", "Nothing to choose", {});
    // Gives an answer put off to a later frame the chance to arrive before the flag is checked.
    frames(3);
    EXPECT_EQ(log.str(),
              "alert \"Facebook\": Would you like to share this app on Facebook? [OK] [Cancel]\n"
              "alert \"Note\": Nothing to choose [OK]\n");
    EXPECT_FALSE(answered);
}
