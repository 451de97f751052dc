// The giant root on the story page: in the ground, straining, coming out, lying and waving.
#include <cmath>

#include "art.h"

namespace art {

namespace {

// The root turns about a point under its right eye: the pupils' pivot.
const Pt kPivot{233, 497};
const Pt kCentre{145, 522};
// The eyes' size, and where each eye's centre lies from the corner its lid turns about.
constexpr double kEye = 28;
// Its eyes open on its pale face below the purple crown, in the ground and out of it.
constexpr double kCrown = -0.7;
const Pt kLid{30, 32};

RootLook inGround(int frame) {
    const double tilts[] = {4, 8, 16, 24, 30, 12};
    const double lifts[] = {0, 0, 0, 0, 10, 22};
    RootLook r;
    r.c = {kCentre.x, kCentre.y - lifts[frame]};
    r.pivot = {kPivot.x, kPivot.y - lifts[frame]};
    r.tilt = tilts[frame];
    r.leafLean = 22;
    r.crownLine = kCrown;
    return r;
}

void eyeWhite(Pen& p, double x, double y, double rx, double ry, double tilt) {
    p.save();
    p.move(x, y);
    p.turn(tilt);
    p.ellipse(0, 0, rx, ry, ink::white);
    p.restore();
}

void waveHand(Pen& p, double x, double y, double s) {
    p.save();
    p.move(x, y);
    p.scale(s, s);
    for (int i = 0; i < 4; ++i) {
        double a = (-150 + i * 28) * M_PI / 180;
        p.limb({{0, 0}, {std::cos(a) * 15, std::sin(a) * 15}}, 6, ink::rootBody);
    }
    p.circle(0, 0, 11, ink::rootBody);
    p.restore();
}

}  // namespace

void addStoryRoot() {
    add({"images/s1/kuprevi1.png", 400, 250, 6, "scene1/kuprevi1",
         [](Pen& p, int f) { drawTurnip(p, inGround(f)); }});
    add({"images/s1/kuprevi_xelebi.png", 306, 103, 2, "scene1/kuprevi_xelebi", [](Pen& p, int f) {
             for (int side : {-1, 1}) {
                 Pt shoulder = side < 0 ? Pt{58, 488} : Pt{262, 492};
                 Pt hand = side < 0 ? Pt{26, 514} : Pt{294, 516};
                 p.limb({shoulder, hand}, 9, ink::rootBody);
                 if (f == 0) {
                     p.ellipse(hand.x, hand.y, 12, 7, ink::rootBody);
                 } else {
                     p.circle(hand.x, hand.y, 9, ink::rootBody);
                     for (int i = 0; i < 3; ++i)
                         p.stroke({{hand.x - 6 + i * 5.0, hand.y - 2}, {hand.x - 5 + i * 5.0, hand.y + 6}},
                                  1.5, shade(ink::rootBody, 0.5), false);
                     p.dot(hand.x + side * 14, hand.y - 8, 2.5, ink::soilDark);  // soil flying
                     p.dot(hand.x + side * 20, hand.y - 14, 2, ink::soilDark);
                 }
             }
         }});
    // Both eyes and the smile in one picture, drawn as they sit in the middle pose (the face leaning
    // 16 degrees); the right eye's centre lies kLid up and to the left of the picture's pivot corner.
    add({"images/s1/kuprevi_gugebi.png", 180, 96, 1, "", [](Pen& p, int) {
             const Pt eyes[] = {{39, 35}, {141, 64}};
             for (Pt e : eyes) {
                 eyeWhite(p, e.x, e.y, kEye, kEye, 16);
                 p.save();
                 p.move(e.x, e.y);
                 p.turn(16);
                 p.dot(0, 3, kEye * 0.42, ink::pupil);
                 p.dot(3.5, -1.5, kEye * 0.13, ink::white);
                 p.restore();
             }
             p.save();
             p.move(84, 78);
             p.turn(16);
             p.stroke({{-16, -5}, {0, 4}, {16, -5}}, 4, hex(0x7a2a2a));
             p.restore();
         }});
    add({"images/s1/kuprevi_tvali.png", 64, 62, 1, "", [](Pen& p, int) {
             p.save();
             p.move(64 * 0.95 - kLid.x, 62 - kLid.y);
             p.turn(16);
             p.ellipse(0, 0, kEye + 1.5, kEye + 1.5, ink::rootBody);
             p.stroke({{-kEye * 0.8, 2}, {0, kEye * 0.4}, {kEye * 0.8, 2}}, 3, ink::pupil);
             p.restore();
         }});
    add({"images/s1/kuprevi2.png", 500, 305, 4, "scene1/kuprevi2", [](Pen& p, int f) {
             const double lifts[] = {55, 110, 140, 60};
             const double tilts[] = {20, 8, -12, -55};
             const double xs[] = {156, 160, 170, 175};
             RootLook r;
             r.c = {xs[f], kCentre.y - lifts[f]};
             r.pivot = r.c;
             r.tilt = tilts[f];
             r.face = true;
             r.eyesClosed = f < 2;
             r.mouth = f >= 2 ? 0.8 : 0;
             r.leaves = 0.75;
             r.crownLine = kCrown;
             r.leafLean = f < 2 ? 15 : -10;
             r.uprightFace = true;
             unsigned seed = 3 + f;
             for (int i = 0; i < 14 - 3 * f; ++i)  // clods of soil flung up behind it
                 p.circle(20 + 300 * chance(seed), 520 - 60 * f - 120 * chance(seed), 4 + 5 * chance(seed),
                          ink::soilDark);
             drawTurnip(p, r);
         }});
    // Lying back on the bed, its leaves on the page rather than past its left edge.
    auto lying = [](Pen& p, int f) {
        RootLook r;
        r.c = {174, 456};
        r.pivot = r.c;
        r.tilt = -50 + (f == 1 ? 4 : 0);
        r.face = true;
        r.eyesClosed = f == 0;
        r.mouth = f >= 2 ? 0.5 : 0;
        r.leaves = 0.8;
        r.crownLine = kCrown;
        r.uprightFace = true;
        drawTurnip(p, r);
    };
    add({"images/s1/kuprevi3.png", 480, 225, 4, "scene1/kuprevi3", lying});
    add({"images/s1/kuprevi_k.png", 480, 270, 1, "scene1/kuprevi_k", [lying](Pen& p, int) { lying(p, 2); }});
    auto arm = [](Pen& p, int) {
        // Straight up from the shoulder, so turned to wave it rises beside the face, not across it.
        p.limb({{117, 72}, {114, 48}, {116, 24}}, 10, ink::rootBody);
        waveHand(p, 116, 20, 1);
    };
    add({"images/s1/kuprevi_xeli.png", 130, 80, 1, "", arm});
    add({"images/s1/kuprevi_xeli_k.png", 130, 80, 1, "", arm});
}

}  // namespace art
