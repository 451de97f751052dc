// The book's icon: the giant root's laughing face on a round patch of sky, in the sizes desktops
// look for.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace art {

namespace {
constexpr double kCanvas = 256;  // the icon is drawn at this size and scaled to each

void drawIcon(Pen& p, int size) {
    p.scale(size / kCanvas, size / kCanvas);
    // Thin outlines vanish in the small sizes, so they grow as the icon shrinks.
    p.line = 2.5 * std::max(1.0, 64.0 / size);
    p.circle(128, 128, 124, hex(0x9fd8f0));
    p.save();
    cairo_arc(p.cr, 128, 128, 122, 0, 2 * M_PI);
    cairo_clip(p.cr);
    p.fillOnly({{0, 184}, {256, 184}, {256, 256}, {0, 256}}, ink::soil, false);
    p.restore();
    drawTurnip(
        p, {.c = {128, 154}, .rx = 92, .ry = 84, .face = true, .mouth = 0.8, .tail = false, .leaves = 0.8});
}
}  // namespace

std::string iconFile(int size) { return "icons/kuprevi-" + std::to_string(size) + ".png"; }

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

void addIcon() {
    for (int size : iconSizes())
        add({iconFile(size), size, size, 1, "", [size](Pen& p, int) { drawIcon(p, size); }});
}

}  // namespace art
