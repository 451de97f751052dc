// The story page's scenery: sky, clouds, the yard, the rooster, the soil and the little roots.
#include "art.h"

namespace art {

namespace {

constexpr double kEdge = kEdgeWidth + 12;  // a little past the sides' pictures, so nothing ends inside

// The sky, in page units, running on past both sides for a wider screen.
void sky(Pen& p) {
    drawSkyBetween(p, -96, 672, hex(0x6ec3ef), hex(0xdff3fb), -kEdge, -96, 1024 + 2 * kEdge, 768);
    drawSun(p, 930, 40, 34);
}

// The yard behind the tale: hills, the tree, the house, the fence, flowers and the furrowed field.
void yard(Pen& p) {
    drawHills(p, 1024, 250, 60, hex(0xa6d98a), 7, 700, kEdgeWidth);
    drawTree(p, 960, 262, 1.0);
    drawHouse(p, 60, 300, 1.0);
    drawHills(p, 1024, 300, 18, hex(0x8fcf6a), 3, 700, kEdgeWidth);
    drawFence(p, 330, 1024 + kEdge, 292, 58);
    unsigned seed = 5;
    for (int i = 0; i < 26; ++i) {
        double x = 1024 * chance(seed), y = 320 + 140 * chance(seed);
        drawFlower(p, x, y, 0.7, i % 3 ? hex(0xffffff) : hex(0xf7d33c));
    }
    for (double x : {-96.0, -36.0, 1064.0, 1118.0})
        drawFlower(p, x, 330 + 90 * chance(seed), 0.7, hex(0xffffff));
    drawSoil(p, {{-kEdge, 442}, {0, 440}, {300, 432}, {620, 440}, {1024, 430}, {1024 + kEdge, 428}}, 672,
             hex(0x9c6a3e), 11);
    for (int row = 0; row < 3; ++row)
        p.stroke({{-kEdge, 471.0 + row * 40},
                  {0, 470.0 + row * 40},
                  {1024, 466.0 + row * 40},
                  {1024 + kEdge, 465.5 + row * 40}},
                 3, hex(0x7e5230, 0.6));
}

// The raised soil at the right with the mouse's hole, behind the front bed.
void mound(Pen& p) {
    drawSoil(p, {{800, 600}, {850, 520}, {905, 486}, {1030, 480}, {1024 + kEdge, 478}}, 690,
             shade(ink::soil, 0.92), 8);
    p.ellipse(872, 562, 24, 13, hex(0x3a2414));  // the mouse's hole
    p.ellipse(872, 565, 18, 8, hex(0x1f130a));
}

// The front bed: its top edge hides the feet of the pullers, the little roots peek out of it.
void frontBed(Pen& p) {
    drawSoil(p,
             {{-kEdge, 500},
              {-10, 504},
              {125, 530},
              {276, 526},
              {432, 522},
              {584, 531},
              {697, 525},
              {804, 549},
              {911, 492},
              {1034, 488},
              {1024 + kEdge, 486}},
             690, ink::soil, 3);
    drawGrass(p, -kEdge, 1024 + kEdge, 506, 10, 9, hex(0x6db43f), 0.4);
    // The front grass band's picture stops short of both edges; its grass goes on to them here.
    for (const double x : {-8.0, 1009.0}) {
        drawGrass(p, x, x + 23, 594, 60, 21, hex(0x4f9a32), 0.8, 14);
        drawGrass(p, x, x + 23, 594, 34, 22, hex(0x6db43f), 1.2, 14);
    }
}

// The front grass band between X0 and X1, in the band's own picture units.
void frontGrass(Pen& p, double x0, double x1, unsigned seed) {
    drawGrass(p, x0, x1, 93, 60, 21, hex(0x4f9a32), 0.8, 14);
    drawGrass(p, x0, x1, 93, 34, 22, hex(0x6db43f), 1.2, 14);
    for (int i = 0; i < (x1 - x0) / 70; ++i)
        drawFlower(p, x0 + (x1 - x0) * chance(seed), 60 + 20 * chance(seed), 0.8, hex(0xf45b8c));
}

}  // namespace

void addStoryScenery() {
    add({"images/s1/ca.png", 1024, 768, 1, "scene1/ca", [](Pen& p, int) { sky(p); }});
    addEdges("s1", "scene1", "ca", 768, sky);
    // The cloud's width sets where it wraps round; it is drawn a little smaller to be whole in it.
    add({"images/s1/grubeli.png", 200, 120, 1, "", [](Pen& p, int) { drawCloud(p, 98, 64, 1.05); }});
    add({"images/s1/background.png", 1024, 768, 1, "scene1/background", [](Pen& p, int) { yard(p); }});
    addEdges("s1", "scene1", "background", 768, yard);
    add({"images/s1/mamali.png", 114, 104, 1, "", [](Pen& p, int) { drawRooster(p, 57, 100, 1.0); }});
    add({"images/s1/ground.png", 1024, 200, 1, "scene1/ground", [](Pen& p, int) { frontBed(p); }});
    add({"images/s1/ground2.png", 220, 200, 1, "scene1/ground2", [](Pen& p, int) { mound(p); }});
    addEdges("s1", "scene1", "ground", 200, [](Pen& p) {
        mound(p);
        frontBed(p);
    });
    add({"images/s1/ground3.png", 1014, 93, 1, "", [](Pen& p, int) {
             // The blades' feet rise and fall, so on a taller screen the band ends in clumps in the soil.
             drawGrass(p, 0, 1014, 93, 60, 21, hex(0x4f9a32), 0.8, 14);
             drawGrass(p, 0, 1014, 93, 34, 22, hex(0x6db43f), 1.2, 14);
             unsigned seed = 4;
             for (int i = 0; i < 14; ++i)
                 drawFlower(p, 1014 * chance(seed), 60 + 20 * chance(seed), 0.8, hex(0xf45b8c));
         }});
    // The band is 5 units short of each side of the page: its sides reach that much further under it.
    addEdges(
        "s1", "scene1", "ground3", 93,
        [](Pen& p) {
            p.move(5, 501.5);
            frontGrass(p, -kEdge - 5, 4, 31);
            frontGrass(p, 1010, 1024 + kEdge, 32);
        },
        9);
    for (int n = 1; n <= 7; ++n) {
        add({"images/s1/ta" + std::to_string(n) + ".png", 44, 64, 1, "",
             [n](Pen& p, int) { drawLittleRoot(p, n, 44, 64, 0); }});
    }
}

}  // namespace art
