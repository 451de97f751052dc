/*
 * Plays sprite sequences on the engine's clock and checks which phases are reported, at what time,
 * and which sheet frame is left showing. make() builds a sprite over a blank sheet and attaches a
 * listener that appends to reports, and the tests then play, move time on and compare. play()
 * itself reports nothing: began arrives with the next engine frame, so time has to advance before
 * phases() holds anything.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

using namespace eng;

namespace {
// A sheet of `count` frames of 10x10 without a file behind it.
SheetRef blankSheet(int count) {
    // The frames lie side by side, so the width grows with count: six frames need 60x10 pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10 * count, 10, 32, SDL_PIXELFORMAT_RGBA32);
    return std::make_shared<Sheet>(Sheet{std::make_shared<Picture>(s), 10, 10, count});
}

struct Report {
    std::string phase;
    double at;
    int frame;
};
}  // namespace

struct SpriteTest : ::testing::Test, EngineFixture {
    std::vector<Report> reports;
    Ref<Sprite> make(std::vector<Sequence> seqs, int sheetFrames = 6) {
        auto s = e.newSprite(e.stage.pages(), blankSheet(sheetFrames), std::move(seqs));
        s->addListener(EventKind::Sprite, "log", [this](Event& ev) {
            // The sprite is taken from the event, so the listener captures the fixture only and
            // not the sprite it is attached to.
            auto sp = ev.target.as<Sprite>();
            reports.push_back({phaseName(ev.spritePhase), e.clock.now(), sp->sheetFrame()});
            return false;
        });
        return s;
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> p;
        for (auto& r : reports) p.push_back(r.phase);
        return p;
    }
};

// frame() is the position within the sequence, counted from 1, while sheetFrame() is the sheet's
// number at that position: with {2, 1}, position 1 shows sheet frame 2.
TEST_F(SpriteTest, NewSpriteShowsFirstFrameOfFirstSequenceAndIsStill) {
    auto s = make(
        {{.name = "left", .frames = {2, 1}, .time = 200}, {.name = "right", .frames = {1, 2}, .time = 200}});
    EXPECT_EQ(s->sequence(), "left");
    EXPECT_EQ(s->sheetFrame(), 2);
    EXPECT_EQ(s->frame(), 1);
    EXPECT_FALSE(s->isPlaying());
    frames(30);
    EXPECT_TRUE(reports.empty());
}

struct PhaseCase {
    const char* label;
    Sequence seq;
    std::vector<std::string> phases;
    std::vector<double> times;
    int finalSheetFrame;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.label; }

// SpriteTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct SpritePhases : SpriteTest, ::testing::WithParamInterface<PhaseCase> {};

TEST_P(SpritePhases, ReportsEachPhaseAtItsExactTime) {
    const auto& c = GetParam();
    auto s = make({c.seq});
    s->play();
    EXPECT_TRUE(reports.empty()) << "nothing is reported inside play()";
    wait(3000);
    ASSERT_EQ(phases(), c.phases);
    // The phases were asserted equal first, which stops the test before a missing report could be
    // indexed; each case lists one time per phase.
    for (std::size_t i = 0; i < c.times.size(); ++i)
        EXPECT_NEAR(reports[i].at, c.times[i], 1e-6) << "report " << i;
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), c.finalSheetFrame);
}

// time covers one pass and is shared equally by its slots: 300 / 3, 500 / 5 and 200 / 2 all give
// 100. The last slot is held in full before ended, so two loops of 200 end at 400. A turn or a new
// pass is reported as bounce or loop in place of next. With time 0 the end comes one sixtieth of a
// second after began.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SpritePhases,
    ::testing::Values(PhaseCase{"forward",
                                {.name = "a", .frames = {1, 2, 3}, .time = 300, .loopCount = 1},
                                {"began", "next", "next", "ended"},
                                {0, 100, 200, 300},
                                3},
                      // 1,2,3 then 2,1: five slots over the pass, the turn when it heads back.
                      PhaseCase{
                          "bounce",
                          {.name = "b", .frames = {1, 2, 3}, .time = 500, .loopCount = 1, .bounce = true},
                          {"began", "next", "next", "bounce", "next", "ended"},
                          {0, 100, 200, 300, 400, 500},
                          1},
                      PhaseCase{"two loops",
                                {.name = "c", .frames = {1, 2}, .time = 200, .loopCount = 2},
                                {"began", "next", "loop", "next", "ended"},
                                {0, 100, 200, 300, 400},
                                2},
                      PhaseCase{"one frame, time 0",
                                {.name = "d", .frames = {4}, .time = 0, .loopCount = 1},
                                {"began", "ended"},
                                {0, 1000.0 / 60},
                                4}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "one frame, time 0"
        // becomes one_frame__time_0. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string n = info.param.label;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SpriteTest, OneFrameSequenceEndsOnALaterFrameThanItBegan) {
    auto s = make({{.name = "d", .frames = {1}, .time = 0, .loopCount = 1}});
    s->play();
    e.frame();
    ASSERT_EQ(phases(), std::vector<std::string>{"began"});
    e.frame();
    EXPECT_EQ(phases(), (std::vector<std::string>{"began", "ended"}));
}

// One pass there and back takes 300, so 5000 holds 16 full passes, comfortably more than the 10
// loop reports asked for.
TEST_F(SpriteTest, LoopCountZeroPlaysForEver) {
    auto s = make({{.name = "pant", .frames = {1, 2, 3}, .time = 300, .loopCount = 0, .bounce = true}});
    s->play();
    wait(5000);
    EXPECT_TRUE(s->isPlaying());
    auto seen = phases();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("ended")), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), std::string("loop")), 10);
}

TEST_F(SpriteTest, SetSequencePauseAndSetFrame) {
    auto s = make({{.name = "go", .frames = {4, 1, 2, 3}, .time = 400, .loopCount = 1},
                   {.name = "idle", .frames = {4}, .time = 1000, .loopCount = 1}});
    s->play();
    // Each of the four frames lasts 100, so 150 falls in the second slot.
    wait(150);
    EXPECT_EQ(s->frame(), 2);
    s->pause();
    wait(1000);
    EXPECT_EQ(s->frame(), 2) << "a paused sprite stays where it is";
    s->setFrame(1);
    EXPECT_EQ(s->sheetFrame(), 4);
    s->setSequence("idle");
    EXPECT_EQ(s->sequence(), "idle");
    EXPECT_FALSE(s->isPlaying());
    // Played again after it ended, a sequence starts from its first frame.
    s->setSequence("go");
    s->play();
    // 500 runs past the sequence's 400, so the next play() starts from an ended sequence rather
    // than a paused one.
    wait(500);
    reports.clear();
    s->play();
    e.frame();
    EXPECT_EQ(s->sheetFrame(), 4);
    EXPECT_EQ(phases(), std::vector<std::string>{"began"});
}

TEST_F(SpriteTest, ListenerThatChangesTheSequenceStopsTheOldReports) {
    auto s = make({{.name = "up", .frames = {1, 2, 3}, .time = 300, .loopCount = 1},
                   {.name = "down", .frames = {3, 2, 1}, .time = 300, .loopCount = 1}});
    s->addListener(EventKind::Sprite, "chain", [&](Event& ev) {
        auto sp = ev.target.as<Sprite>();
        // Without the check on the name, the end of "down" would start "down" again and the
        // reports would never stop.
        if (ev.spritePhase == SpritePhase::Ended && sp->sequence() == "up") {
            sp->setSequence("down");
            sp->play();
        }
        return false;
    });
    s->play();
    wait(700);
    EXPECT_EQ(phases(),
              (std::vector<std::string>{"began", "next", "next", "ended", "began", "next", "next", "ended"}));
    EXPECT_NEAR(reports[4].at, 300, 1e-6) << "the second sequence starts when the first ended";
    EXPECT_EQ(s->sheetFrame(), 1);
}

TEST_F(SpriteTest, RemovedSpriteReportsNothing) {
    auto s = make({{.name = "a", .frames = {1, 2}, .time = 100, .loopCount = 1}});
    s->play();
    // Removed before an engine frame has run, the sprite does not even report began, though the
    // wait is three times its sequence's length.
    s->removeSelf();
    wait(300);
    EXPECT_TRUE(reports.empty());
}
