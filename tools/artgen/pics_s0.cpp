// The title page: the meadow, the hens, the walking insects, the laughing root and the controls.
#include <cmath>

#include "art.h"

namespace art {

namespace {

const Pt kRootCentre{522, 402};

// The still root and the laughing one both use this look, so they have the same shape. It has no
// leaves of its own, because leaf() draws the four of them separately.
RootLook titleRoot() {
    RootLook r;
    r.c = kRootCentre;
    r.pivot = r.c;
    r.rx = 128;
    r.ry = 112;
    r.leaves = 0;
    r.tail = false;
    return r;
}

// Draws the chosen layers of the root's face in page units, centred on x = 525. The still face is
// split over three pictures that ask for one layer each; the laughing root asks for all of them at
// once. laugh runs from 0, a calm smile, to 1.
void titleFace(Pen& p, bool eyes, bool pupils, bool mouth, double laugh, Pt look) {
    for (double ex : {-30.0, 30.0}) {
        double x = 525 + ex, y = 430;
        // A strong laugh squeezes each eye into an arc, which replaces the white and the pupil
        // together.
        if (eyes && laugh > 0.3) {
            p.stroke({{x - 16, y + 4}, {x, y - 10}, {x + 16, y + 4}}, 5, ink::pupil);
        } else {
            if (eyes) p.ellipse(x, y, 24, 24, ink::white);
            if (pupils) {
                p.dot(x + look.x, 433 + look.y, 10, ink::pupil);
                p.dot(x + look.x + 3, 429 + look.y, 3, ink::white);
            }
        }
        // The cheeks belong to the eye layer and stay in a laugh, 26 outside each eye: at x 469
        // and 581.
        if (eyes) p.dot(x * 1.0 + (ex < 0 ? -26 : 26), 462, 13, ink::cheek);
    }
    if (!mouth) return;
    if (laugh > 0.05) {
        // The upper lip stays at 464 and only the lower point drops: to 492 at a laugh of 0.7 and
        // to 504 at 1. The tongue moves down and grows with it.
        p.blob({{497, 464}, {553, 464}, {525, 464 + 40 * laugh}}, hex(0x9a2a3a));
        p.ellipse(525, 464 + 24 * laugh, 12, 6 * laugh, hex(0xf06a7c));
    } else {
        p.stroke({{500, 468}, {525, 482}, {550, 468}}, 5, hex(0x7a2a2a));
        p.rrect(518, 474, 12, 9, 2, ink::white);
    }
}

// The four leaves, each drawn from its pivot on the crown.
Pt leafTip(int n) {
    // Offsets from the pivot to the tip for leaves 1 to 4, from left to right; n has to be in that
    // range. Negative y points up, so only the last leaf hangs below its pivot.
    const Pt tips[] = {{-140, -8}, {-104, -150}, {104, -150}, {140, 50}};
    return tips[n - 1];
}

void leaf(Pen& p, int n, Pt pivot, double sway) {
    Pt t = leafTip(n);
    double a = sway * M_PI / 180;
    // Turns the tip about the pivot by sway degrees, clockwise on the page when positive. Leaf 1
    // at a sway of 6 moves its offset from {-140, -8} to about {-138.4, -22.6}, so the left leaf
    // rises.
    Pt tip{pivot.x + t.x * std::cos(a) - t.y * std::sin(a), pivot.y + t.x * std::sin(a) + t.y * std::cos(a)};
    drawLeafUpTo(p, pivot, tip, n == 1 || n == 4 ? 58 : 66);
}

// Legs and bodies are separate pictures, each drawn from its own top left corner. The bodies have
// their heads at the left, and the legs slant that way too.
void insects() {
    add({"images/s0/mceri_fexebi1.png", 50, 12, 1, "", [](Pen& p, int) {
             for (int i = 0; i < 3; ++i)
                 p.stroke({{10.0 + i * 14, 1}, {6.0 + i * 14, 10}}, 2.5, hex(0x2b1d14), false);
         }});
    add({"images/s0/mceri_fexebi2.png", 60, 18, 1, "", [](Pen& p, int) {
             for (int i = 0; i < 3; ++i)
                 p.stroke({{12.0 + i * 16, 1}, {6.0 + i * 16, 10}, {2.0 + i * 16, 16}}, 3, hex(0x3a2a10),
                          false);
         }});
    add({"images/s0/mceri_fexebi3.png", 70, 20, 1, "", [](Pen& p, int) {
             for (int i = 0; i < 3; ++i)
                 p.stroke({{14.0 + i * 18, 1}, {8.0 + i * 18, 12}, {4.0 + i * 18, 19}}, 2.5, hex(0x5a2a14),
                          false);
         }});
    add({"images/s0/chiamaia.png", 60, 34, 1, "", [](Pen& p, int) {  // a ladybird
             p.circle(12, 20, 9, hex(0x2b1d14));
             p.ellipse(34, 18, 22, 15, hex(0xe8342a));
             // The line between the wing cases goes over the body, and the spots are set in pairs
             // on both sides of it.
             p.stroke({{34, 3}, {34, 33}}, 2, hex(0x2b1d14), false);
             for (Pt d : {Pt{26, 12}, Pt{42, 12}, Pt{24, 24}, Pt{44, 24}})
                 p.dot(d.x, d.y, 3.5, hex(0x2b1d14));
             p.dot(9, 18, 2, ink::white);
         }});
    add({"images/s0/zoliani.png", 70, 56, 1, "", [](Pen& p, int) {  // a striped beetle
             p.circle(14, 34, 10, hex(0x3a2a10));
             p.ellipse(40, 30, 26, 20, hex(0xf2c230));
             for (int i = 0; i < 4; ++i)
                 p.stroke({{26.0 + i * 9, 13}, {26.0 + i * 9, 47}}, 3, hex(0x3a2a10), false);
             p.stroke({{8, 28}, {0, 16}}, 1.5, hex(0x3a2a10), false);
             p.dot(10, 31, 2.2, ink::white);
         }});
    for (int n = 1; n <= 2; ++n) {
        // n is captured by value, since the picture keeps this function and it can run after the
        // loop has moved on.
        add({"images/s0/chia" + std::to_string(n) + ".png", 80, 50, 1, "", [n](Pen& p, int) {  // ants
                 Color c = n == 1 ? hex(0x6b2e1e) : hex(0x2b2b33);
                 p.circle(14, 22, 10, c);
                 p.ellipse(34, 28, 9, 8, c);
                 p.ellipse(58, 30, 16, 12, c);
                 p.stroke({{10, 13}, {4, 2}}, 1.5, c, false);
                 p.stroke({{16, 13}, {18, 2}}, 1.5, c, false);
                 p.dot(10, 20, 2.5, ink::white);
             }});
    }
    add({"images/s0/tavtavi.png", 30, 50, 1, "", [](Pen& p, int) {
             p.stroke({{15, 50}, {15, 20}}, 2, hex(0xb88a2a), false);
             // Five pairs of grains down the stalk, the right one of each pair 2 lower than the
             // left; they cover the stalk's upper end.
             for (int i = 0; i < 5; ++i) {
                 p.ellipse(11, 6.0 + i * 6, 4, 6, hex(0xf2c94c));
                 p.ellipse(19, 8.0 + i * 6, 4, 6, hex(0xf2c94c));
             }
         }});
    add({"images/s0/kveli.png", 36, 28, 1, "", [](Pen& p, int) {
             p.poly({{3, 24}, {33, 24}, {33, 10}, {8, 4}}, hex(0xffd65a));
             p.dot(14, 16, 3, hex(0xe6b43a));
             p.dot(25, 18, 2.5, hex(0xe6b43a));
         }});
    add({"images/s0/bali.png", 30, 36, 1, "", [](Pen& p, int) {
             // The stalk comes first, so the fruit covers its foot.
             p.stroke({{15, 16}, {18, 2}}, 2, hex(0x3f8a2c));
             p.ellipse(22, 5, 6, 3, ink::leaf);
             p.circle(14, 24, 10, hex(0xc8102e));
             p.dot(10, 20, 3, hex(0xffffff, 0.6));
         }});
}

void root() {
    add({"images/s0/kuprevi.png", 300, 260, 1, "scene0/kuprevi",
         [](Pen& p, int) { drawTurnip(p, titleRoot()); }});
    // The calm face in three layers: whites with cheeks, pupils, and mouth. A laugh of 0 in each
    // keeps them matching.
    add({"images/s0/kuprevi_tvalebi1.png", 142, 76, 1, "scene0/kuprevi_tvalebi1",
         [](Pen& p, int) { titleFace(p, true, false, false, 0, {}); }});
    add({"images/s0/kuprevi_gugebi.png", 84, 30, 1, "scene0/kuprevi_gugebi",
         [](Pen& p, int) { titleFace(p, false, true, false, 0, {}); }});
    add({"images/s0/kuprevi_piri.png", 70, 34, 1, "scene0/kuprevi_piri",
         [](Pen& p, int) { titleFace(p, false, false, true, 0, {}); }});
    // Where the leaves grow from the crown, in page units, for leaves 1 to 4. The lists count from
    // 0, hence n - 1 in their use.
    const Pt pivots[] = {{506, 300}, {514, 298}, {526, 298}, {534, 302}};
    // The outer leaves lie wide and low, the inner two stand upright, and the picture sizes
    // follow.
    const int sizes[][2] = {{150, 70}, {120, 160}, {120, 160}, {150, 70}};
    for (int n = 1; n <= 4; ++n) {
        add({"images/s0/qochori" + std::to_string(n) + ".png", sizes[n - 1][0], sizes[n - 1][1], 1,
             "scene0/qochori" + std::to_string(n),
             [n, pivots](Pen& p, int) { leaf(p, n, pivots[n - 1], 0); }});
    }
    // The laughing root is laid over the still one at 1.242 times its size: drawn in page units, shrunk.
    add({"images/s0/kuprevi2.png", 512, 369, 4, "", [pivots](Pen& p, int f) {
             // These three steps put page point (520, 356) at the middle of the 512 by 369
             // picture. Everything else shrinks towards it: (520, 420) lies 64 below, so it lands
             // 64 / 1.242, about 51.5, below the middle.
             p.move(256, 184.5);
             p.scale(1 / 1.242, 1 / 1.242);
             p.move(-520, -356);
             const double shake[] = {0, -3, 3, 0};
             // Moving there, turning and moving back rocks the whole root about (520, 420), low in
             // its body, instead of about the page's corner.
             p.move(520, 420);
             p.turn(shake[f]);
             p.move(-520, -420);
             // The same root as the still one: leaves over the crown, as they lie over it on the page.
             drawTurnip(p, titleRoot());
             // The first frame has the calm face, so the laugh starts from the look of the still
             // root. The second is a half laugh and the last two a full one, the fourth without a
             // tilt.
             titleFace(p, true, true, true, f == 0 ? 0 : (f == 1 ? 0.7 : 1.0), {});
             // The leaves sway by twice the shake on top of the root's own turn, so they swing
             // further than the body.
             for (int n = 1; n <= 4; ++n) leaf(p, n, pivots[n - 1], shake[f] * 2);
         }});
}

// The meadow behind everyone, in page units, running on past both sides for a wider screen.
void meadowView(Pen& p) {
    // The sky reaches 8 units past the side margins, from -kEdgeWidth - 8 to 1032 + kEdgeWidth,
    // and down from -96 to 672.
    drawSkyBetween(p, -96, 672, hex(0x5fb8ec), hex(0xe4f6fc), -kEdgeWidth - 8, -96,
                   1024 + 2 * kEdgeWidth + 16, 768);
    drawSun(p, 880, 60, 30);
    drawCloud(p, 170, 40, 0.8);
    drawCloud(p, 760, 130, 0.6);
    drawHills(p, 1024, 300, 90, hex(0xa6d98a), 13, 700, kEdgeWidth);
    drawTree(p, 950, 330, 0.9);
    drawTree(p, 80, 250, 0.6);
    drawHills(p, 1024, 380, 40, hex(0x8fcf6a), 2, 700, kEdgeWidth);
    // The seed starts afresh in every call. The background and its edge pictures both run this
    // function, and so they scatter the flowers alike.
    unsigned seed = 9;
    for (int i = 0; i < 20; ++i)
        drawFlower(p, 1024 * chance(seed), 360 + 60 * chance(seed), 0.6, hex(0xffffff));
    // The flowers beyond the page's sides come after the twenty on it, so adding or removing some
    // here leaves those where they are.
    for (double x : {-100.0, -40.0, 1060.0, 1120.0})
        drawFlower(p, x, 370 + 40 * chance(seed), 0.6, hex(0xffffff));
    drawSoil(p, {{-kEdgeWidth - 10, 440}, {1034 + kEdgeWidth, 440}}, 672, hex(0x7cc25a), 1);
}

// The soil in front of the root, the darker furrow below it, and at each side of a wider screen a
// bush that the insects walk into and out of, where they wrap round.
void groundView(Pen& p, bool front, bool furrow) {
    // The page keeps the front soil and the furrow in two pictures, while the edge pictures ask
    // for both in one call.
    if (front) {
        // Its near edge stays a few units short of the page, where the layer in front takes over.
        for (double side : {-1.0, 1.0}) {
            // Circles of radius 40 are centred at least 40 outside this line, so none crosses it:
            // the nearest on the left has its centre at -44 and ends at -4.
            const double edge = side < 0 ? -4 : 1028;
            for (const auto& b :
                 {Pt{40, 420}, Pt{40, 380}, Pt{44, 350}, Pt{90, 330}, Pt{100, 400}, Pt{140, 360}})
                p.circle(edge + side * b.x, b.y, 40, ink::leafDark);
            for (const auto& b : {Pt{52, 344}, Pt{98, 322}, Pt{70, 392}})
                p.dot(edge + side * b.x, b.y, 12, ink::leaf);
        }
        // The line of the soil dips from 436 to 494 near x = 520. The root's lowest point is at
        // 402 + 112 = 514, so about 20 units of it fall below the line.
        drawSoil(p,
                 {{-10 - kEdgeWidth, 440},
                  {-10, 440},
                  {200, 436},
                  {360, 452},
                  {430, 488},
                  {520, 494},
                  {610, 488},
                  {680, 452},
                  {840, 436},
                  {1034, 440},
                  {1034 + kEdgeWidth, 440}},
                 700, ink::soil, 5);
    }
    if (!furrow) return;
    // The furrow is drawn into a group of its own, so that clearing its foot leaves the bushes and
    // the front soil already on the page untouched.
    cairo_push_group(p.cr);
    drawSoil(
        p,
        {{-10 - kEdgeWidth, 522}, {-10, 522}, {300, 512}, {700, 516}, {1034, 522}, {1034 + kEdgeWidth, 522}},
        660, ink::soilDark, 6);
    // Its foot waves above the picture's edge, which a taller screen would see as a ruled line.
    cairo_save(p.cr);
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(p.cr, -10 - kEdgeWidth, 700);
    // Two waves of heights 6 and 3 keep the foot between 618 and 636, above the furrow's base at
    // 660. They depend on the page's x alone, so the page picture and the edge pictures cut the
    // same line.
    for (int x = -10 - static_cast<int>(kEdgeWidth); x <= 1034 + static_cast<int>(kEdgeWidth); x += 8)
        cairo_line_to(p.cr, x, 627 + 6 * std::sin(x * 0.021) + 3 * std::sin(x * 0.073 + 1));
    cairo_line_to(p.cr, 1034 + kEdgeWidth, 700);
    cairo_close_path(p.cr);
    cairo_fill(p.cr);
    cairo_restore(p.cr);
    cairo_pop_group_to_source(p.cr);
    cairo_paint(p.cr);
}

void meadow() {
    add({"images/s0/background.png", 1024, 768, 1, "scene0/background", [](Pen& p, int) { meadowView(p); }});
    // The same function paints the page and its sides, so the scenery runs on across the joins.
    addEdges("s0", "scene0", "background", 768, meadowView);
    // The brown hen faces right, the white one left: each pecks forward, the way the tale turns it.
    for (int n = 1; n <= 2; ++n) {
        Color c = n == 1 ? hex(0xc9722e) : hex(0xf4f0e8);
        add({"images/s0/qatami" + std::to_string(n) + ".png", 90, 70, 1, "", [c, n](Pen& p, int) {
                 // Turns x into 90 - x, which mirrors the brown hen within its picture 90 wide.
                 if (n == 1) p.move(90, 0), p.scale(-1, 1);
                 drawHen(p, 46, 60, 1, c, false, true);
             }});
        add({"images/s0/qatami" + std::to_string(n) + "_fexi.png", 40, 30, 1, "",
             [c](Pen& p, int) { drawHen(p, 20, 4, 1, c, true, false); }});
    }
    // The grass bands and the seedlings are wider than the page, for the sides of a wider screen.
    const int wide = 1024 + 2 * static_cast<int>(kEdgeWidth);
    add({"images/s0/balaxi1.png", wide, 210, 1, "",
         [wide](Pen& p, int) { drawGrass(p, 0, wide, 210, 150, 31, hex(0x5aa63a), 0.7, 14); }});
    add({"images/s0/balaxi2.png", wide, 90, 1, "", [wide](Pen& p, int) {
             // Clumps along the bottom, so a taller screen sees the band end in the soil, not in a line.
             drawGrass(p, 0, wide, 90, 70, 41, hex(0x4f9a32), 0.9, 14);
             unsigned seed = 7;
             for (int i = 0; i < 15; ++i)
                 drawFlower(p, wide * chance(seed), 40 + 20 * chance(seed), 0.9, hex(0xf7d33c));
         }});
    add({"images/s0/ground.png", 1024, 300, 1, "scene0/ground",
         [](Pen& p, int) { groundView(p, true, false); }});
    add({"images/s0/ground2.png", 1024, 130, 1, "scene0/ground2",
         [](Pen& p, int) { groundView(p, false, true); }});
    // Soil and furrow go together here, unlike the two pictures for the page above.
    addEdges("s0", "scene0", "ground", 446, [](Pen& p) { groundView(p, true, true); });
    add({"images/s0/nergebi.png", wide, 60, 1, "", [wide](Pen& p, int) {
             unsigned seed = 12;
             double x = 30;
             while (x < wide - 30) {
                 x += 90 + 40 * chance(seed);
                 // Each seedling is two leaves from one foot on the picture's bottom edge,
                 // spreading 18 to the left and 16 to the right.
                 drawLeaf(p, {x, 60}, {x - 18, 22}, 16);
                 drawLeaf(p, {x, 60}, {x + 16, 18}, 16);
             }
         }});
    add({"images/s0/satauri_balaxi.png", 600, 40, 1, "", [](Pen& p, int) {
             drawGrass(p, 20, 580, 40, 26, 51, hex(0x5aa63a), 0.8);
             // Six flowers 96 apart, from x = 60 to 540, yellow and pink by turns.
             for (int i = 0; i < 6; ++i)
                 drawFlower(p, 60.0 + i * 96, 20, 0.7, i % 2 ? hex(0xf45b8c) : hex(0xf7d33c));
         }});
}

void controls() {
    add({"images/s0/info.png", 40, 40, 1, "", [](Pen& p, int) {
             p.line = 2;
             p.circle(20, 20, 17, hex(0x2f7fd1));
             p.dot(20, 11, 3, ink::white);
             p.rrect(17, 16, 6, 15, 2, ink::white);
         }});
    add({"images/s0/xma.png", 40, 40, 1, "", [](Pen& p, int) {  // a loudspeaker
             p.line = 2;
             p.circle(20, 20, 18, hex(0xf59a23));
             p.poly({{9, 16}, {15, 16}, {22, 9}, {22, 31}, {15, 24}, {9, 24}}, ink::white);
             p.stroke({{26, 15}, {29, 20}, {26, 25}}, 2.2, ink::white);
             p.stroke({{29, 11}, {34, 20}, {29, 29}}, 2.2, ink::white);
         }});
    add({"images/s0/redline.png", 80, 80, 1, "", [](Pen& p, int) {
             // The darker stroke goes first and is 4 wider, so 2 of it show on each side of the
             // red as a border.
             p.stroke({{12, 12}, {68, 68}}, 12, hex(0x8a1010), false);
             p.stroke({{12, 12}, {68, 68}}, 8, hex(0xe8342a), false);
         }});
    add({"images/s0/teqsti.png", 73, 62, 1, "", [](Pen& p, int) {  // an open book
             p.line = 2;
             p.rrect(4, 6, 65, 50, 10, hex(0x3e9b4f));
             p.blob({{10, 14}, {34, 12}, {36, 50}, {10, 48}}, ink::white, 0.3);
             p.blob({{38, 12}, {63, 14}, {63, 48}, {38, 50}}, ink::white, 0.3);
             // Four lines of text on each page, 7 apart, from y = 20 to 41.
             for (int i = 0; i < 4; ++i) {
                 p.stroke({{14, 20.0 + i * 7}, {31, 20.0 + i * 7}}, 2, hex(0x8a8a8a), false);
                 p.stroke({{42, 20.0 + i * 7}, {59, 20.0 + i * 7}}, 2, hex(0x8a8a8a), false);
             }
         }});
    add({"images/s0/facebook.png", 50, 50, 1, "", [](Pen& p, int) {
             p.rrect(3, 3, 44, 44, 9, hex(0x3b5998));
             p.stroke({{30, 12}, {26, 12}, {23, 16}, {23, 44}}, 6, ink::white);
             p.stroke({{17, 25}, {32, 25}}, 5, ink::white, false);
         }});
}

}  // namespace

void addTitleArt() {
    meadow();
    insects();
    root();
    controls();
}

}  // namespace art
