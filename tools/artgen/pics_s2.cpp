// The final page's yard at sunset: the view, the house and the tree, the hearth, the pot, the fire.
#include <cmath>

#include "art.h"

namespace art {

namespace {

const Color iron = hex(0x4a4f5a), copper = hex(0xc8743a);

void potFront(Pen& p) {
    for (int side : {-1, 1})
        p.limb({{474.0 + side * 112, 262}, {474.0 + side * 130, 270}, {474.0 + side * 118, 290}}, 7, iron);
    p.blob({{356, 244}, {592, 244}, {586, 320}, {540, 366}, {408, 366}, {362, 320}}, copper, 0.7);
    p.stroke({{372, 280}, {474, 296}, {576, 280}}, 4, hex(0xe89a5a), true);
    p.dot(400, 300, 8, hex(0xffffff, 0.25));
    p.ellipse(474, 244, 120, 14, shade(copper, 1.1));
    cairo_save(p.cr);  // the front half of the rim only; the back half is behind the root
    cairo_rectangle(p.cr, 340, 244, 280, 30);
    cairo_clip(p.cr);
    p.ellipse(474, 244, 108, 9, hex(0x6a3a1a));
    cairo_restore(p.cr);
}

void flames(Pen& p, int f) {
    const double sway[] = {0, 6, -6};
    p.limb({{330, 462}, {618, 452}}, 16, hex(0x8a5a34));  // logs
    p.limb({{350, 450}, {600, 470}}, 16, hex(0x9a6a3e));
    for (int i = 0; i < 5; ++i) {
        double x = 394 + i * 40, h = (i % 2 ? 62 : 84) + (f == 1 ? 10 : 0) * (i % 2 ? -1 : 1);
        double s = sway[(f + i) % 3];
        p.blob({{x - 26, 456}, {x - 18, 420}, {x + s, 456 - h}, {x + 18, 420}, {x + 26, 456}}, hex(0xf2712b),
               0.8);
        p.blob({{x - 14, 456}, {x - 8, 430}, {x + s * 0.6, 456 - h * 0.62}, {x + 8, 430}, {x + 14, 456}},
               hex(0xffd23f), 0.8);
    }
    unsigned seed = 40 + f;
    for (int i = 0; i < 8; ++i) p.dot(380 + 190 * chance(seed), 360 + 30 * chance(seed), 2.5, hex(0xffd23f));
}

// The evening sky and the far hills, in page units, for the view and for the yard round it.
void eveningView(Pen& p) {
    drawSkyBetween(p, -24.5, 496.5, hex(0x5b6cc4), hex(0xffc27a), -kEdgeWidth - 20, -100,
                   1064 + 2 * kEdgeWidth, 800);
    p.dot(625.5, 275.5, 60, hex(0xffe27a, 0.8));
    p.dot(625.5, 275.5, 44, hex(0xfff3b0));
    unsigned seed = 3;
    for (int i = 0; i < 34; ++i)
        p.dot(1024 * chance(seed), -96 + 212 * chance(seed), 1.8, hex(0xffffff, 0.8));
    for (double x : {-110.0, -70.0, -20.0, 1050.0, 1090.0, 1135.0})
        p.dot(x, -96 + 212 * chance(seed), 1.8, hex(0xffffff, 0.8));
    p.save();
    p.move(-60, 0);
    drawHills(p, 1150, 305.5, 60, hex(0x6f9a5a), 19, 700, kEdgeWidth);
    drawHills(p, 1150, 345.5, 30, hex(0x5d8a4c), 20, 700, kEdgeWidth);
    p.restore();
}

// The grass in front of everyone between X0 and X1, in the band's picture units.
void meadowBand(Pen& p, double x0, double x1, unsigned seed, unsigned flowers) {
    // Clumps along the bottom, so a taller screen sees the band end in the meadow, not in a line.
    drawGrass(p, x0, x1, 120, 70, seed, hex(0x4f8a32), 0.9, 14);
    for (int i = 0; i < (x1 - x0) / 100; ++i)
        drawFlower(p, x0 + (x1 - x0) * chance(flowers), 70 + 30 * chance(flowers), 0.9, hex(0xffffff));
}

// The yard round the view, in page units, running on past both sides for a wider screen; the same
// view again round the one in front, so the two meet without a seam.
void yard(Pen& p) {
    eveningView(p);
    drawSoil(
        p,
        {{-kEdgeWidth - 20, 362}, {-10, 360}, {300, 352}, {700, 356}, {1034, 360}, {1044 + kEdgeWidth, 361}},
        672, hex(0x6aa84a), 2);
    drawHouse(p, 70, 380, 1.6);
    p.rrect(-kEdgeWidth - 20, 380, 200 + kEdgeWidth, 20, 4, hex(0x9a6234));
    drawTree(p, 930, 390, 1.5);
    unsigned seed = 8;
    for (int i = 0; i < 18; ++i)
        drawFlower(p, 170 + 690 * chance(seed), 370 + 40 * chance(seed), 0.6, hex(0xf7d33c));
}

}  // namespace

void addFinalArt() {
    add({"images/s2/background3.png", 693, 521, 1, "scene2/background3",
         [](Pen& p, int) { eveningView(p); }});
    add({"images/s2/background.png", 1024, 768, 1, "scene2/background", [](Pen& p, int) { yard(p); }});
    addEdges("s2", "scene2", "background", 768, yard);
    add({"images/s2/background4.png", 380, 70, 1, "scene2/background4", [](Pen& p, int) {
             unsigned seed = 6;
             for (int i = 0; i < 9; ++i)  // the hearth's ring of stones
                 p.ellipse(302.0 + i * 43, 475 + 6 * std::sin(i * 1.3), 24 + 4 * chance(seed),
                           16 + 3 * chance(seed), hex(0x9a9aa6));
         }});
    add({"images/s2/background2.png", 1024, 120, 1, "", [](Pen& p, int) { meadowBand(p, 0, 1024, 61, 2); }});
    // The band's own picture is the page's width: its sides go on from there, in its units.
    addEdges("s2", "scene2", "background2", 120, [](Pen& p) {
        p.move(0, 500);
        meadowBand(p, -kEdgeWidth - 12, 4, 62, 3);
        meadowBand(p, 1020, 1036 + kEdgeWidth, 63, 4);
    });
    add({"images/s2/cocxi.png", 50, 200, 1, "", [](Pen& p, int) {  // a broom leaning on the wall
             p.limb({{25, 6}, {25, 140}}, 6, hex(0x9a6234));
             p.blob({{14, 140}, {36, 140}, {46, 196}, {4, 196}}, hex(0xe2bb5a), 0.5);
             for (int i = 0; i < 6; ++i)
                 p.stroke({{16.0 + i * 4, 146}, {8.0 + i * 7, 192}}, 1.5, hex(0xb48a34), false);
             p.rrect(12, 138, 26, 8, 3, hex(0xd8413a));
         }});
    add({"images/s2/shesha.png", 120, 60, 1, "", [](Pen& p, int) {
             for (int i = 0; i < 3; ++i) {
                 double y = 44.0 - i * 14, x = 12.0 + i * 8;
                 p.rrect(x, y - 7, 96 - i * 16, 14, 7, hex(0x9a6234));
                 p.circle(x + 96 - i * 16, y, 7, hex(0xe2b070));
             }
         }});
    add({"images/s2/skami.png", 230, 80, 1, "", [](Pen& p, int) {
             p.rrect(14, 30, 14, 48, 3, hex(0x8a5a34));
             p.rrect(200, 30, 14, 48, 3, hex(0x8a5a34));
             p.rrect(2, 18, 226, 18, 6, hex(0xb47a44));
         }});
    add({"images/s2/qvabi_ukana.png", 240, 60, 1, "scene2/qvabi_ukana", [](Pen& p, int) {
             p.ellipse(474, 244, 120, 14, shade(copper, 0.9));
             p.ellipse(474, 244, 108, 9, hex(0x3a2414));
         }});
    add({"images/s2/qvabi_wina.png", 276, 140, 1, "scene2/qvabi_wina", [](Pen& p, int) { potFront(p); }});
    add({"images/s2/cecxli.png", 387, 195, 3, "scene2/cecxli", flames});
    add({"images/s2/kuprevi.png", 170, 150, 1, "", [](Pen& p, int) {
             RootLook r;
             r.c = {85, 80};
             r.pivot = r.c;
             r.rx = 72;
             r.ry = 64;
             r.leaves = 0;
             r.tail = false;
             r.face = true;
             r.eyesClosed = true;
             r.mouth = 0;
             drawTurnip(p, r);
         }});
    // The two inner leaves stand up steeply, so that swaying they keep off the text card's corner.
    const Pt tips[] = {{-80, -30}, {-14, -60}, {14, -60}, {80, -30}, {5, -74}};
    const int sizes[][2] = {{90, 60}, {60, 100}, {60, 100}, {90, 60}, {40, 110}};
    for (int n = 1; n <= 5; ++n) {
        add({"images/s2/qochori" + std::to_string(n) + ".png", sizes[n - 1][0], sizes[n - 1][1], 1,
             "scene2/qochori" + std::to_string(n), [n, tips](Pen& p, int) {
                 // Leaf n grows from its pivot on the crown, in the root's container coordinates.
                 const Pt pivots[] = {{-10, 8}, {-4, 6}, {4, 6}, {10, 8}, {0, 6}};
                 Pt b = pivots[n - 1], t = tips[n - 1];
                 drawLeafUpTo(p, b, {b.x + t.x, b.y + t.y}, n == 1 || n == 4 ? 40 : 30);
             }});
    }
    add({"images/s2/kalati.png", 150, 114, 1, "", [](Pen& p, int) {
             p.move(0, 14);  // room for the handle
             for (int i = 0; i < 5; ++i)
                 p.circle(24.0 + i * 24, 34.0 - (i % 2) * 6, 13, i % 2 ? hex(0xe8443a) : hex(0xf2c230));
             p.blob({{4, 38}, {146, 38}, {132, 96}, {18, 96}}, hex(0xc8944a), 0.4);
             for (int i = 0; i < 4; ++i)
                 p.stroke({{10.0 + i * 2, 52.0 + i * 12}, {140.0 - i * 2, 52.0 + i * 12}}, 2, hex(0x9a6a2a),
                          false);
             p.stroke({{20, 40}, {75, -10}, {130, 40}}, 5, hex(0x9a6a2a));
         }});
}

}  // namespace art
