/*
 * Paints the dog from simple shapes, and its hanging tongue as a picture of its own. drawDog moves
 * the pen to the skull and paints from back to front: far ear, body for the stance, neck, skull,
 * jaw, teeth, tongue, lid, near ear. Later shapes cover the joints of earlier ones, so the order
 * matters. The parts mask picks the layers and the pose's flags narrow them further. The pen's
 * place and line width are changed on the way and put back at the end.
 */
#include <cmath>

#include "art.h"

namespace art {

namespace {
const Color fur = hex(0xc98a4b), furLight = hex(0xf1d3a6), earFur = hex(0x7a4a26), nose = hex(0x2b1d14);
const Color tongueRed = hex(0xf06a7c);
double rad(double d) { return d * M_PI / 180.0; }
}  // namespace

// The length is a share of the picture: with h 100 the tongue starts at 15 and ends at 97 for
// length 1, or at 56 for 0.5. Much past 1 it would leave the picture.
void drawDogTongue(Pen& p, double w, double h, double length) {
    double top = h * 0.15, bottom = top + (h * 0.82) * length;
    p.blob({{w * 0.15, top},
            {w * 0.62, top},
            {w * 0.58, bottom - 3},
            {w * 0.38, bottom},
            {w * 0.18, bottom - 3}},
           tongueRed);
    p.stroke({{w * 0.39, top + 2}, {w * 0.39, bottom - 5}}, 1.5, shade(tongueRed, 0.7), false);
}

// Skull space: origin at the skull's centre, x to the snout is negative (the dog looks left).
void drawDog(Pen& p, const DogPose& d, unsigned parts) {
    p.save();
    p.move(d.skull.x, d.skull.y);
    p.scale(d.k * (d.face > 0 ? -1 : 1), d.k);
    double old = p.line;
    p.line = 2.5 / d.k;
    auto ear = [&](Pt pivot, double swing, bool front) {
        p.save();
        p.move(pivot.x, pivot.y);
        p.turn(swing);
        p.blob({{-6, 0}, {6, -1}, {8, 20}, {3, 32}, {-5, 24}}, front ? earFur : shade(earFur, 0.8));
        p.restore();
    };
    // The ears take this with opposite signs, so in a run they swing apart and together: 43 and
    // -53 degrees at phase 0.25, -7 and -3 at 0.75.
    double flap = d.stance == Stance::Run ? 25 * std::sin(d.phase * 2 * M_PI) : 0;
    if (parts & dogpart::EarBack) ear({-8, -12}, 18 + flap, false);
    // The Body bit stands for both torso and skull; headOnly drops the first and noHead the
    // second. Ears, jaw, teeth, tongue and lid ignore both flags, so a body without any head parts
    // needs the mask cut down to Body as well.
    if ((parts & dogpart::Body) && !d.headOnly) {
        auto leg = [&](double x, double y, double swing, bool back) {
            Pt foot{x + 32 * std::sin(rad(swing)), y + 32 * std::cos(rad(swing))};
            p.limb({{x, y}, foot}, 11, back ? shade(fur, 0.85) : fur);
            p.ellipse(foot.x - 3, foot.y, 8, 4.5, furLight);
        };
        auto tail = [&](Pt base, double up) {
            p.save();
            p.move(base.x, base.y);
            p.turn(-up);
            p.scale(d.tailLength, d.tailLength);
            // The width is divided by the scale just set, so a shorter tail stays as thick: at
            // tailLength 0.5 it is 16 * 0.5 = 8. The length must not be zero.
            p.limb({{0, 0}, {14, -12}, {20, -30}}, 8 / d.tailLength, fur);
            p.dot(20, -30, 4 / d.tailLength, furLight);
            p.restore();
        };
        switch (d.stance) {
            case Stance::Sit:
                if (!d.separateTail) tail({86, 88}, 10 + d.tailUp);
                p.ellipse(60, 76, 34, 28, shade(fur, 0.92));  // haunch
                p.ellipse(78, 102, 12, 5, furLight);
                p.blob({{-2, 30}, {30, 26}, {46, 60}, {36, 102}, {4, 102}, {-6, 64}}, fur);  // chest
                leg(10, 70, 0, false);
                leg(26, 70, 0, false);
                p.ellipse(14, 52, 10, 16, furLight);
                break;
            case Stance::Stand:
            case Stance::Run:
            case Stance::Pull: {
                // Outside a run all three are 0, so standing and pulling share this code with
                // straight legs and no rise.
                double s = d.stance == Stance::Run ? std::sin(d.phase * 2 * M_PI) : 0;
                double c = d.stance == Stance::Run ? std::cos(d.phase * 2 * M_PI) : 0;
                double lift = d.stance == Stance::Run ? -6 * std::fabs(c) : 0;
                p.save();
                p.turn(d.lean);
                if (!d.separateTail) tail({118, 30 + lift}, 20 + d.tailUp + 15 * s);
                leg(100, 50 + lift, -30 * s, true);
                leg(24, 50 + lift, 30 * s, true);
                p.blob({{10, 22 + lift},
                        {60, 18 + lift},
                        {120, 24 + lift},
                        {124, 52 + lift},
                        {70, 62 + lift},
                        {16, 60 + lift}},
                       fur);
                p.ellipse(30, 50 + lift, 16, 10, furLight);
                leg(108, 52 + lift, 30 * s, false);
                leg(32, 52 + lift, -30 * s, false);
                p.restore();
                break;
            }
            case Stance::Lie:
                if (!d.separateTail) tail({120, 62}, -50);
                p.blob({{0, 30}, {60, 22}, {125, 30}, {130, 62}, {60, 70}, {0, 64}}, fur);
                p.ellipse(96, 56, 26, 16, shade(fur, 0.92));
                p.limb({{6, 60}, {-30, 64}}, 12, fur);
                p.limb({{22, 62}, {-18, 68}}, 12, fur);
                p.ellipse(-32, 64, 9, 6, furLight);
                p.ellipse(-20, 69, 9, 6, furLight);
                break;
        }
        // The neck lies outside the lean and the lift, bridging the level head and the moving
        // body.
        p.blob({{-10, 12}, {4, 30}, {22, 28}, {20, 6}}, fur);  // neck
    }
    if ((parts & dogpart::Body) && !d.noHead) {
        p.circle(0, 0, 26, fur);
        p.ellipse(-32, 16, 27, 14, furLight);  // snout
        p.circle(-57, 10, 6.5, nose);
        p.dot(-59, 8, 2, hex(0xffffff, 0.6));
        p.ellipse(-7, -7, 6.5, 7.5, ink::white);
        p.dot(-9, -6, 4, ink::pupil);
        p.dot(-8, -8, 1.4, ink::white);
        p.stroke({{-14, -17}, {-4, -19}}, 2.5, shade(fur, 0.5));
        if (d.open) p.blob({{-54, 24}, {-30, 22}, {-8, 28}, {-30, 44}, {-52, 36}}, hex(0x7a2430));
    }
    if (parts & dogpart::Jaw) p.blob({{-48, 26}, {-28, 24}, {-6, 27}, {-14, 33}, {-42, 33}}, furLight);
    // Blunt little teeth, a friendly dog's: none shows on a whole figure whose mouth is shut.
    const bool wholeFigure = (parts & dogpart::All) == dogpart::All;
    if ((parts & dogpart::Teeth) && (d.open || !wholeFigure)) {
        double lw = p.line;
        // Not divided by k, unlike the outline width above, so the teeth's thin edges grow and
        // shrink with the dog.
        p.line = 1;
        for (int i = 0; i < 4; ++i) p.rrect(-44.5 + i * 6, 22.5, 5, 4.5, 2, ink::white);
        p.line = lw;
    }
    if (parts & dogpart::Tongue) {
        p.save();
        p.move(-24, 24);
        // Even at tongue 0 a stub of 6 units is left, and at 1 it hangs 16; only clearing the
        // Tongue bit removes it.
        p.blob({{-6, 0}, {6, 0}, {7, 8 * d.tongue + 4}, {0, 10 * d.tongue + 6}, {-7, 8 * d.tongue + 4}},
               tongueRed);
        p.restore();
    }
    if (parts & dogpart::Lid) {
        // One unit larger each way than the white of the eye at the same centre, so it hides the
        // open eye beneath. The Lid bit is not in All and has to be asked for.
        p.ellipse(-7, -7, 7.5, 8.5, fur);
        p.stroke({{-13, -5}, {-7, -2}, {-1, -5}}, 2, shade(fur, 0.4));
    }
    if (parts & dogpart::EarFront) ear({7, -7}, -28 - flap, true);
    p.line = old;
    p.restore();
}

}  // namespace art
