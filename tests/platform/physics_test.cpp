#include <gtest/gtest.h>

#include "engine/physics.h"
#include "fixture.h"

using namespace eng;

namespace {

struct PhysicsTest : ::testing::Test, EngineFixture {
    Physics physics{e};
    PhysicsTest() {
        physics.start();
        physics.setGravity(0, 80);
    }
    // A little root of the story page: a 50-unit square, light and a little rough.
    Ref<Rect> root(double x = 500, double y = 500, double size = 50) {
        auto r = rect(e.stage.pages(), x, y, size, size);
        EXPECT_TRUE(physics.addBody(r, 0.1, 0.2));
        return r;
    }
};

// Where a body launched at t = 0 is at t seconds: units/s and units/s^2 in, units out.
double ballistic(double v0, double g, double t) { return v0 * t + g * t * t / 2; }

}  // namespace

TEST_F(PhysicsTest, LittleRootSpinsOffUpwardAndFallsBackOnScreen) {
    auto r = root();
    physics.applyAngularImpulse(r, 350);
    physics.applyLinearImpulse(r, 45, -100, r->x, r->y);
    // A 5 m by 5 m box of density 0.1 weighs 2.5 kg: 18 m/s across, 40 m/s up, 1925 degrees/s.
    const double vx = 180, vy = -400, g = 800, spin = 350 / (2.5 * 50.0 / 12) * 180 / 3.14159265;
    struct At {
        double t, dy;
    };
    // Up 100 units at 0.5 s, back at its start at 1 s, 800 units below by 2 s.
    for (At at : {At{0.5, -100}, At{1, 0}, At{2, 800}}) {
        wait(at.t * 1000 - (e.clock.now()));
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x - 500, vx * at.t, 1) << "at " << at.t << " s";
        EXPECT_NEAR(r->y - 500, ballistic(vy, g, at.t), 15) << "at " << at.t << " s";
        EXPECT_NEAR(r->y - 500, at.dy, 15) << "at " << at.t << " s";
        EXPECT_NEAR(r->rotation, spin * at.t, spin * at.t * 0.02) << "at " << at.t << " s";
    }
}

TEST_F(PhysicsTest, EveryLittleRootRisesSomeTensToAFewHundredUnits) {
    struct Case {
        double size, iy, minRise, maxRise;
    };
    // The lightest root kicked hardest and the heaviest kicked softest bound the tale's flights.
    for (Case c : {Case{40, -150, 450, 650}, Case{50, -100, 80, 120}, Case{60, -50, 8, 20}}) {
        auto r = root(500, 500, c.size);
        physics.applyLinearImpulse(r, 40, c.iy, r->x, r->y);
        double top = r->y;
        for (int i = 0; i < 180 && r->y <= 500; ++i) {
            e.frame();
            top = std::min(top, r->y);
        }
        EXPECT_GT(500 - top, c.minRise) << "size " << c.size;
        EXPECT_LT(500 - top, c.maxRise) << "size " << c.size;
        EXPECT_GT(r->y, 500) << "size " << c.size << ": back down within 3 s";
        r->removeSelf();
    }
}

TEST_F(PhysicsTest, PausedWorldMovesNothingAndResumesWhereItStopped) {
    auto r = root();
    physics.applyLinearImpulse(r, 0, -100, r->x, r->y);
    frames(10);
    physics.pause();
    EXPECT_FALSE(physics.running());
    double y = r->y, x = r->x;
    wait(1000);
    EXPECT_EQ(r->y, y);
    EXPECT_EQ(r->x, x);
    physics.start();
    e.frame();
    EXPECT_LT(r->y, y) << "still rising after the pause, not thrown by the time it was paused";
    EXPECT_GT(r->y, y - 10);
}

TEST_F(PhysicsTest, RemovedImageTakesItsBodyWithIt) {
    auto a = root(100);
    auto b = root(300);
    EXPECT_EQ(physics.bodyCount(), 2);
    ObjRef gone = a;
    a->removeSelf();
    EXPECT_FALSE(physics.hasBody(gone));
    EXPECT_EQ(physics.bodyCount(), 1);
    frames(3);  // the removed image is released; its body must not be stepped or touched
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_TRUE(physics.hasBody(b));
    physics.applyLinearImpulse(gone, 10, 10, 0, 0);  // a missing image is ignored
    EXPECT_FALSE(physics.addBody(gone, 1, 1));

    // A page torn down takes the bodies of everything on it.
    auto view = e.newGroup(e.stage.pages());
    auto c = rect(*view, 500, 100, 50, 50);
    ASSERT_TRUE(physics.addBody(c, 0.1, 0.2));
    view->removeSelf();
    frames(3);
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(PhysicsTest, RemoveBodyLeavesTheImageWhereItIs) {
    auto r = root();
    EXPECT_FALSE(physics.addBody(r, 1, 1)) << "one body an image";
    frames(30);
    physics.removeBody(r);
    EXPECT_FALSE(physics.hasBody(r));
    EXPECT_EQ(physics.bodyCount(), 0);
    double y = r->y;
    frames(30);
    EXPECT_EQ(r->y, y);
    EXPECT_TRUE(physics.addBody(r, 0.1, 0.2)) << "a body can be given again";
}

TEST_F(PhysicsTest, ImagePlacedByHandTakesItsBodyAlong) {
    auto r = root();
    frames(30);
    r->x = 200;
    r->y = 100;
    r->rotation = 0;
    e.frame();
    EXPECT_NEAR(r->x, 200, 0.5);
    EXPECT_NEAR(r->y, 100, 15) << "falls on from where it was put, not from where the body was";
}

TEST_F(PhysicsTest, BodyIsTheDrawnRectangleAboutTheAnchor) {
    // Anchored at its bottom, the box lies above the image's point: a push there turns it.
    auto r = rect(e.stage.pages(), 500, 500, 50, 50);
    r->anchorY = 1;
    ASSERT_TRUE(physics.addBody(r, 0.1, 0.2));
    physics.applyLinearImpulse(r, 20, 0, r->x, r->y);
    frames(10);
    EXPECT_LT(r->rotation, -5) << "the bottom pushed right tips it anticlockwise";
}

TEST_F(PhysicsTest, DestroyedWorldLeavesItsImagesAlone) {
    auto r = rect(e.stage.pages(), 500, 500, 50, 50);
    {
        Physics other(e);
        other.start();
        other.addBody(r, 1, 1);
    }
    double y = r->y;
    frames(5);
    EXPECT_EQ(r->y, y);
}
