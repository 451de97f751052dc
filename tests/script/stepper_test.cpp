/*
 * Drives a script one step at a time, as a window's frame loop would, and checks when its commands
 * run and how it ends. The test alternates ScriptRun::step with Engine::frame: a step carries out
 * the commands that are due, passes taps and screenshots to the backend, and returns true while
 * the script has more to do. The recording backend reads the same clock the frames advance, so its
 * notes show the moment at which each command ran.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/script.h"

using namespace eng;

namespace {

struct EmptyWorld : ScriptWorld {
    Table state;
    const Names* pageState() override { return &state; }
    std::string pageName() override { return "testpage"; }
    EmptyWorld() {
        addSpace("scene", {.shape = ScriptSpace::Shape::Single, .value = [] { return Value("testpage"); }});
    }
};

// Notes the clock's time of each tap and screenshot, as a window backend would receive them.
struct RecordingBackend : Backend {
    explicit RecordingBackend(const Clock& c) : clock(c) {}
    // A reference to the engine's own clock, so the engine must outlive the backend. The fixture
    // sees to that by declaring the engine first.
    const Clock& clock;
    bool inRealTime = false;
    std::vector<double> taps, shots;
    std::vector<Point> points;
    void tap(Point p) override {
        taps.push_back(clock.now());
        points.push_back(p);
    }
    bool screenshot(const std::string&, std::string*) override {
        shots.push_back(clock.now());
        return true;
    }
    bool realTime() const override { return inRealTime; }
    bool run(const std::function<bool()>&) override { return true; }
};

struct StepperTest : ::testing::Test {
    std::ostringstream log, out;
    Engine e{Engine::Options{.log = &log}};
    EmptyWorld w;
    RecordingBackend backend{e.clock};
    std::string file = (std::filesystem::path(::testing::TempDir()) /
                        (std::string("kuprevi_step_") + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".story"))
                           .string();
    ~StepperTest() override { std::filesystem::remove(file); }

    // Replaces the previous run, so a reference returned by an earlier call is dead after the next
    // one. The report stream is not cleared and gathers the output of successive scripts.
    ScriptRun& script(const std::string& text) {
        std::ofstream(file) << text;
        run.emplace(e, w, file, out);
        return *run;
    }
    // Optional because a run is built from a file that must first be written. As the last member
    // it is destroyed first, before the engine, world and stream it was given.
    std::optional<ScriptRun> run;
};

// Whatever the frames' lengths, a command runs on the first frame at or past the script's own
// time, the sum of its waits; in real time a tap or touch brings that time up to the clock.
TEST_F(StepperTest, CommandsRunAtTheFirstFramePastTheScriptsTime) {
    // With 7 ms frames the tap due at 30 runs at 35 and the shot due at 50 runs at 56. In real
    // time with 25 ms frames the tap runs at 50, so the shot is due at 70 and runs at 75.
    struct Case {
        double frameMs;
        bool realTime;
        double tapAt, shotAt;
    } cases[] = {
        {kFrameMs, false, 2 * kFrameMs, 3 * kFrameMs},
        {7, false, 35, 56},
        {25, false, 50, 50},  // the tap came late, so the second wait is already over
        {25, true, 50, 75},   // the second wait counts from the tap
        {7, true, 35, 56},
        {kFrameMs, true, 2 * kFrameMs, 4 * kFrameMs},
    };
    for (auto& c : cases) {
        // The clock goes back to zero because a script counts its waits from where the clock
        // stands when it starts, and the expected times are absolute.
        e.clock.set(0);
        backend.taps.clear();
        backend.shots.clear();
        backend.points.clear();
        backend.inRealTime = c.realTime;
        ScriptRun& r = script("wait 30\ntap @10,20\nwait 20\nscreenshot shot.png\n");
        while (r.step(backend)) e.frame(c.frameMs);
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames, real time " << c.realTime);
        ASSERT_EQ(backend.taps.size(), 1u);
        EXPECT_NEAR(backend.taps[0], c.tapAt, 1e-9);
        EXPECT_EQ(backend.points[0].x, 10);
        EXPECT_EQ(backend.points[0].y, 20);
        ASSERT_EQ(backend.shots.size(), 1u);
        EXPECT_NEAR(backend.shots[0], c.shotAt, 1e-9);
        EXPECT_EQ(r.status(), 0) << out.str();
    }
}

TEST_F(StepperTest, TheFirstCommandsRunBeforeAnyFrameAndTheEndReports) {
    ScriptRun& r = script("tap @1,1\nwait 10\n");
    // -1 is the status of a script that has not ended yet.
    EXPECT_EQ(r.status(), -1);
    EXPECT_TRUE(r.step(backend));
    EXPECT_EQ(backend.taps, std::vector<double>{0});
    EXPECT_FALSE(r.ended());
    // One frame of 20 ms passes the 10 ms wait, so the next step reaches the end and prints the
    // tally.
    e.frame(20);
    EXPECT_FALSE(r.step(backend));
    EXPECT_TRUE(r.ended());
    EXPECT_FALSE(r.step(backend)) << "an ended script stays ended";
    EXPECT_EQ(out.str(), "0 passed, 0 failed\n");
}

// A script stopped from outside (its window closed) says where it was, reports and fails.
TEST_F(StepperTest, AbandoningNamesTheLineReachedAndFails) {
    ScriptRun& r = script("expect scene == \"testpage\"\nwait 5000\nexpect scene == \"other\"\n");
    ASSERT_TRUE(r.step(backend));
    e.frame();
    ASSERT_TRUE(r.step(backend));
    r.abandon("the window was closed");
    EXPECT_EQ(r.status(), 1);
    EXPECT_EQ(out.str(), file + ":2: the window was closed\n1 passed, 0 failed\n");
    EXPECT_FALSE(r.step(backend));
    r.abandon("again");
    EXPECT_EQ(out.str(), file + ":2: the window was closed\n1 passed, 0 failed\n") << "it ends once";

    out.str("");
    ScriptRun& early = script("wait 10\n");
    // No step has run, so there is no line reached and the message carries the file name alone.
    early.abandon("no window");
    EXPECT_EQ(out.str(), file + ": no window\n0 passed, 0 failed\n");
}

TEST_F(StepperTest, ABadScriptIsFoundOnLoadingBeforeAnyWindowOrFrame) {
    ScriptRun& r = script("wait 10\njump\n");
    // Loading by itself finds the mistake and sets the final status, so a caller can give up
    // before opening a window. A later step does nothing and returns false.
    EXPECT_FALSE(r.load());
    EXPECT_EQ(r.status(), 2);
    EXPECT_FALSE(r.step(backend));
    EXPECT_TRUE(backend.taps.empty());
    EXPECT_EQ(e.frames(), 0u);
    EXPECT_NE(out.str().find(file + ":2: unknown command jump"), std::string::npos) << out.str();
}

}  // namespace
