/*
 * Draws the pieces of a country scene, from sky and hills to plants, buildings and poultry, each
 * painted back to front so that later shapes cover earlier ones. Hills, grass and soil get their
 * irregularity from chance(), stepping a seed they hold by value, so the caller's own seed does
 * not move. addEdges alone paints nothing itself: it passes a drawing function on to add().
 */
#include <cmath>

#include "art.h"

namespace art {

// Steps the caller's seed and returns a number from 0 up to but not including 1. The unsigned
// arithmetic wraps, and the lowest 8 bits, the least random of such a generator, are dropped: seed
// 0 becomes 1013904223, and 3960563 / 16777216 gives about 0.236. Each call uses up a step, so
// adding or reordering calls changes the numbers that later ones get.
double chance(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
}

void drawSkyGradient(Pen& p, double w, double h, Color top, Color bottom) {
    drawSkyBetween(p, 0, h, top, bottom, 0, 0, w, h);
}

// The gradient's span is set apart from the rectangle filled, so neighbouring pieces given the
// same span and colours match where they meet. With a span of 0 to 600, a rectangle from 300 to
// 700 starts at the halfway colour and keeps the bottom one over its last 100.
void drawSkyBetween(Pen& p, double yTop, double yBottom, Color top, Color bottom, double x, double y,
                    double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, yTop, 0, yBottom);  // padded beyond both ends
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(p.cr, g);
    cairo_rectangle(p.cr, x, y, w, h);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
}

void drawSun(Pen& p, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        p.stroke({{x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25},
                  {x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6}},
                 6, hex(0xffd23f), false);
    }
    p.circle(x, y, r, hex(0xffe066));
    p.dot(x - r * 0.35, y + r * 0.1, 2.5, hex(0x9a6a1a));
    p.dot(x + r * 0.35, y + r * 0.1, 2.5, hex(0x9a6a1a));
    p.stroke({{x - r * 0.3, y + r * 0.4}, {x, y + r * 0.55}, {x + r * 0.3, y + r * 0.4}}, 2.5, hex(0x9a6a1a));
}

void drawCloud(Pen& p, double cx, double cy, double s) {
    const double puffs[][3] = {{-60, 10, 26}, {-28, -8, 34}, {12, -16, 38},
                               {50, 0, 30},   {72, 14, 20},  {0, 14, 30}};
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    for (const auto& f : puffs) {
        // Without a new sub-path, cairo_arc would add a line from the last puff to this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + f[0] * s, cy + f[1] * s, f[2] * s, 0, 2 * M_PI);
    }
    setColor(cr, hex(0xb8d8ec));
    // The doubled line is stroked first, and the white fill then covers its inner half and the
    // arcs inside the cloud, which leaves an outline p.line wide round the whole.
    cairo_set_line_width(cr, p.line * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    p.dot(cx - 20 * s, cy + 2 * s, 22 * s, hex(0xf4fbff));
}

void drawHills(Pen& p, double w, double y, double height, Color c, unsigned seed, double bottom,
               double reach) {
    // Tops past both ends come from a seed of their own, so the hills between the ends keep their shape.
    unsigned far = seed * 7919u + 17u;
    std::vector<Pt> before;
    // Tops go in at the front to keep the points running left to right. A reach of 200 adds -160
    // and -280 here and, with w 800, 920 and 1040 on the right.
    for (int k = 0; 120.0 * k < reach; ++k)
        before.insert(before.begin(), {-160.0 - 120.0 * k, y - height * chance(far)});
    std::vector<Pt> pts{{before.empty() ? -40 : before.front().x, bottom}};
    pts.insert(pts.end(), before.begin(), before.end());
    int i = 0;
    for (; i * 120 <= w + 80; ++i) pts.push_back({-40.0 + i * 120, y - height * chance(seed)});
    // `far` carries on from the left side, so a reach that changes the number of tops there also
    // changes the heights here.
    for (; reach > 0 && -40.0 + (i - 1) * 120 < w + 40 + reach; ++i)
        pts.push_back({-40.0 + i * 120, y - height * chance(far)});
    pts.push_back({reach > 0 ? pts.back().x : w + 40, bottom});
    p.smoothPath(pts, true, 1);
    p.finish(c);
}

void drawTree(Pen& p, double x, double y, double s) {
    p.limb({{x, y}, {x + 4 * s, y - 70 * s}}, 22 * s, hex(0x8a5a34));
    const double blobs[][3] = {{0, -110, 52}, {-40, -80, 38}, {42, -84, 40}, {-10, -150, 40}, {30, -130, 34}};
    for (const auto& b : blobs) p.circle(x + b[0] * s, y + b[1] * s, b[2] * s, hex(0x58a83c));
    // A second pass, so that no later circle hides a highlight.
    for (const auto& b : blobs)
        p.dot(x + b[0] * s - b[2] * s * 0.3, y + b[1] * s - b[2] * s * 0.3, b[2] * s * 0.35, hex(0x7cc25a));
    p.dot(x - 30 * s, y - 100 * s, 6 * s, hex(0xe8443a));
    p.dot(x + 28 * s, y - 120 * s, 6 * s, hex(0xe8443a));
    p.dot(x + 5 * s, y - 80 * s, 6 * s, hex(0xe8443a));
}

void drawHouse(Pen& p, double x, double y, double s) {
    p.rrect(x - 70 * s, y - 100 * s, 140 * s, 100 * s, 4, hex(0xf2e2c2));
    p.poly({{x - 88 * s, y - 96 * s}, {x, y - 170 * s}, {x + 88 * s, y - 96 * s}}, hex(0xd35b3a));
    p.rrect(x - 48 * s, y - 76 * s, 34 * s, 32 * s, 3, hex(0x9fd8f5));
    p.stroke({{x - 31 * s, y - 76 * s}, {x - 31 * s, y - 44 * s}}, 3, hex(0xffffff), false);
    p.rrect(x + 12 * s, y - 64 * s, 32 * s, 64 * s, 4, hex(0x9a6234));
    p.dot(x + 38 * s, y - 32 * s, 3 * s, hex(0xffd23f));
    p.rrect(x + 40 * s, y - 180 * s, 20 * s, 50 * s, 2, hex(0xb5533a));
}

void drawFence(Pen& p, double x0, double x1, double y, double h) {
    p.rrect(x0, y - h * 0.75, x1 - x0, 9, 3, hex(0xc9955a));
    p.rrect(x0, y - h * 0.35, x1 - x0, 9, 3, hex(0xc9955a));
    // Pickets stand 44 apart from x0 + 10: between 0 and 100 they are at 10, 54 and 98, and the
    // last, 9 wide to each side, reaches past x1.
    for (int i = 0; x0 + 10 + i * 44 < x1; ++i) {
        double x = x0 + 10 + i * 44;
        p.poly({{x - 9, y}, {x - 9, y - h}, {x, y - h - 10}, {x + 9, y - h}, {x + 9, y}}, hex(0xddb07a));
    }
}

void drawGrass(Pen& p, double x0, double x1, double y, double h, unsigned seed, Color c, double density,
               double ragged) {
    // Blades stand 7 / density apart: 700 across at density 2 gives 200 blades, 3.5 apart. A
    // density of 0 gives no blades, so the division in the loop is not reached.
    int blades = static_cast<int>((x1 - x0) * density / 7);
    for (int i = 0; i < blades; ++i) {
        double x = x0 + i * 7 / density;
        double tall = h * (0.5 + 0.5 * chance(seed));
        double lean = (chance(seed) - 0.5) * 14;
        Color blade = mix(c, shade(c, 0.75), chance(seed));
        // Clumps: the feet rise between them, the same for every layer of a band.
        const double clump = std::abs(std::sin(x * 0.043) * std::sin(x * 0.011 + 1.3));
        // The tip is measured from the foot, so a raised blade keeps its height; ragged 20 and
        // clump 0.25 lift it by 15.
        const double foot = y - ragged * (1 - clump);
        p.fillOnly({{x - 4, foot}, {x + lean, foot - tall}, {x + 4, foot}}, blade, false);
    }
}

// Hands add() two pictures that differ only in the number ending their file and member names; draw
// is not told which of them it paints. The lambda holds its own copy of draw, so it stays valid
// after this function returns.
void addEdges(const std::string& dir, const std::string& page, const std::string& layer, int h,
              std::function<void(Pen&)> draw, double overlap) {
    for (int n = 1; n <= 2; ++n) {
        const std::string name = layer + "_kide" + std::to_string(n);
        std::string file = "images/";
        file.append(dir).append("/").append(name).append(".png");
        std::string member = page;
        member.append("/").append(name);
        add({file, static_cast<int>(kEdgeWidth + overlap), h, 1, member, [draw](Pen& p, int) { draw(p); }});
    }
}

void drawContactShadow(Pen& p, double x, double y, double rx, double ry) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Stretches a circle of radius 1 and its gradient together into the ellipse: with rx 100 and
    // ry 20 the 0.38 stop lies 60 out sideways and 12 up and down. Neither radius may be 0, since
    // Cairo rejects a matrix that cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0.16, 0.09, 0.04, 0.55);
    cairo_pattern_add_color_stop_rgba(soft, 0.6, 0.16, 0.09, 0.04, 0.38);
    cairo_pattern_add_color_stop_rgba(soft, 1, 0.16, 0.09, 0.04, 0);
    cairo_set_source(cr, soft);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
    cairo_restore(cr);
}

void drawFlower(Pen& p, double x, double y, double s, Color petals) {
    p.stroke({{x, y}, {x, y + 18 * s}}, 2.5 * s, ink::leafDark, false);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        p.circle(x + std::cos(a) * 6 * s, y + std::sin(a) * 6 * s, 4.5 * s, petals);
    }
    p.circle(x, y, 4 * s, hex(0xffd23f));
}

void drawSoil(Pen& p, const std::vector<Pt>& contour, double bottom, Color c, unsigned seed) {
    std::vector<Pt> pts = contour;
    // Bottom right comes before bottom left so that the outline closes in order, which needs a
    // contour that runs left to right and is not empty.
    pts.push_back({contour.back().x + 20, bottom + 20});
    pts.push_back({contour.front().x - 20, bottom + 20});
    p.smoothPath(pts, true, 0.8);
    cairo_save(p.cr);
    p.finish(c);
    // The path is built afresh for the clip, which trims the specks that fall outside the soil.
    p.smoothPath(pts, true, 0.8);
    cairo_clip(p.cr);
    for (int i = 0; i < 90; ++i) {
        double x = contour.front().x + (contour.back().x - contour.front().x) * chance(seed);
        double y = contour.front().y + (bottom - contour.front().y + 40) * chance(seed);
        p.dot(x, y, 2 + 4 * chance(seed), shade(c, 0.8 + 0.3 * chance(seed)));
    }
    cairo_restore(p.cr);
}

// y is where the legs start, with the feet 16 * s lower. The flags let legs and body be painted in
// separate calls, for instance with something between them; with both set nothing is drawn.
void drawHen(Pen& p, double x, double y, double s, Color body, bool legsOnly, bool bodyOnly) {
    if (!bodyOnly) {
        p.stroke({{x - 6 * s, y}, {x - 8 * s, y + 16 * s}}, 3 * s, hex(0xf0a020), false);
        p.stroke({{x + 8 * s, y}, {x + 8 * s, y + 16 * s}}, 3 * s, hex(0xf0a020), false);
        p.stroke({{x - 14 * s, y + 16 * s}, {x - 2 * s, y + 16 * s}}, 3 * s, hex(0xf0a020), false);
        p.stroke({{x + 2 * s, y + 16 * s}, {x + 14 * s, y + 16 * s}}, 3 * s, hex(0xf0a020), false);
    }
    if (legsOnly) return;
    p.blob({{x + 30 * s, y - 36 * s}, {x + 40 * s, y - 10 * s}, {x + 18 * s, y + 4 * s}},
           shade(body, 0.8));  // tail
    p.ellipse(x + 4 * s, y - 12 * s, 28 * s, 20 * s, body);
    p.blob({{x - 10 * s, y - 14 * s}, {x + 14 * s, y - 18 * s}, {x + 6 * s, y - 4 * s}},
           shade(body, 0.85));  // wing
    p.circle(x - 20 * s, y - 32 * s, 13 * s, body);
    p.blob({{x - 26 * s, y - 44 * s},
            {x - 22 * s, y - 52 * s},
            {x - 16 * s, y - 46 * s},
            {x - 12 * s, y - 50 * s},
            {x - 12 * s, y - 42 * s}},
           hex(0xe8342a));
    p.poly({{x - 32 * s, y - 34 * s}, {x - 42 * s, y - 30 * s}, {x - 32 * s, y - 27 * s}}, hex(0xf0a020));
    p.ellipse(x - 30 * s, y - 22 * s, 3.5 * s, 5 * s, hex(0xe8342a));
    p.dot(x - 24 * s, y - 35 * s, 2.4 * s, ink::pupil);
}

// Here y is the ground under the feet, unlike in drawHen: at s 1, a rooster at y 100 stands level
// with a hen at y 84.
void drawRooster(Pen& p, double x, double y, double s) {
    p.stroke({{x - 5 * s, y - 22 * s}, {x - 6 * s, y}}, 3.5 * s, hex(0xf0a020), false);
    p.stroke({{x + 7 * s, y - 22 * s}, {x + 8 * s, y}}, 3.5 * s, hex(0xf0a020), false);
    const Color tail[] = {hex(0x2b6e3a), hex(0x1f3f6e), hex(0x2b6e3a)};
    for (int i = 0; i < 3; ++i)
        p.blob({{x + 18 * s, y - 40 * s},
                {x + (36 + 6 * i) * s, y - (78 - 12 * i) * s},
                {x + (44 + 4 * i) * s, y - (50 - 10 * i) * s},
                {x + 26 * s, y - 28 * s}},
               tail[i]);
    p.ellipse(x + 6 * s, y - 40 * s, 26 * s, 20 * s, hex(0xd9782a));
    p.blob({{x - 6 * s, y - 44 * s}, {x + 18 * s, y - 48 * s}, {x + 10 * s, y - 32 * s}}, hex(0xb85a1e));
    p.blob({{x - 20 * s, y - 48 * s},
            {x - 6 * s, y - 52 * s},
            {x - 4 * s, y - 70 * s},
            {x - 18 * s, y - 74 * s}},
           hex(0xf0b23a));
    p.circle(x - 12 * s, y - 76 * s, 12 * s, hex(0xf0b23a));
    p.blob({{x - 22 * s, y - 86 * s},
            {x - 18 * s, y - 96 * s},
            {x - 11 * s, y - 89 * s},
            {x - 5 * s, y - 97 * s},
            {x - 1 * s, y - 86 * s}},
           hex(0xe8342a));
    p.poly({{x - 23 * s, y - 79 * s}, {x - 34 * s, y - 75 * s}, {x - 23 * s, y - 71 * s}}, hex(0xf0a020));
    p.ellipse(x - 21 * s, y - 64 * s, 4 * s, 6 * s, hex(0xe8342a));
    p.dot(x - 15 * s, y - 79 * s, 2.6 * s, ink::pupil);
}

}  // namespace art
