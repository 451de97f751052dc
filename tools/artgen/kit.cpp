/*
 * Turns points and colours into cairo paths and paints them. The ellipse, blob, poly and rrect
 * shapes each leave a current path for Pen::finish, which fills it and strokes the darker outline,
 * while dot, fillOnly and stroke paint without one. Smooth outlines and strokes get their curve
 * from smoothPath. The code also keeps the process-wide list of pictures, which add fills and
 * pictures hands back in the order they were added.
 */
#include "kit.h"

#include <cmath>

namespace art {

Color hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 the factor scales the channels towards black; above 1, f - 1 is the share of the way to
// white, so 1.25 takes a channel of 0.4 to 0.55.
Color shade(Color c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    double t = f - 1;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Pen::turn(double degrees) { cairo_rotate(cr, degrees * M_PI / 180.0); }

void Pen::finish(Color fill) {
    setColor(cr, fill);
    // Preserve keeps the path alive for the stroke below. That stroke is centred on the edge, so
    // half of its width lies outside the shape.
    cairo_fill_preserve(cr);
    Color ink = shade(fill, 0.45);
    ink.a = fill.a < 1 ? fill.a : 1;
    setColor(cr, ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Pen::ellipse(double cx, double cy, double rx, double ry, Color fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale cannot be inverted and would put the cairo context into an error state, hence
    // the floor.
    cairo_scale(cr, rx > 0.01 ? rx : 0.01, ry > 0.01 ? ry : 0.01);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before finish leaves the path stretched but strokes the outline with an even
    // width.
    cairo_restore(cr);
    finish(fill);
}

void Pen::smoothPath(const std::vector<Pt>& p, bool closed, double tension) {
    cairo_new_path(cr);
    size_t n = p.size();
    if (n < 2) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    size_t segments = closed ? n : n - 1;
    // Neighbours beyond the ends: a closed path wraps round (with five points, -1 gives 4), an
    // open one repeats its end point.
    auto at = [&](long i) -> const Pt& {
        if (closed)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                         static_cast<long>(n))];
        if (i < 0) return p[0];
        if (i >= static_cast<long>(n)) return p[n - 1];
        return p[static_cast<size_t>(i)];
    };
    for (size_t s = 0; s < segments; ++s) {
        long i = static_cast<long>(s);
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        // Each handle is a sixth of the span between a point's two neighbours, so neighbours 60
        // apart give a handle of 10. The curve passes through the points themselves, and a tension
        // of 0 makes straight lines.
        double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void Pen::blob(const std::vector<Pt>& pts, Color fill, double tension) {
    smoothPath(pts, true, tension);
    finish(fill);
}

void Pen::poly(const std::vector<Pt>& pts, Color fill) {
    cairo_new_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    finish(fill);
}

void Pen::rrect(double x, double y, double w, double h, double r, Color fill) {
    cairo_new_path(cr);
    // Cairo joins the four corner arcs with straight sides. The radius must not exceed half the
    // shorter side, or the corners overlap.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    finish(fill);
}

void Pen::stroke(const std::vector<Pt>& pts, double width, Color c, bool smooth) {
    if (smooth) {
        smoothPath(pts, false);
    } else {
        cairo_new_path(cr);
        for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    }
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Pen::limb(const std::vector<Pt>& pts, double width, Color fill) {
    stroke(pts, width + 2 * line, shade(fill, 0.45));
    stroke(pts, width, fill);
}

void Pen::dot(double cx, double cy, double r, Color c) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
}

void Pen::fillOnly(const std::vector<Pt>& pts, Color c, bool smooth) {
    if (smooth) {
        smoothPath(pts, true);
    } else {
        cairo_new_path(cr);
        for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
    }
    setColor(cr, c);
    cairo_fill(cr);
}

namespace {
std::vector<Picture>& registry() {
    static std::vector<Picture> all;
    return all;
}
}  // namespace

// Adding may move the whole list in memory, so pointers to its pictures hold only once the last
// one is in.
void add(Picture p) { registry().push_back(std::move(p)); }
const std::vector<Picture>& pictures() { return registry(); }

}  // namespace art
