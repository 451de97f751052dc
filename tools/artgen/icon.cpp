// The book's icon: the giant root's laughing face on a round patch of sky, in the sizes desktops
// look for, and as a vector picture for any other size.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace art {

namespace {
constexpr double kCanvas = 256;  // the large icon is drawn at this size and scaled to each
constexpr int kSmallest = 32;    // up to this size the icon is drawn for its own pixels

// The round patch of sky in a square of SIZE, with soil from SOIL down; the large icon outlines it.
void skyPatch(Pen& p, double size, double soil, bool outlined) {
    const Color sky = hex(0x9fd8f0);
    const double c = size / 2;
    if (outlined)
        p.circle(c, c, c * 124 / 128, sky);
    else
        p.dot(c, c, c, sky);
    p.save();
    cairo_arc(p.cr, c, c, outlined ? c * 122 / 128 : c, 0, 2 * M_PI);
    cairo_clip(p.cr);
    p.fillOnly({{0, soil}, {size, soil}, {size, size}, {0, size}}, ink::soil, false);
    p.restore();
}

void drawIcon(Pen& p, double size) {
    p.scale(size / kCanvas, size / kCanvas);
    p.line = 2.5 * std::max(1.0, 64.0 / size);
    skyPatch(p, kCanvas, 184, true);
    drawTurnip(
        p, {.c = {128, 154}, .rx = 92, .ry = 84, .face = true, .mouth = 0.8, .tail = false, .leaves = 0.8});
}

// At a few pixels the face is what must read: the root fills the square, its eyes and mouth are
// solid dots a pixel or two wide on the pale half, and no fine outline or highlight blurs them.
void drawSmallIcon(Pen& p, double size) {
    const double u = size / 16;  // one pixel of the 16-pixel icon
    p.scale(u, u);
    skyPatch(p, 16, 13, false);
    p.line = 1 / u;
    for (double tip : {-3.5, 0.0, 3.5})
        p.fillOnly({{8 - 1.2, 4.5}, {8 + tip - 1.1, 0.6}, {8 + tip + 1.1, 0.6}, {8 + 1.2, 4.5}},
                   ink::leafDark, false);
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, 8, 9.3);
    cairo_scale(cr, 6.8, 5.9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, ink::rootBody);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    p.fillOnly({{0, 0}, {16, 0}, {16, 8.4}, {0, 8.4}}, ink::rootTop, false);
    cairo_restore(cr);
    const Color face = hex(0x2b1d14);
    p.dot(5.4, 10.2, 1.25, face);
    p.dot(10.6, 10.2, 1.25, face);
    cairo_new_path(cr);
    cairo_move_to(cr, 5.6, 12.0);
    cairo_line_to(cr, 10.4, 12.0);
    cairo_curve_to(cr, 10.0, 14.6, 6.0, 14.6, 5.6, 12.0);
    setColor(cr, hex(0x9a2a3a));
    cairo_fill(cr);
}
}  // namespace

std::string iconFile(int size) { return "icons/kuprevi-" + std::to_string(size) + ".png"; }
std::string scalableIconFile() { return "icons/kuprevi.svg"; }

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

void addIcon() {
    for (int size : iconSizes())
        add({iconFile(size), size, size, 1, "", [size](Pen& p, int) {
                 if (size <= kSmallest)
                     drawSmallIcon(p, size);
                 else
                     drawIcon(p, size);
             }});
    add({scalableIconFile(), static_cast<int>(kCanvas), static_cast<int>(kCanvas), 1, "",
         [](Pen& p, int) { drawIcon(p, kCanvas); }});
}

}  // namespace art
