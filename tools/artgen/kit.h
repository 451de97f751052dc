#pragma once
// Small drawing kit over cairo: filled shapes outlined in a darker shade of their own colour.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};
Color hex(unsigned rgb, double a = 1);
Color mix(Color a, Color b, double t);
Color shade(Color c, double f);  // f < 1 darker, f > 1 lighter

struct Pt {
    double x = 0, y = 0;
};

// Wraps one cairo context; every shape is filled and outlined unless said otherwise.
class Pen {
  public:
    explicit Pen(cairo_t* cr) : cr(cr) {}
    cairo_t* cr;
    double line = 2.5;  // outline width in pixels

    void save() { cairo_save(cr); }
    void restore() { cairo_restore(cr); }
    void move(double x, double y) { cairo_translate(cr, x, y); }
    void turn(double degrees);
    void scale(double sx, double sy) { cairo_scale(cr, sx, sy); }

    void ellipse(double cx, double cy, double rx, double ry, Color fill);
    void circle(double cx, double cy, double r, Color fill) { ellipse(cx, cy, r, r, fill); }
    // A smooth closed outline through the points.
    void blob(const std::vector<Pt>& pts, Color fill, double tension = 1);
    void poly(const std::vector<Pt>& pts, Color fill);
    void rrect(double x, double y, double w, double h, double r, Color fill);
    // A thick outlined stroke with round ends, for limbs, tails and stems.
    void limb(const std::vector<Pt>& pts, double width, Color fill);
    // A plain stroke without outline.
    void stroke(const std::vector<Pt>& pts, double width, Color c, bool smooth = true);
    void dot(double cx, double cy, double r, Color c);  // filled, no outline
    void fillOnly(const std::vector<Pt>& pts, Color c, bool smooth = true);

    // Fills the current path and outlines it in a darker shade of the fill.
    void finish(Color fill);
    void smoothPath(const std::vector<Pt>& pts, bool closed, double tension = 1);
};

void setColor(cairo_t* cr, Color c);

// A picture or a sprite sheet the book loads, and how to draw it.
struct Picture {
    std::string path;   // relative to the assets directory, e.g. "images/s1/babu_t.png"
    int w = 0, h = 0;   // size of the picture, or of one frame of a sheet
    int frames = 1;     // frames of a sheet, one row left to right
    std::string place;  // "scene1/babu_t": draw in the page coordinates of that object
    std::function<void(Pen&, int frame)> draw;  // frame counts from 0
};

void add(Picture p);
const std::vector<Picture>& pictures();

}  // namespace art
