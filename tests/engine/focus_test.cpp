#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

struct FocusTest : EngineFixture, ::testing::Test {
    std::vector<std::string> tapped;

    // A piece that answers taps under KEY, noting NAME when tapped.
    eng::Ref<eng::Rect> piece(const std::string& name, double x, double y, double w, double h,
                              const std::string& key = "") {
        auto r = rect(e.stage.pages(), x, y, w, h);
        r->set("name", name);
        r->addListener(eng::EventKind::Tap, key.empty() ? name : key, [this, name](eng::Event&) {
            tapped.push_back(name);
            return true;
        });
        return r;
    }
    std::string focused() {
        auto o = e.focus.focused();
        return o ? o->name() : "";
    }
    std::vector<std::string> ring(int steps, const char* key = "Tab") {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            e.key(key);
            seen.push_back(focused());
        }
        return seen;
    }
};

// Rows from the top, left to right along each; the parts of one figure are one stop; what answers a
// touch only (a page button) comes after what answers a tap.
TEST_F(FocusTest, TabGoesInReadingOrderOverFiguresThenTouchOnlyButtons) {
    auto button = rect(e.stage.pages(), 980, 288, 60, 60);
    button->set("name", "nextb");
    button->addListener(eng::EventKind::Touch, "goTouch", [](eng::Event&) { return true; });
    piece("sun", 900, 60, 80, 80);
    piece("head", 300, 250, 60, 60, "figure");
    piece("body", 300, 340, 100, 120, "figure");  // touches the head: one stop, aimed at the larger
    piece("hen", 100, 80, 60, 60);
    piece("root", 600, 360, 200, 200);
    piece("little", 40, 520, 30, 30, "roots");
    piece("little2", 200, 540, 30, 30, "roots");  // same key, apart: two stops
    EXPECT_EQ(ring(8),
              (std::vector<std::string>{"hen", "sun", "body", "root", "little", "little2", "nextb", "hen"}));
    EXPECT_EQ(ring(2, "shift+Tab"), (std::vector<std::string>{"nextb", "little2"}));
}

TEST_F(FocusTest, SpaceAndEnterTapTheFocusedStopAndAreRefusedWhereATapWouldBe) {
    e.key("space");
    EXPECT_TRUE(tapped.empty()) << "no focus, no tap";
    auto a = piece("a", 100, 100, 50, 50);
    piece("b", 300, 100, 50, 50);
    e.key("Tab");
    e.key("space");
    e.key("Tab");
    e.key("Return");
    e.key("KP_Enter");
    EXPECT_EQ(tapped, (std::vector<std::string>{"a", "b", "b"}));
    // Covered by another listener after the ring came to it: the tap would land on the cover.
    e.key("shift+Tab");
    ASSERT_EQ(focused(), "a");
    auto cover = rect(e.stage.pages(), 100, 100, 80, 80);
    cover->addListener(eng::EventKind::Tap, "cover", [](eng::Event&) { return true; });
    tapped.clear();
    EXPECT_FALSE(e.focus.press());
    EXPECT_TRUE(tapped.empty());
    cover->removeSelf();
    a->visible = false;
    EXPECT_FALSE(e.focus.press()) << "a hidden stop takes no tap";
}

TEST_F(FocusTest, RingShowsAfterAKeyFollowsItsStopAndAPointerTapHidesIt) {
    auto a = piece("a", 100, 100, 50, 50);
    frames(1);
    EXPECT_FALSE(e.focus.shown());
    e.key("Tab");
    EXPECT_TRUE(e.focus.shown());
    // The ring is the last thing drawn, and its top band lies just above the stop.
    auto& top = e.stage.top();
    ASSERT_GT(top.numChildren(), 0);
    auto* ringGroup = top.child(top.numChildren() - 1);
    const double above = ringGroup->contentBounds().yMin;
    EXPECT_LT(above, 75);
    a->y += 200;
    frames(1);
    EXPECT_NEAR(ringGroup->contentBounds().yMin, above + 200, 1e-9) << "the ring follows its figure";
    e.stage.tap({600, 500});
    EXPECT_FALSE(e.focus.shown());
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(ringGroup->visible);
    e.key("Tab");
    a->removeSelf();
    frames(1);
    EXPECT_FALSE(e.focus.shown()) << "the ring goes with its stop";
    EXPECT_FALSE(ringGroup->visible);
}

TEST_F(FocusTest, ScanningMovesOnEveryInterval_AnyKeyOrTapTapsWhatItIsOn) {
    piece("a", 100, 100, 50, 50);
    piece("b", 300, 100, 50, 50);
    e.focus.setScanning(true);
    wait(eng::FocusRing::kScanMs - 20);
    EXPECT_EQ(focused(), "");
    wait(40);
    EXPECT_EQ(focused(), "a");
    wait(eng::FocusRing::kScanMs);
    EXPECT_EQ(focused(), "b");
    e.key("x");
    e.stage.touch({900, 500}, eng::TouchPhase::Began);
    e.stage.touch({900, 500}, eng::TouchPhase::Ended);
    e.stage.tap({900, 500});
    EXPECT_EQ(tapped, (std::vector<std::string>{"b", "b"})) << "a key and a tap anywhere tap b";
    EXPECT_EQ(focused(), "b") << "tapping does not move the ring";
    wait(eng::FocusRing::kScanMs);
    EXPECT_EQ(focused(), "a");
    e.focus.setScanning(false);
    wait(eng::FocusRing::kScanMs * 2);
    EXPECT_EQ(focused(), "a");
}

}  // namespace
