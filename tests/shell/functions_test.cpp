/*
 * Runs the routines that pages share against a simulated clock: sounds, sprites replayed at random
 * pauses, zooms, wobbles, tilts, blinks and dragging. A test sets options such as tmin or
 * transTime as named values on an object, calls the routine with it, runs frames to a chosen
 * moment and reads the object back. Routines that go on by themselves keep their timer in the page
 * state under the object's name, and a playing sound has its key there too. Many sample times lie
 * just before or just after an expected change, so a changed duration shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture.h"

using shelltest::Routines;

// A play is kept under the sound's name with Play added, and while that key stands a further call
// is refused. The key must go when the sound ends, or the sound could not be played a second time.
TEST(Sound, PlaysOnceAndNeverOverItself) {
    Routines r;
    r.s.sound()["kata"] = r.audio.loadSound(shelltest::silentWav("kata.wav", 500));
    ASSERT_TRUE(r.s.loadedSound("kata"));
    EXPECT_TRUE(r.functions.sound("kata", r.s));
    EXPECT_TRUE(r.s.hasSound("kataPlay"));
    EXPECT_FALSE(r.functions.sound("kata", r.s));
    EXPECT_EQ(r.audio.playingCount(), 1);
    // The file lasts 500 ms: 490 is still inside it, and 540 leaves time for a frame to notice the
    // end and clear the key.
    r.runTo(490);
    EXPECT_TRUE(r.s.hasSound("kataPlay"));
    EXPECT_FALSE(r.functions.sound("kata", r.s));
    r.runTo(540);
    EXPECT_FALSE(r.s.hasSound("kataPlay"));
    EXPECT_TRUE(r.functions.sound("kata", r.s));
}

TEST(Sound, NothingLoadedPlaysNothingAndStoresNothing) {
    Routines r;
    EXPECT_FALSE(r.functions.sound("zagli", r.s));
    // An empty name is refused like an unknown one, without throwing.
    EXPECT_FALSE(r.functions.sound("", r.s));
    EXPECT_FALSE(r.s.hasSound("zagliPlay"));
    EXPECT_EQ(r.audio.playingCount(), 0);
}

// A pull sprite that ends while its page fades out calls the next figure, whose call must not
// sound on over the page entered.
TEST(Sound, APageLeftStartsNoSoundUntilItsNextVisit) {
    Routines r;
    r.s.sound()["bebo2"] = r.audio.loadSound(shelltest::silentWav("bebo2.wav", 500));
    r.s.leave();
    EXPECT_FALSE(r.functions.sound("bebo2", r.s));
    // playUnder is handed the loaded sound itself, so it needs its own refusal on a page that was
    // left; 0 means nothing was started.
    EXPECT_EQ(r.functions.playUnder(r.s.loadedSound("bebo2"), "bebo2Play", r.s), 0);
    EXPECT_FALSE(r.s.hasSound("bebo2Play"));
    EXPECT_EQ(r.audio.playingCount(), 0);
    // Leaving kept the loaded sound, so opening the page is enough to make it playable again.
    r.s.open();
    EXPECT_TRUE(r.functions.sound("bebo2", r.s));
    EXPECT_EQ(r.audio.playingCount(), 1);
}

TEST(Sound, StoppedPlayClearsItsKeyButNotTheNextVisitsTable) {
    Routines r;
    const std::string file = shelltest::silentWav("musika.wav", 2000);
    r.s.sound()["musika"] = r.audio.loadSound(file);
    ASSERT_TRUE(r.functions.sound("musika", r.s));
    // Stopping does not clear the key at once; the end reaches the page state with the next frame.
    r.audio.stopAll();
    r.engine.frame();
    EXPECT_FALSE(r.s.hasSound("musikaPlay"));

    // A page left with its sound still playing, then built again before the stop is delivered.
    ASSERT_TRUE(r.functions.sound("musika", r.s));
    r.audio.stopAll();
    // The old play's end is still on its way when the new table already holds a musikaPlay of its
    // own. It must not clear that key, or the new play would be taken for finished while it
    // sounds.
    r.s.newSoundTable();
    r.s.sound()["musika"] = r.audio.loadSound(file);
    ASSERT_TRUE(r.functions.sound("musika", r.s));
    r.engine.frame();
    EXPECT_TRUE(r.s.hasSound("musikaPlay"));
}

TEST(SpriteRandomPlay, DisabledKeepsItsScheduleWithoutPlaying) {
    Routines r;
    auto sp = r.sprite("kudi");
    sp->set("disabled", true);
    // Bounds are in seconds; equal ones take the chance out of the pause, so the timer is due at
    // 6000 ms.
    sp->set("tmin", 6);
    sp->set("tmax", 6);
    EXPECT_TRUE(r.functions.spriteRandomPlay(sp, r.s));
    auto first = r.s.timers.at("kudi");
    EXPECT_FALSE(sp->isPlaying());
    r.runTo(6100);
    EXPECT_FALSE(sp->isPlaying());
    EXPECT_TRUE(r.s.hasTimer("kudi"));
    // A different timer under the same name shows that the first one fired and armed its successor
    // although nothing was played.
    EXPECT_NE(r.s.timers.at("kudi"), first);
    EXPECT_TRUE(r.engine.timers.pending(r.s.timers.at("kudi")));
    sp->set("disabled", false);
    // The next turn comes at 12000 ms and a pass takes 500 ms, so at 12100 the sprite is still in
    // the middle of playing.
    r.runTo(12100);
    EXPECT_TRUE(sp->isPlaying());
}

TEST(Blink, IgnoresDisabledAndReArmsUnderItsName) {
    Routines r;
    auto sp = r.sprite("tvalebi");
    // The flag that silences spriteRandomPlay has no effect on blink, which starts the sprite at
    // once and arms its next turn.
    sp->set("disabled", true);
    EXPECT_TRUE(r.functions.blink(sp, r.s));
    EXPECT_TRUE(sp->isPlaying());
    EXPECT_TRUE(r.s.hasTimer("tvalebi"));
}

TEST(ZoomTap, PulsesTheTappedObject) {
    Routines r;
    auto box = r.rect("toggle");
    box->addListener(eng::EventKind::Tap, "zoom", [&](eng::Event& e) { return r.functions.zoomTap(e); });
    EXPECT_TRUE(r.engine.stage.tap({0, 0}));
    // The peak lies at 100 ms, half of the default zoom time. Frames of 1 ms land right beside it,
    // and the tolerance covers the first step back down.
    r.runTo(101, 1);
    EXPECT_NEAR(box->xScale, 1.1, 0.002);
}

TEST(SpriteRandomPlay, EqualBoundsReplayEverySixSecondsExactly) {
    Routines r;
    auto sp = r.sprite("kudi");
    sp->set("tmin", 6);
    sp->set("tmax", 6);
    std::vector<double> starts;
    // The probe has to be attached before the first call, because the play at 0 counts: 0, 6000,
    // 12000 and 18000 are the four starts before 19000.
    sp->addListener(eng::EventKind::Sprite, "probe", [&](eng::Event& e) {
        if (e.spritePhase == eng::SpritePhase::Began) starts.push_back(r.engine.clock.now());
        return false;
    });
    r.functions.spriteRandomPlay(sp, r.s);
    r.runTo(19000);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 6000, 1e-6);
}

TEST(SpriteRandomPlay, PauseIsWholeSecondsWithinTheDefaultBounds) {
    Routines r;
    auto sp = r.sprite("kudi");
    std::vector<double> starts;
    r.functions.spriteRandomPlay(sp, r.s);
    sp->addListener(eng::EventKind::Sprite, "probe", [&](eng::Event& e) {
        if (e.spritePhase == eng::SpritePhase::Began) starts.push_back(r.engine.clock.now());
        return false;
    });
    r.runTo(60000);
    // Even if each pause took the longest 6 seconds, the starts at 6000, 12000 and so on up to
    // 54000 make nine. The play at 0, begun before the probe was attached, and one falling right
    // on 60000 are not needed.
    ASSERT_GE(starts.size(), 9u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        double gap = starts[i] - starts[i - 1];
        // A whole number of seconds survives the rounding unchanged, while a gap of 4500 would be
        // compared with 5000 and fail.
        EXPECT_NEAR(gap, std::round(gap / 1000) * 1000, 1e-6);
        EXPECT_GE(gap, 3000 - 1e-6);
        EXPECT_LE(gap, 6000 + 1e-6);
    }
}

// An empty reference and a rect, which has no frames to play, are both turned down before a timer
// is armed; a timer left behind would keep coming back for an object that cannot play.
TEST(SpriteRandomPlay, MissingOrUnplayableObjectsStartNoChain) {
    Routines r;
    EXPECT_FALSE(r.functions.spriteRandomPlay(eng::ObjRef(), r.s));
    EXPECT_FALSE(r.functions.spriteRandomPlay(r.rect("box"), r.s));
    EXPECT_FALSE(r.functions.blink(r.rect("box"), r.s));
    EXPECT_TRUE(r.s.timers.empty());
}

TEST(ZoomInOut, PeaksAtHalfTheTimeAndRestsAtTheEnd) {
    struct Case {
        std::optional<double> transTime;
        // transTime covers the way up and back together, so 400 peaks at 200; without it the whole
        // zoom takes 200 and peaks at 100.
        double half;
    } cases[] = {{std::nullopt, 100}, {400, 200}};
    for (const auto& c : cases) {
        Routines r;
        auto box = r.rect("box");
        if (c.transTime) box->set("transTime", *c.transTime);
        EXPECT_TRUE(r.functions.zoomInOut(box));
        r.runTo(c.half - 20);
        EXPECT_GT(box->xScale, 1.0);
        EXPECT_LT(box->xScale, 1.1);
        r.runTo(c.half + 1);
        EXPECT_NEAR(box->xScale, 1.1, 0.01);
        EXPECT_NEAR(box->yScale, 1.1, 0.01);
        r.runTo(2 * c.half + 1);
        EXPECT_DOUBLE_EQ(box->xScale, 1.0);
        EXPECT_DOUBLE_EQ(box->yScale, 1.0);
    }
    Routines r;
    auto box = r.rect("box");
    // xzoom and yzoom replace the usual 1.1 separately, and a value below 1 shrinks.
    box->set("xzoom", 1.5);
    box->set("yzoom", 0.5);
    r.functions.zoomInOut(box);
    // Steps of 1 ms add up to exactly 100, the very peak, which is why the scales can be compared
    // without a tolerance.
    r.runTo(100, 1);
    EXPECT_DOUBLE_EQ(box->xScale, 1.5);
    EXPECT_DOUBLE_EQ(box->yScale, 0.5);
    EXPECT_FALSE(r.functions.zoomInOut(eng::ObjRef()));
}

// The arguments go in pairs, a with b and c with d: for 10, 7, 2, 6 the differences are 3 and 4,
// so the distance is 5. For 0, 1, 0, 1 the root of 2 is rounded up to 2.
TEST(Distance, RoundsUpAndTreatsMissingAsZero) {
    struct Case {
        double a, b, c, d;
        int expected;
    } cases[] = {{0, 3, 0, 4, 5}, {0, 1, 0, 1, 2}, {0, 0, 0, 0, 0}, {10, 7, 2, 6, 5}, {0, 0.5, 0, 0, 1}};
    for (const auto& c : cases) EXPECT_EQ(shell::Functions::distance(c.a, c.b, c.c, c.d), c.expected);
    EXPECT_EQ(shell::Functions::distance(), 0);
}

TEST(Rsign, GivesBothSignsAndNothingElse) {
    Routines r;
    int minus = 0, plus = 0;
    for (int i = 0; i < 200; ++i) (r.functions.rsign() < 0 ? minus : plus)++;
    EXPECT_EQ(minus + plus, 200);
    // With even odds about 100 of each are expected, with a spread of about 7, so a count of 60 or
    // less is over five spreads away and will hardly come up by chance.
    EXPECT_GT(minus, 60);
    EXPECT_GT(plus, 60);
}

TEST(Wave, FortyOneStepsSlowingDownThenRestsWhereItBegan) {
    Routines r;
    auto box = r.rect("leaf");
    box->x = 300;
    box->y = 200;
    r.functions.wave(box, r.s);
    EXPECT_TRUE(box->flag("clicked"));
    // The first step runs inside the call itself and takes t from 2000 down by 50.
    EXPECT_DOUBLE_EQ(box->num("t"), 1950);
    box->x = 310;  // the wobble returns to where it began, not where it was moved

    // A second call while it runs starts nothing.
    r.functions.wave(box, r.s);
    // Another step would have brought t to 1900.
    EXPECT_DOUBLE_EQ(box->num("t"), 1950);

    std::vector<double> stepTimes{0}, scalesBefore;
    double firstPeak = -1, lastT = 1950, end = -1;
    while (r.engine.clock.now() < 6000) {
        // Taken before the frame, this is the scale the previous step had reached when the next
        // one set in.
        double before = box->xScale;
        // Frames of 1 ms keep the measured times within the 1 ms tolerances below.
        r.engine.frame(1);
        if (firstPeak < 0 && std::fabs(box->xScale - 1.005) < 1e-12) firstPeak = r.engine.clock.now();
        if (box->num("t") != lastT) {
            stepTimes.push_back(r.engine.clock.now());
            scalesBefore.push_back(before);
            lastT = box->num("t");
        }
        if (end < 0 && !box->flag("clicked")) end = r.engine.clock.now();
    }
    // Steps at t = 2000, 1950 and so on down to 0 are 41; the list starts with the one made by the
    // call at time 0.
    ASSERT_EQ(stepTimes.size(), 41u);
    // A swing takes 120 - exp(t / 600) ms, with t as it was before the step: about 92 for 2000.
    // The wait for the next step uses the lowered t, about 94 for 1950, so the swing is complete
    // before the next one begins.
    EXPECT_NEAR(firstPeak, 120 - std::exp(2000.0 / 600), 1.0);
    EXPECT_NEAR(stepTimes[1] - stepTimes[0], 120 - std::exp(1950.0 / 600), 1.0);
    // By now t is 0, and 120 - exp(0) = 119 is the longest wait.
    EXPECT_NEAR(stepTimes[40] - stepTimes[39], 119, 1.0);
    // The forty waits, with t from 1950 down to 0, add up to 4800 - 311 = 4489 ms. The 41st step
    // comes at that moment and clears clicked straight away.
    EXPECT_NEAR(end, 4489, 2.0);
    // Entry 0 was taken before step 2, so even entries follow a widening step and odd ones a
    // narrowing step.
    for (std::size_t i = 0; i + 1 < scalesBefore.size(); ++i)
        EXPECT_NEAR(scalesBefore[i], i % 2 == 0 ? 1.005 : 0.995, 1e-4) << "before step " << i + 2;
    EXPECT_DOUBLE_EQ(box->xScale, 1.0);
    EXPECT_DOUBLE_EQ(box->yScale, 1.0);
    EXPECT_DOUBLE_EQ(box->x, 300);
    EXPECT_DOUBLE_EQ(box->y, 200);
    // With t back at the value the first step began from, a later call can run the full series.
    EXPECT_DOUBLE_EQ(box->num("t"), 2000);
    EXPECT_DOUBLE_EQ(box->num("d"), -1);
}

TEST(TouchWave, TiltsByTheDragUpToTheLimitAndKeepsTheTilt) {
    Routines r;
    auto box = r.rect("reed", 20, 100);
    box->x = 500;
    box->y = 300;
    box->addListener(eng::EventKind::Touch, "wave", [&](eng::Event& e) { return r.functions.touchWave(e); });
    // A drag of 5 to the right gives atan(5 / 100), turned negative; the later drag of 3 to the
    // left gives about +1.72 degrees.
    const double tilt5 = -std::atan(0.05) * 180 / M_PI;  // about -2.86
    const double back3 = std::atan(0.03) * 180 / M_PI;
    // The steps are one touch in sequence, and the expected rotation builds on the steps before
    // it: a move past the limit leaves the last accepted tilt, and so does the end of the touch,
    // even at 498.
    struct Step {
        double x;
        eng::TouchPhase phase;
        double rotation;
    } steps[] = {
        {500, eng::TouchPhase::Began, 0},
        {505, eng::TouchPhase::Moved, tilt5},
        {490, eng::TouchPhase::Moved, tilt5},  // 5.71 degrees is past the limit: the tilt stays
        {497, eng::TouchPhase::Moved, back3},
        {900, eng::TouchPhase::Moved, back3},  // far outside, still its touch
        {498, eng::TouchPhase::Ended, back3},
    };
    for (const auto& st : steps) {
        EXPECT_TRUE(r.engine.stage.touch({st.x, 300}, st.phase));
        EXPECT_NEAR(box->rotation, st.rotation, 1e-9) << eng::phaseName(st.phase) << " at " << st.x;
    }
    // The focus lets the reed go on receiving moves far outside its bounds, so it has to be given
    // up when the touch ends.
    EXPECT_FALSE(box->flag("isFocus"));
    EXPECT_NEAR(tilt5, -2.862, 0.001);
}

TEST(TvaliBlink, FlashesTwiceThenRearms) {
    Routines r;
    auto eye = r.rect("tvali");
    eye->alpha = 0;
    eye->set("tmin", 4);
    eye->set("tmax", 4);
    EXPECT_TRUE(r.functions.tvaliBlink(eye, r.s));
    EXPECT_TRUE(r.s.hasTimer("tvali"));
    // The eye shows from 0 to 100 and from 300 to 400 ms, then again from 4000 on, as both bounds
    // are 4 seconds. The samples lie 1 ms to either side of these changes and must stay in rising
    // order, because runTo cannot go back.
    struct Sample {
        double at, alpha;
    } samples[] = {{1, 1},   {99, 1},  {101, 0},  {299, 0},  {301, 1},
                   {399, 1}, {401, 0}, {3999, 0}, {4001, 1}, {4101, 0}};
    for (const auto& sm : samples) {
        r.runTo(sm.at, 1);
        EXPECT_DOUBLE_EQ(eye->alpha, sm.alpha) << "at " << sm.at << " ms";
    }
    EXPECT_FALSE(r.functions.tvaliBlink(eng::ObjRef(), r.s));
}

TEST(KupreviWave, SwaysToOneSideAndBackForEver) {
    Routines r;
    auto leaf = r.rect("potola");
    r.functions.kupreviWave(leaf);
    const double firstTween = leaf->num("trans");
    EXPECT_GT(firstTween, 0);
    // Both start from the upright position, so the checks below hold only if the leaf has swung at
    // least 1 degree to each side, and no more than 5.
    double lowest = 0, highest = 0;
    while (r.engine.clock.now() < 30000) {
        r.engine.frame();
        lowest = std::min(lowest, leaf->rotation);
        highest = std::max(highest, leaf->rotation);
    }
    EXPECT_LE(lowest, -1 + 1e-9);
    EXPECT_GE(lowest, -5 - 1e-9);
    EXPECT_GE(highest, 1 - 1e-9);
    EXPECT_LE(highest, 5 + 1e-9);
    // The value in trans is replaced as one swing follows another, which shows that the chain went
    // on.
    EXPECT_NE(leaf->num("trans"), firstTween);
    // Removing the leaf must also end the endless swaying; a frame later no tween may be left
    // working on it.
    leaf->removeSelf();
    r.engine.frame();
    EXPECT_EQ(r.engine.tweens.count(), 0u);
}

TEST(Xy, DragsTheObjectAndPrintsWhereItIs) {
    Routines r;
    auto box = r.rect("stone");
    box->x = 100;
    box->y = 200;
    box->set("myName", "stone");
    box->addListener(eng::EventKind::Touch, "xy", [&](eng::Event& e) { return r.functions.xy(e); });
    // The touch begins 10 to the right of the stone's x and 10 above its y. This offset is kept,
    // so moving to 150.5, 290 puts the stone at 140.5, 300 instead of jumping to the finger.
    EXPECT_TRUE(r.engine.stage.touch({110, 190}, eng::TouchPhase::Began));
    EXPECT_TRUE(r.engine.stage.touch({150.5, 290}, eng::TouchPhase::Moved));
    // The end prints the position once more but does not move the stone, although the finger is
    // now at 500.
    EXPECT_TRUE(r.engine.stage.touch({500, 290}, eng::TouchPhase::Ended));
    EXPECT_EQ(r.console.str(),
              "x: 100 y: 200\nstone\n"
              "x: 140.5 y: 300\nstone\n"
              "x: 140.5 y: 300\nstone\n");
    EXPECT_FALSE(box->flag("isFocus"));
    EXPECT_EQ(r.log.str(), "");
}
