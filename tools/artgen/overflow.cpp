#include "overflow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace art {

namespace {
constexpr int kLook = 300;          // how far round the frame the drawing is looked for
constexpr int kSlack = 2;           // antialiasing and half an outline may spill this far
constexpr unsigned char kInk = 64;  // fainter pixels are not drawing
}  // namespace

Overflow overflow(const Picture& p, int frame, double ox, double oy) {
    int w = p.w + 2 * kLook, h = p.h + 2 * kLook;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, kLook - ox, kLook - oy);
    Pen pen(cr);
    p.draw(pen, frame);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel;  // ARGB32 is one native 32-bit word, alpha on top
            std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
            if ((pixel >> 24) > kInk) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    cairo_surface_destroy(s);
    Overflow o;
    if (x1 < 0) return o;
    auto past = [](int by) { return by > kSlack ? by : 0; };
    o.left = past(kLook - x0);
    o.top = past(kLook - y0);
    o.right = past(x1 + 1 - kLook - p.w);
    o.bottom = past(y1 + 1 - kLook - p.h);
    return o;
}

std::string describe(const Overflow& o) {
    std::string text;
    auto side = [&text](int by, const char* edge) {
        if (!by) return;
        if (!text.empty()) text += ", ";
        text += std::to_string(by) + " px past its " + edge + " edge";
    };
    side(o.left, "left");
    side(o.top, "top");
    side(o.right, "right");
    side(o.bottom, "bottom");
    return "drawn " + text;
}

}  // namespace art
