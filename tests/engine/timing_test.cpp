#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

using namespace eng;

struct TimingTest : ::testing::Test, EngineFixture {};

TEST_F(TimingTest, HeadlessFramesAreExactlyASixtiethOfASecond) {
    frames(60);
    EXPECT_NEAR(e.clock.now(), 1000, 1e-9);
}

// Whatever the display's rate, a second of display frames is sixty steps of the book, each run
// after the one before() that precedes it, so a frame-counting behaviour sees the same steps.
TEST_F(TimingTest, ASecondOfDisplayFramesIsSixtyStepsAtEveryRate) {
    for (int hz : {30, 50, 60, 75, 120, 144, 240}) {
        e.clock.set(0);
        e.restartPace();
        int steps = 0, befores = 0;
        for (int i = 0; i < hz; ++i)
            steps += e.advance(1000.0 / hz, [&] {
                ++befores;
                return true;
            });
        SCOPED_TRACE(hz);
        EXPECT_EQ(steps, 60);
        EXPECT_EQ(befores, 60);
        EXPECT_NEAR(e.clock.now(), 1000, 1e-6);
    }
}

// A stall (a dragged window, a busy machine) is made up only up to a point, and a hold drops
// the time left over instead of racing afterwards.
TEST_F(TimingTest, AStallIsCappedAndAHoldDropsWhatIsLeft) {
    EXPECT_EQ(e.advance(5000), static_cast<int>(kMaxCatchUpMs / kFrameMs));
    EXPECT_EQ(e.advance(10), 0) << "nothing of the stall is left over";
    EXPECT_EQ(e.advance(7), 1);
    int calls = 0;
    EXPECT_EQ(e.advance(60, [&] { return ++calls < 2; }), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.advance(10), 0) << "the held time is dropped";
    EXPECT_EQ(e.advance(-50), 0) << "a clock that runs backwards gives nothing";
    EXPECT_EQ(e.advance(kFrameMs), 1);
}

// Resting, the book takes no steps and keeps no time, and each change is told once.
TEST_F(TimingTest, ARestingBookStandsStillAndGoesOnWhereItWas) {
    std::vector<bool> told;
    e.onRest([&](bool resting) { told.push_back(resting); });
    e.advance(10);
    e.rest(true);
    e.rest(true);
    EXPECT_EQ(e.advance(5000), 0);
    EXPECT_EQ(e.clock.now(), 0);
    e.rest(false);
    EXPECT_EQ(e.advance(10), 0) << "the time before the rest is not made up either";
    EXPECT_EQ(e.advance(7), 1);
    EXPECT_NEAR(e.clock.now(), kFrameMs, 1e-9);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(TimingTest, TimerFiresOnFirstFrameAtOrAfterItsDueTimeWithTheClockAtDue) {
    std::vector<double> seen;
    double frameAtFire = 0;
    e.timers.after(40, [&] {
        seen.push_back(e.clock.now());
        frameAtFire = e.frames();
    });
    frames(2);  // 33.3 ms
    EXPECT_TRUE(seen.empty());
    e.frame();  // 50 ms
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0], 40);
    EXPECT_EQ(frameAtFire, 3);
    EXPECT_NEAR(e.clock.now(), 50, 1e-9) << "the clock returns to the frame's time";
}

TEST_F(TimingTest, ZeroTimerNeverFiresInsideTheCallThatMadeIt) {
    int fired = 0;
    e.timers.after(0, [&] {
        ++fired;
        e.timers.after(0, [&] { ++fired; });  // made while firing: next frame
    });
    EXPECT_EQ(fired, 0);
    e.frame();
    EXPECT_EQ(fired, 1);
    e.frame();
    EXPECT_EQ(fired, 2);
}

TEST_F(TimingTest, TimersFireInDueOrderAndCancelledOnesNever) {
    std::vector<std::string> order;
    e.timers.after(30, [&] { order.push_back("30"); });
    auto dead = e.timers.after(20, [&] { order.push_back("20"); });
    e.timers.after(10, [&] { order.push_back("10"); });
    auto rep = e.timers.every(12, [&] { order.push_back("r"); });
    e.timers.cancel(dead);
    frames(2);  // 33.3 ms
    e.timers.cancel(rep);
    wait(100);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "r", "r", "30"}));
}

TEST_F(TimingTest, TimerCancelledByAnEarlierTimerInTheSameFrameDoesNotFire) {
    bool late = false;
    TimerId second = 0;
    e.timers.after(5, [&] { e.timers.cancel(second); });
    second = e.timers.after(10, [&] { late = true; });
    frames(2);
    EXPECT_FALSE(late);
}

TEST_F(TimingTest, TweenReadsStartValuesAfterItsDelay) {
    auto r = rect(e.stage.pages(), 0, 0, 10, 10);
    e.tweens.to(r, {.x = 100, .time = 100, .delay = 100});
    wait(50);
    r->x = 50;  // moved during the delay: the tween starts from here
    wait(100);  // 150 ms: half way
    EXPECT_NEAR(r->x, 75, 1e-6);
    wait(60);
    EXPECT_DOUBLE_EQ(r->x, 100);
}

TEST_F(TimingTest, EasingsAndZeroTimeTweens) {
    auto a = rect(e.stage.pages(), 0, 0, 10, 10), b = rect(e.stage.pages(), 0, 0, 10, 10),
         c = rect(e.stage.pages(), 0, 0, 10, 10);
    e.tweens.to(a, {.y = 100, .time = 1000.0 / 60 * 4, .easing = Easing::InQuad});
    e.tweens.to(b, {.y = 100, .time = 1000.0 / 60 * 4, .easing = Easing::OutQuad});
    e.tweens.to(c, {.alpha = 0, .time = 0, .delay = 20});
    e.frame();  // a quarter of the way
    EXPECT_NEAR(a->y, 6.25, 1e-6);
    EXPECT_NEAR(b->y, 43.75, 1e-6);
    EXPECT_DOUBLE_EQ(c->alpha, 1);
    e.frame();
    EXPECT_DOUBLE_EQ(c->alpha, 0);
}

TEST_F(TimingTest, CompletionSeesTheExactEndTimeSoChainsDoNotDrift) {
    auto r = rect(e.stage.pages(), 0, 0, 10, 10);
    std::vector<double> ends;
    std::function<void(int)> step = [&](int n) {
        e.tweens.to(r, {.x = r->x + 10, .time = 25, .onComplete = [&, n] {
                            ends.push_back(e.clock.now());
                            if (n > 1) step(n - 1);
                        }});
    };
    step(4);
    wait(200);
    EXPECT_EQ(ends, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_DOUBLE_EQ(r->x, 40);
}

// Frame times are sums of sixtieths, so a tween of six frames must not end a frame late by rounding,
// wherever the clock stands when it begins: a page's cross-fade ends with its page change.
TEST_F(TimingTest, TweenOfWholeFramesEndsOnItsLastFrameWhateverTheStart) {
    for (int start : {0, 7, 968, 6000}) {
        EngineFixture f;
        f.frames(start);
        auto r = f.rect(f.e.stage.pages(), 0, 0, 10, 10);
        bool done = false;
        f.e.tweens.to(r, {.x = 100, .time = 100, .onComplete = [&] { done = true; }});
        f.e.tweens.to(r, {.y = 50, .time = 0, .delay = 100});
        f.frames(5);
        EXPECT_FALSE(done) << "start " << start;
        EXPECT_DOUBLE_EQ(r->y, 0) << "start " << start;
        f.frames(1);
        EXPECT_TRUE(done) << "start " << start;
        EXPECT_DOUBLE_EQ(r->x, 100) << "start " << start;
        EXPECT_DOUBLE_EQ(r->y, 50) << "start " << start;
        EXPECT_EQ(f.e.tweens.count(), 0u) << "start " << start;
    }
}

TEST_F(TimingTest, TweenOnRemovedObjectEndsSilently) {
    auto r = rect(e.stage.pages(), 0, 0, 10, 10);
    bool completed = false;
    e.tweens.to(r, {.x = 100, .time = 100, .onComplete = [&] { completed = true; }});
    wait(50);
    r->removeSelf();
    wait(200);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e.tweens.count(), 0u);
}

TEST_F(TimingTest, CancelledTweenStopsAndTheLastUpdatedTweenWins) {
    auto r = rect(e.stage.pages(), 0, 0, 10, 10);
    auto first = e.tweens.to(r, {.x = 100, .time = 100});
    e.tweens.to(r, {.x = -100, .time = 100});
    wait(100);
    EXPECT_DOUBLE_EQ(r->x, -100);
    auto y = e.tweens.to(r, {.y = 100, .time = 100});
    wait(50);
    e.tweens.cancel(y);
    e.tweens.cancel(first);  // already done: harmless
    double held = r->y;
    wait(100);
    EXPECT_DOUBLE_EQ(r->y, held);
}

TEST_F(TimingTest, FrameListenersMayBeAddedAndRemovedWhileTheyRun) {
    int a = 0, b = 0;
    e.stage.addFrameListener("a", [&] {
        ++a;
        e.stage.removeFrameListener("a");
        e.stage.addFrameListener("b", [&] { ++b; });
    });
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}
