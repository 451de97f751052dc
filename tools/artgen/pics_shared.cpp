// The page buttons and the steam puff, shared by every page.
#include <cmath>

#include "art.h"

namespace art {

namespace {

// One outline serves both ways: d mirrors each x about the button's middle at 32. Forward, the
// tail is at 20 and the tip at 49; backward they are at 44 and 15. The highlight isn't mirrored,
// so the light falls from the same side on both buttons.
void arrowButton(Pen& p, bool forward) {
    p.line = 3.5;
    p.circle(32, 32, 28, hex(0x7cc242));
    p.dot(26, 22, 10, hex(0xffffff, 0.35));
    double d = forward ? 1 : -1;
    p.poly({{32 - 12 * d, 22},
            {32 + 2 * d, 22},
            {32 + 2 * d, 13},
            {32 + 17 * d, 32},
            {32 + 2 * d, 51},
            {32 + 2 * d, 42},
            {32 - 12 * d, 42}},
           hex(0xffffff));
}

}  // namespace

void addSharedArt() {
    add({"images/next.png", 64, 64, 1, "", [](Pen& p, int) { arrowButton(p, true); }});
    add({"images/previous.png", 64, 64, 1, "", [](Pen& p, int) { arrowButton(p, false); }});
    add({"images/smoke.png", 128, 128, 1, "", [](Pen& p, int) {
             // A soft puff: a few overlapping round glows, white with falling alpha.
             cairo_t* cr = p.cr;
             // Centre and radius of each glow. They all stay between 20 and 110, clear of the
             // picture's edges at 0 and 128, so no glow is cut off straight.
             const double puffs[][3] = {{64, 64, 44}, {48, 56, 28}, {80, 54, 30}, {60, 80, 30}, {82, 78, 24}};
             for (const auto& f : puffs) {
                 cairo_pattern_t* g = cairo_pattern_create_radial(f[0], f[1], 0, f[0], f[1], f[2]);
                 cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
                 cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.25);
                 // The alpha reaches 0 exactly at the arc's radius, so the filled circle shows no
                 // rim.
                 cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
                 cairo_set_source(cr, g);
                 cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
                 cairo_fill(cr);
                 // The context holds its own reference to its source, so the pattern can be let go
                 // here on each round.
                 cairo_pattern_destroy(g);
             }
         }});
}

}  // namespace art
