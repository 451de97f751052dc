/*
 * Paints root vegetables and their leaves through a Pen over Cairo. Both roots are built from back
 * to front: drawLeaf runs before the body is painted, so the body covers the leaves' feet, and the
 * face goes on last. drawTurnip moves the origin to the body's centre and measures from there,
 * while drawLittleRoot works in fractions of w and h.
 */
#include <cmath>

#include "art.h"

namespace art {

namespace {
Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

// Starts the leaf a distance of width * 0.2 in from base: with width 50 and the tip 100 away, `in`
// is 0.1 and the leaf begins 10 along. Base and tip must not coincide, as their distance is the
// divisor.
void drawLeafUpTo(Pen& p, Pt base, Pt tip, double width) {
    double in = width * 0.2 / std::hypot(tip.x - base.x, tip.y - base.y);  // about the stem's width
    drawLeaf(p, {base.x + (tip.x - base.x) * in, base.y + (tip.y - base.y) * in}, tip, width);
}

void drawLeaf(Pen& p, Pt base, Pt tip, double width) {
    Pt start = lerp(base, tip, 0.28);
    p.limb({base, start}, width * 0.18, ink::leafDark);
    double dx = tip.x - start.x, dy = tip.y - start.y, len = std::hypot(dx, dy);
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    std::vector<Pt> blade{start};
    // With the 0.8 on even steps the bulges are 0.59, 0.76, 0.95 and 0.47 of the half width, so
    // the blade is broadest past its middle.
    for (int i = 1; i <= 4; ++i) {  // lobed edge, like a turnip's leaf
        double t = i / 5.0, bulge = std::sin(M_PI * t) * (i % 2 ? 1.0 : 0.8);
        Pt m = lerp(start, tip, t);
        blade.push_back({m.x + nx * bulge, m.y + ny * bulge});
    }
    blade.push_back(tip);
    for (int i = 4; i >= 1; --i) {
        double t = i / 5.0, bulge = std::sin(M_PI * t) * (i % 2 ? 1.0 : 0.8);
        Pt m = lerp(start, tip, t);
        blade.push_back({m.x - nx * bulge, m.y - ny * bulge});
    }
    p.blob(blade, ink::leaf, 0.9);
    p.stroke({start, lerp(start, tip, 0.9)}, 2, ink::leafDark, false);
}

void drawTurnip(Pen& p, const RootLook& r) {
    cairo_t* cr = p.cr;
    p.save();
    // Leaves the origin at the body's centre, swung about the pivot by the tilt; untilted, it
    // lands on r.c.
    p.move(r.pivot.x, r.pivot.y);
    p.turn(r.tilt);
    p.move(r.c.x - r.pivot.x, r.c.y - r.pivot.y);
    if (r.leaves > 0) {
        Pt crown{0, -r.ry * 0.92};
        p.save();
        p.move(crown.x, crown.y);
        p.turn(r.leafLean);
        double L = r.ry * 1.1 * r.leaves;
        drawLeaf(p, {0, 0}, {-L * 0.75, -L * 0.55}, L * 0.45);
        drawLeaf(p, {0, 0}, {L * 0.8, -L * 0.5}, L * 0.45);
        drawLeaf(p, {0, 0}, {-L * 0.25, -L}, L * 0.5);
        drawLeaf(p, {0, 0}, {L * 0.3, -L * 0.95}, L * 0.5);
        p.restore();
    }
    if (r.tail) p.limb({{0, r.ry * 0.8}, {6, r.ry * 1.15}, {-2, r.ry * 1.4}}, 5, ink::rootBody);
    std::vector<Pt> body{
        {0, -r.ry},      {r.rx * 0.75, -r.ry * 0.75}, {r.rx, 0},  {r.rx * 0.7, r.ry * 0.65},
        {0, r.ry * 1.0}, {-r.rx * 0.7, r.ry * 0.65},  {-r.rx, 0}, {-r.rx * 0.75, -r.ry * 0.75}};
    p.smoothPath(body, true);
    setColor(cr, ink::rootBody);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Drops the outline that both preserve calls kept, so that the shapes clipped to the body
    // start from an empty path.
    cairo_new_path(cr);
    // The top colour's lower edge, as a share of ry from the centre: at crownLine 0 and ry 100 it
    // runs from -15 at the left corner through 5 to -10 at the right.
    const double line = r.crownLine * r.ry;
    p.fillOnly({{-r.rx * 1.2, -r.ry * 1.2},
                {r.rx * 1.2, -r.ry * 1.2},
                {r.rx * 1.2, line - r.ry * 0.1},
                {0, line + r.ry * 0.05},
                {-r.rx * 1.2, line - r.ry * 0.15}},
               ink::rootTop);
    p.dot(-r.rx * 0.45, (-0.55 + 0.5 * r.crownLine) * r.ry, r.rx * 0.16, hex(0xffffff, 0.25));
    for (int i = 0; i < 4; ++i) {  // faint rings of a root's skin
        double y = r.ry * (0.25 + 0.15 * i);
        p.stroke({{-r.rx * 0.5, y}, {0, y + 6}, {r.rx * 0.5, y}}, 1.5, hex(0xc9b27a, 0.6));
    }
    cairo_restore(cr);
    // Traced again once the clip is lifted, because the clip would cut off the outer half of the
    // line.
    p.smoothPath(body, true);
    setColor(cr, shade(ink::rootTop, 0.45));
    cairo_set_line_width(cr, p.line + 0.5);
    cairo_stroke(cr);
    if (r.face) {
        // Undoes the tilt about the body's centre, so the face stays level while the body leans.
        if (r.uprightFace) p.turn(-r.tilt);
        double ey = r.ry * 0.1;
        for (double ex : {-r.rx * 0.3, r.rx * 0.3}) {
            if (r.eyesClosed) {
                p.stroke({{ex - 14, ey + 2}, {ex, ey - 8}, {ex + 14, ey + 2}}, 4, ink::pupil);
            } else {
                p.ellipse(ex, ey, 17, 19, ink::white);
                p.dot(ex + 3, ey + 3, 8, ink::pupil);
                p.dot(ex + 5, ey, 2.5, ink::white);
            }
            p.dot(ex * 1.45, ey + 30, 12, ink::cheek);
        }
        double my = ey + 40;
        if (r.mouth > 0.05) {
            p.blob({{-30 * (0.6 + 0.4 * r.mouth), my - 4},
                    {30 * (0.6 + 0.4 * r.mouth), my - 4},
                    {0, my + 30 * r.mouth}},
                   hex(0x9a2a3a));
            p.ellipse(0, my + 16 * r.mouth, 10, 5 * r.mouth, hex(0xf06a7c));
        } else {
            p.stroke({{-24, my - 6}, {0, my + 8}, {24, my - 6}}, 4, hex(0x7a2a2a));
        }
    }
    p.restore();
}

void drawLittleRoot(Pen& p, int n, double w, double h, double hop) {
    const Color bodies[] = {hex(0xf28c28), hex(0xef5a7a), hex(0x9b2d6a), hex(0xf4e3b0)};
    // n counts from 1: 1 to 4 take the colours in order, 5 starts again, and 0 would index before
    // the array.
    Color body = bodies[(n - 1) % 4];
    double cx = w / 2, top = h * 0.42 - hop;
    for (int i = -1; i <= 1; ++i) drawLeaf(p, {cx, top}, {cx + i * w * 0.32, top - h * 0.38}, w * 0.22);
    bool carrot = (n - 1) % 4 == 0;
    if (carrot)
        p.blob({{cx - w * 0.28, top},
                {cx + w * 0.28, top},
                {cx + w * 0.08, h * 0.95 - hop},
                {cx - w * 0.04, h * 0.95 - hop}},
               body);
    else
        p.blob({{cx, top - 2},
                {cx + w * 0.32, top + h * 0.16},
                {cx + w * 0.2, top + h * 0.38},
                {cx, h * 0.96 - hop},
                {cx - w * 0.2, top + h * 0.38},
                {cx - w * 0.32, top + h * 0.16}},
               body);
    p.dot(cx - w * 0.1, top + h * 0.12, 2, ink::pupil);
    p.dot(cx + w * 0.1, top + h * 0.12, 2, ink::pupil);
    p.stroke({{cx - 4, top + h * 0.2}, {cx, top + h * 0.23}, {cx + 4, top + h * 0.2}}, 1.5, ink::pupil);
}

}  // namespace art
