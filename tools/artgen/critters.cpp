// The cat and the mouse.
#include <cmath>

#include "art.h"

namespace art {

namespace {
const Color catFur = hex(0xf3a03c), catLight = hex(0xfde2b8), stripe = hex(0xc8701d), pink = hex(0xf59aae);
const Color mouseFur = hex(0xa9a9b8), mouseLight = hex(0xdcdce6);
double rad(double d) { return d * M_PI / 180.0; }
}  // namespace

// The eyes stand 9 units to the nose side of the head's centre and 7 to the other; facing right
// flips both offsets, so at k 1 they are at x -9 and 7, or at 9 and -7. Only the places are
// mirrored: look.x runs along the pen's own x axis either way.
void drawCatEyes(Pen& p, Pt h, double k, int face, bool closed, Pt look) {
    double m = face > 0 ? -1 : 1;
    for (double ex : {-9.0, 7.0}) {
        double x = h.x + m * ex * k, y = h.y - 2 * k;
        if (closed) {
            // This patch is half a unit larger each way than the open eye, so closed eyes can also
            // be laid over a cat already drawn with open ones.
            p.ellipse(x, y, 5.5 * k, 6.5 * k, catFur);
            p.stroke({{x - 5 * k, y + 1 * k}, {x, y + 3.5 * k}, {x + 5 * k, y + 1 * k}}, 2, hex(0x4a2a10));
        } else {
            p.ellipse(x, y, 5 * k, 6 * k, hex(0xc8f06a));
            p.ellipse(x + look.x * 2 * k, y + look.y * 2 * k, 1.8 * k, 4.6 * k, ink::pupil);
            p.dot(x + 1.2 * k, y - 2 * k, 1.1 * k, ink::white);
        }
    }
}

// Head space: origin at the head's centre, the cat looks to -x.
void drawCat(Pen& p, const CatPose& c) {
    p.save();
    p.move(c.head.x, c.head.y);
    p.scale(c.k * (c.face > 0 ? -1 : 1), c.k);
    double old = p.line;
    // Divided by the scale so that outlines come out 2.5 wide at any size: at k 0.5 the width is
    // set to 5. For this k must not be zero.
    p.line = 2.5 / c.k;
    auto tail = [&](Pt base, double swing) {
        p.save();
        p.move(base.x, base.y);
        p.turn(swing);
        p.limb({{0, 0}, {16, -4}, {24, -22}, {18, -38}}, 8, catFur);
        p.stroke({{20, -12}, {27, -14}}, 2.5, stripe, false);
        p.stroke({{23, -26}, {29, -24}}, 2.5, stripe, false);
        p.restore();
    };
    // The swing is measured from straight down, and a positive one carries the foot toward the
    // tail: a leg 30 long at 40 degrees puts it 19.3 behind the hip and 23 below.
    auto leg = [&](Pt top, double swing, double len, bool back) {
        Pt foot{top.x + len * std::sin(rad(swing)), top.y + len * std::cos(rad(swing))};
        p.limb({top, foot}, 9, back ? shade(catFur, 0.85) : catFur);
        p.ellipse(foot.x - 2, foot.y, 6, 3.5, catLight);
    };
    if (c.kind == CatPose::Hold) {  // leaning back about its hind feet
        // Moving to (0, 113), turning and moving back keeps that point still, and the feet of this
        // kind come down at that height, 96 + 17. The turn comes before the parts are chosen, so a
        // head or a tail drawn alone tilts too.
        p.move(0, 113);
        p.turn(c.lean);
        p.move(0, -113);
    }
    // This wins over headOnly and noTail, and the pose's head point then serves as the tail's
    // base.
    if (c.tailOnly) {
        tail({0, 0}, c.tail);
    } else if (!c.headOnly) {
        double s = std::sin(c.phase * 2 * M_PI), co = std::cos(c.phase * 2 * M_PI);
        switch (c.kind) {
            case CatPose::Sit:
                if (!c.noTail) tail({34, 58}, 20 + c.tail);
                p.ellipse(26, 50, 20, 18, shade(catFur, 0.92));
                p.blob({{-6, 14}, {18, 14}, {30, 40}, {24, 66}, {-2, 66}, {-10, 40}}, catFur);
                p.ellipse(6, 40, 9, 16, catLight);
                leg({0, 50}, 0, 16, false);
                leg({12, 50}, 0, 16, false);
                break;
            case CatPose::Stand:
            case CatPose::Run:
            case CatPose::Pull: {
                // A running body rises twice in a stride, by 8 at phase 0 and 0.5 and not at all
                // at 0.25 and 0.75, where the stretch is at its longest and its shortest.
                double lift = c.kind == CatPose::Run ? -8 * std::fabs(co) : 0;
                double stretch = c.kind == CatPose::Run ? 10 * s : 0;
                p.save();
                // The body leans about the head's centre, while the head, painted after the
                // restore, stays level.
                p.turn(c.lean);
                if (!c.noTail)
                    tail({84 + stretch, 18 + lift}, 30 + c.tail + (c.kind == CatPose::Run ? 20 * s : 0));
                // Far legs go under the body and near ones over it. A run moves them in diagonal
                // pairs: at phase 0.25 the near hind and far front legs swing 40 degrees back and
                // the other two 40 forward.
                leg({74 + stretch, 30 + lift}, c.kind == CatPose::Run ? -40 * s : 0, 30, true);
                leg({16, 30 + lift}, c.kind == CatPose::Run ? 40 * s : (c.kind == CatPose::Pull ? -35 : 0),
                    30, true);
                p.blob({{6, 8 + lift},
                        {50, 8 + lift},
                        {88 + stretch, 14 + lift},
                        {90 + stretch, 34 + lift},
                        {48, 40 + lift},
                        {8, 36 + lift}},
                       catFur);
                for (int i = 0; i < 3; ++i)
                    p.stroke({{34.0 + i * 16, 9 + lift}, {38.0 + i * 16, 20 + lift}}, 3, stripe, false);
                leg({80 + stretch, 32 + lift}, c.kind == CatPose::Run ? 40 * s : 0, 30, false);
                // In a pull the front legs brace ahead: from (22, 32) at -50 degrees the near paw
                // lands at about (-1, 51), below the head.
                leg({22, 32 + lift}, c.kind == CatPose::Run ? -40 * s : (c.kind == CatPose::Pull ? -50 : 0),
                    30, false);
                p.restore();
                break;
            }
            case CatPose::Hold:
                if (!c.noTail) {  // out behind, to the mouse's paws
                    p.limb({{12, 100}, {30, 104}, {50, 96}, {60, 82}}, 8, catFur);
                    p.stroke({{38, 97}, {40, 105}}, 2.5, stripe, false);
                }
                p.blob({{-14, 14}, {14, 14}, {24, 60}, {18, 104}, {-16, 104}, {-22, 60}}, catFur);
                p.ellipse(-2, 56, 11, 28, catLight);
                leg({-8, 96}, -4, 17, false);  // crouched a little, braced to pull
                leg({10, 96}, 4, 17, false);
                p.limb({{-14, 24}, {-30, 30}, {-40, 40}}, 8, catFur);  // paws on the dog's back
                p.limb({{8, 26}, {-12, 36}, {-24, 44}}, 8, catFur);
                p.ellipse(-41, 41, 5, 3.5, catLight);
                p.ellipse(-25, 45, 5, 3.5, catLight);
                break;
            case CatPose::Rise:
                if (!c.noTail) tail({12, 100}, 60 + c.tail);
                p.blob({{-14, 14}, {14, 14}, {24, 60}, {18, 104}, {-16, 104}, {-22, 60}}, catFur);
                p.ellipse(-2, 56, 11, 28, catLight);
                leg({-8, 96}, -4, 22, false);
                leg({10, 96}, 4, 22, false);
                p.limb({{-14, 30}, {-30, 14}, {-34, -4}}, 8, catFur);
                p.limb({{12, 30}, {28, 14}, {32, -4}}, 8, catFur);
                break;
        }
    }
    if (!c.noHead && !c.tailOnly) {
        p.poly({{-20, -8}, {-16, -34}, {-2, -18}}, catFur);
        p.poly({{4, -18}, {16, -34}, {20, -8}}, catFur);
        p.poly({{-16, -12}, {-14, -27}, {-7, -18}}, pink);
        p.poly({{7, -18}, {14, -27}, {16, -12}}, pink);
        p.ellipse(0, 0, 23, 20, catFur);
        p.stroke({{-4, -19}, {-2, -12}}, 2.5, stripe, false);
        p.stroke({{4, -19}, {2, -12}}, 2.5, stripe, false);
        p.ellipse(-4, 9, 11, 7, catLight);
        p.poly({{-7, 4}, {-1, 4}, {-4, 8}}, pink);
        for (int s : {-1, 1}) {
            p.stroke({{-8, 10}, {-8.0 - 16, 8.0 + s * 4}}, 1.2, hex(0x5a3a1a), false);
            p.stroke({{0, 10}, {16, 8.0 + s * 4}}, 1.2, hex(0x5a3a1a), false);
        }
        // Up to 0.05 the mouth is a smile line; past that it is an ellipse of half height 3 + 4 *
        // mouth, so 7 when wide open.
        if (c.mouth > 0.05)
            p.ellipse(-4, 13, 4.5, 3 + 4 * c.mouth, hex(0x9a2a3a));
        else
            p.stroke({{-9, 12}, {-4, 14}, {1, 12}}, 1.8, hex(0x5a3a1a));
        // The pen is already moved, scaled and mirrored, so the eyes are asked for at the origin,
        // size 1, facing left; the pose's own values would count twice. noPupils leaves out the
        // whole eyes, not only their pupils.
        if (!c.noPupils) drawCatEyes(p, {0, 0}, 1, -1, c.closed, c.look);
    }
    p.line = old;
    p.restore();
}

void drawMouse(Pen& p, const MousePose& m) {
    p.save();
    p.move(m.at.x, m.at.y);
    p.scale(m.k * (m.face > 0 ? -1 : 1), m.k);
    double old = p.line;
    p.line = 2.2 / m.k;
    double s = std::sin(m.phase * 2 * M_PI);
    p.turn(m.lean);
    if (!m.headOnly) {
        if (m.curl)
            p.stroke({{16, -6}, {28, -4}, {32, -16}, {26, -24}}, 3.5, shade(pink, 0.85));
        else
            p.stroke({{18, -6}, {34, -2}, {44, -14}, {52, -10}}, 3.5, shade(pink, 0.85));
        if (m.up) {
            p.ellipse(6, -22, 13, 20, mouseFur);
            p.ellipse(2, -18, 7, 12, mouseLight);
            p.ellipse(0, -2, 7, 3.5, pink);
            p.ellipse(12, -2, 7, 3.5, pink);
        } else {
            p.ellipse(4, -12, 20, 12, mouseFur);
            // The feet slide against each other: at phase 0.25 they stand at x -5 and 11, at 0.75
            // at -11 and 17. An upright mouse ignores the phase.
            p.ellipse(-8 + 3 * s, -1, 5, 3, pink);
            p.ellipse(14 - 3 * s, -1, 5, 3, pink);
        }
        if (m.arms) {
            p.limb({{-2, m.up ? -28.0 : -14.0}, {-16, m.up ? -34.0 : -18.0}}, 4, mouseFur);
            p.dot(-17, m.up ? -34 : -18, 3, pink);
        }
    }
    if (!m.noHead) {
        // Upright, the head sits 44 above the ground line instead of 16, even when drawn alone, so
        // a head picture has to allow for that height.
        double hy = m.up ? -44 : -16;
        p.circle(-6, hy - 10, 8, mouseFur);
        p.circle(-6, hy - 10, 4.5, pink);
        p.blob({{-6, hy - 8}, {-26, hy}, {-6, hy + 8}}, mouseFur);
        p.circle(-26, hy, 2.8, pink);
        p.dot(-14, hy - 3, 2.6, ink::pupil);
        p.dot(-13.3, hy - 3.8, 0.9, ink::white);
        p.stroke({{-22, hy + 1}, {-32, hy - 2}}, 1, hex(0x55556a), false);
        p.stroke({{-22, hy + 2}, {-32, hy + 5}}, 1, hex(0x55556a), false);
    }
    p.line = old;
    p.restore();
}

}  // namespace art
