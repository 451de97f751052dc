/*
 * Drives the particle library from an engine's clock and checks how many particles are born, how
 * long they last and where they are drawn. Each test registers a type, creates an emitter,
 * attaches the type to it and starts it, in that order because each call names what an earlier one
 * made. Time then passes by stepping the engine one frame and updating the library in turn.
 * Results are read from the library's counts and from the images on the stage's top layer. Rates
 * are per second and times in milliseconds.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include "fixture.h"

using namespace eng;

namespace {

// A library over the engine clock, with one slow puff type that lives 1.5 s.
struct ParticlesTest : EngineFixture, ::testing::Test {
    // Time reaches the library through this callback alone, so it passes only as the engine's
    // clock moves. The engine sits in a base class, which is built before this member and
    // destroyed after it.
    Particles p{e, [this] { return e.clock.now(); }, log};
    ParticleProps puff;

    ParticlesTest() {
        puff.lifeTime = 1500;
        puff.imageWidth = 10;
        puff.imageHeight = 10;
    }
    void live(double ms) {
        // Frame times add up with rounding errors; the tiny allowance keeps a sum that falls just
        // short of the target from costing one more frame. The wait still ends on a whole frame,
        // so it may overshoot by part of one.
        double until = e.clock.now() + ms - 1e-9;
        while (e.clock.now() < until) {
            e.frame();
            p.update();
        }
    }
    // Starts NAME and spends the library's first update, which counts 1 ms.
    void begin(const std::string& name) {
        p.start(name);
        p.update();
    }
    void emitter(const std::string& name, double rate, double emission, bool loop = true) {
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(p.createEmitter(name, e.stage.top(), 500, 200, 0, false, loop, false));
        ASSERT_TRUE(p.attach(name, "puff", rate, emission, 0));
    }
};

TEST_F(ParticlesTest, EmitsAtItsRateFromTheStart) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    begin("a");
    // At 2 a second a birth falls due every 500 ms. The 1 ms from begin and these 480 stay short
    // of that; 30 more pass it, and the next 1000 bring the births at 1000 and 1500.
    live(480);
    EXPECT_EQ(p.born("a"), 0);
    live(30);
    EXPECT_EQ(p.born("a"), 1);
    live(1000);
    EXPECT_EQ(p.born("a"), 3);
    // The first particle, born at 500 ms, lives until 2000, so none has died yet.
    EXPECT_EQ(p.count("a"), 3);
    EXPECT_EQ(e.stage.top().numChildren(), 3);
}

TEST_F(ParticlesTest, TheFirstUpdateCountsOneMillisecondHoweverLongTheWait) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    p.start("a");
    wait(5000);  // frames without updates: the page not yet shown
    p.update();
    // Had the 5000 ms wait been counted, ten particles would have fallen due here.
    EXPECT_EQ(p.count(), 0);
    live(400);
    EXPECT_EQ(p.count(), 0);
    // The same after a clean-up and a new emitter.
    p.cleanUp();
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    p.start("a");
    wait(3000);
    live(400);
    EXPECT_EQ(p.count(), 0);
}

// While the book rests (nobody can see it) its clock stands, so nothing is made up on return.
TEST_F(ParticlesTest, ARestOfTheBookIsNotCaughtUp) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    begin("a");
    live(400);
    e.rest(true);
    // The library is still updated during the rest, so what holds births back is the standing
    // clock and not a lack of updates.
    for (int i = 0; i < 300; ++i) {
        e.advance(kFrameMs);
        p.update();
    }
    e.rest(false);
    EXPECT_NEAR(e.clock.now(), 400, kFrameMs);
    EXPECT_EQ(p.born("a"), 0);
    // The 400 ms before the rest still count: with these 100 and the 1 ms from begin the emitter
    // passes 500 ms.
    live(100);
    EXPECT_EQ(p.born("a"), 1);
}

TEST_F(ParticlesTest, ALoopingEmitterRestartsItsWindowWithNothingCarriedOver) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("b", 3, 3000);
    begin("b");
    live(3000);
    // A 3000 ms window at 3 a second holds nine births, the last right at its end. The count runs
    // on across windows: 600 ms into the second, only the birth due at 333 ms has been added.
    EXPECT_EQ(p.born("b"), 9);
    EXPECT_TRUE(p.running("b"));
    live(600);
    EXPECT_EQ(p.born("b"), 10);
    p.stop("b");
    int alive = p.count("b");
    live(1000);
    EXPECT_EQ(p.born("b"), 10);
    // The tenth particle, born near 3333 ms, lives to about 4833, and the clock now stands near
    // 4600.
    EXPECT_GT(p.count("b"), 0);  // born ones live out their lives
    EXPECT_LE(p.count("b"), alive);
}

TEST_F(ParticlesTest, AnEmitterThatDoesNotLoopStopsAtTheEndOfItsWindow) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("c", 10, 500, false);
    begin("c");
    live(2000);
    // One birth each 100 ms over a 500 ms window gives five, although the test runs four times as
    // long.
    EXPECT_EQ(p.born("c"), 5);
    EXPECT_FALSE(p.running("c"));
}

TEST_F(ParticlesTest, StartingARunningEmitterBeginsItsCountAgain) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    p.start("a");
    live(400);
    // Without a fresh count the two stretches would make about 800 ms, and the birth due at 500
    // would have happened.
    p.start("a");
    live(400);
    EXPECT_EQ(p.born("a"), 0);
}

TEST_F(ParticlesTest, RefusalsPrintALineAndChangeNothing) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 2, 10000);
    EXPECT_FALSE(p.createEmitter("a", e.stage.top(), 0, 0, 90, false, true, false));
    EXPECT_FALSE(p.createParticleType("puff", puff));
    EXPECT_FALSE(p.attach("a", "puff", 5, 100, 0));
    EXPECT_FALSE(p.attach("a", "smoke", 5, 100, 0));
    EXPECT_FALSE(p.start("nobody"));
    EXPECT_FALSE(p.stop("nobody"));
    std::string out = log.str();
    for (const char* says :
         {"emitter a already exists", "particle type puff already exists", "puff is already attached to a",
          "there is no such type", "cannot start emitter nobody", "cannot stop emitter nobody"})
        EXPECT_NE(out.find(says), std::string::npos) << says;
    p.start("a");
    live(600);
    EXPECT_EQ(p.born("a"), 1);  // still at its first rate
}

TEST_F(ParticlesTest, CleanUpRemovesEverythingAndFreesTheNames) {
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 10, 10000);
    p.start("a");
    live(500);
    ASSERT_GT(p.count(), 0);
    p.cleanUp();
    EXPECT_EQ(p.count(), 0);
    EXPECT_EQ(e.stage.top().numChildren(), 0);
    // The emitter itself is gone, not merely stopped, so its name is unknown here and free again
    // below.
    EXPECT_FALSE(p.stop("a"));
    EXPECT_TRUE(p.createParticleType("puff", puff));
    EXPECT_TRUE(p.createEmitter("a", e.stage.top(), 0, 0, 0, false, true, false));
}

// One particle followed through its life under the property table's rules.
struct Life {
    const char* key;
    // Changes the property under test on top of the shared base values; a plain function pointer
    // is enough because the lambdas capture nothing.
    void (*set)(ParticleProps&);
    double afterMs;
    double x, y, alpha, scale;  // NaN: not checked
    bool alive;
};

TEST_F(ParticlesTest, EachPropertyActsOverTheTimeThatPasses) {
    const double any = std::nan("");
    // Expected values follow from the base values set in the loop. Speed 100 for 500 ms lifts the
    // particle 50, from y 200 to 150. Fading out at -0.1 starts after the 500 ms delay, so at 1000
    // ms alpha is 0.25 - 0.1 * 0.5 = 0.2; at -1.0 it reaches zero at 750 ms, before the check at
    // 800.
    const Life cases[] = {
        {"velocityStart", [](ParticleProps& t) { t.velocityStart = 100; }, 500, 500, 150, any, any, true},
        {"weight", [](ParticleProps& t) { t.weight = -0.05; }, 1000, 500, 200 - 0.5 * 49, any, any, true},
        {"fadeInSpeed", [](ParticleProps& t) { t.fadeInSpeed = 0.5; }, 500, any, any, 0.5, any, true},
        {"fadeOutSpeed", [](ParticleProps& t) { t.fadeOutSpeed = -0.1; }, 1000, any, any, 0.2, any, true},
        {"fadeOutSpeed", [](ParticleProps& t) { t.fadeOutSpeed = -1.0; }, 800, any, any, any, any, false},
        {"scaleInSpeed", [](ParticleProps& t) { t.scaleInSpeed = 0.64; }, 1000, any, any, any, 0.35 + 0.64,
         true},
        {"lifeTime", [](ParticleProps& t) { t.lifeTime = 300; }, 301, any, any, any, any, false},
        {"killOutsideScreen",
         [](ParticleProps& t) {
             // From y 200 at 100 a second the particle reaches the top edge at 2000 ms, well
             // within its 5000 ms life, so only leaving the screen can end it by 2100.
             t.killOutsideScreen = true;
             t.velocityStart = 100;
         },
         2100, any, any, any, any, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case uses the names "one" and "e" again, and creating them would be refused while
        // the last case's still existed.
        p.cleanUp();
        ParticleProps t{.alphaStart = 0.25,
                        .fadeOutDelay = 500,
                        .scaleStart = 0.35,
                        .scaleOutDelay = 3000,
                        .lifeTime = 5000};
        c.set(t);
        ASSERT_TRUE(p.createParticleType("one", t));
        ASSERT_TRUE(p.createEmitter("e", e.stage.top(), 500, 200, 0, false, false, false));
        // 1000 a second is one per millisecond, and the 1 ms counted by the first update fills the
        // whole 1 ms window.
        ASSERT_TRUE(p.attach("e", "one", 1000, 1, 0));  // exactly one, at the first update
        p.start("e");
        p.update();
        ASSERT_EQ(p.count(), 1);
        live(c.afterMs);
        EXPECT_EQ(p.count() == 1, c.alive);
        // A dead particle has no image to look at, and taking the last child of an empty layer
        // would be undefined.
        if (!c.alive || p.count() != 1) continue;
        auto& img = *std::static_pointer_cast<Image>(e.stage.top().children().back());
        // The frame steps are a sum over time, so allow a frame's worth of drift.
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(img.x, c.x, 1.5);
        }
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(img.y, c.y, 1.5);
        }
        if (!std::isnan(c.alpha)) {
            EXPECT_NEAR(img.alpha, c.alpha, 0.02);
        }
        if (!std::isnan(c.scale)) {
            EXPECT_NEAR(img.xScale, c.scale, 0.02);
        }
    }
}

// Direction 0 points up, so the segment lies level: radius 20 about x 500 gives 480 to 520. At
// speed 50 a particle rises at most about 1 in 20 ms, which keeps y just under 200.
TEST_F(ParticlesTest, BirthsLieOnASegmentAcrossTheDirection) {
    puff.emissionShape = 1;
    puff.emissionRadius = 20;
    puff.velocityStart = 50;
    ASSERT_TRUE(p.createParticleType("puff", puff));
    emitter("a", 1000, 100000);
    p.start("a");
    live(20);
    ASSERT_GT(p.count(), 10);
    double lo = 1e9, hi = -1e9;
    for (const auto& k : e.stage.top().children()) {
        lo = std::min(lo, k->x);
        hi = std::max(hi, k->x);
        EXPECT_LE(k->y, 200);
        EXPECT_GT(k->y, 199);
    }
    EXPECT_GE(lo, 480);
    EXPECT_LE(hi, 520);
    // Births bunched at one point would pass both limits above, so they must also spread over more
    // than half the 40 available.
    EXPECT_GT(hi - lo, 20);
}

}  // namespace
