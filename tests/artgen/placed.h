#pragma once
// Built pictures placed on a page as its layout places them, read pixel by pixel in page units.
#include <cairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "shell/layout.h"

namespace placed {

// One frame of a built picture, placed on the page as the layout (or a walk's end) places it.
struct Placed {
    std::shared_ptr<cairo_surface_t> s;
    int frameX = 0, w = 0, h = 0;
    double x = 0, y = 0, ax = .5, ay = .5, sx = 1, sy = 1, turn = 0;

    // The premultiplied ARGB pixel under the page point, 0 outside the picture.
    unsigned pixel(double px, double py) const {
        const double c = std::cos(-turn), sn = std::sin(-turn);
        const double dx = px - x, dy = py - y;
        const double lx = (dx * c - dy * sn) / sx + ax * w, ly = (dx * sn + dy * c) / sy + ay * h;
        const int ix = static_cast<int>(std::floor(lx)), iy = static_cast<int>(std::floor(ly));
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) return 0;
        const unsigned char* row =
            cairo_image_surface_get_data(s.get()) + iy * cairo_image_surface_get_stride(s.get());
        return reinterpret_cast<const unsigned*>(row)[frameX + ix];
    }
    // Whether the page point is covered by the picture (alpha over one half).
    bool opaque(double px, double py) const { return (pixel(px, py) >> 24) > 128; }
    // The page rectangle the picture can cover, in whole units.
    void bounds(int* x0, int* y0, int* x1, int* y1) const {
        const double r = std::hypot(w * std::fabs(sx), h * std::fabs(sy));
        *x0 = static_cast<int>(x - r), *y0 = static_cast<int>(y - r);
        *x1 = static_cast<int>(x + r), *y1 = static_cast<int>(y + r);
    }
};

inline const kuprevi::Layout& pageLayout(const std::string& page) {
    static std::map<std::string, kuprevi::Layout> pages;
    auto it = pages.find(page);
    if (it == pages.end()) {
        std::string error;
        auto l = kuprevi::Layout::load(std::string(KUPREVI_SOURCE_DIR) + "/assets/layout/" + page + ".json",
                                       &error);
        if (!l) throw std::runtime_error(error);
        it = pages.emplace(page, std::move(*l)).first;
    }
    return it->second;
}

struct Pose {
    const char* name;
    int frame = 1;
    std::optional<std::pair<double, double>> at;  // where the tale moves it, when not its layout place
};

inline std::optional<Placed> place(const Pose& pose, const std::string& page = "scene1") {
    const kuprevi::Placement* p = pageLayout(page).find(pose.name);
    if (!p) return std::nullopt;
    const std::string file = std::string(KUPREVI_BUILD_DIR) + "/" + (p->sheet.empty() ? p->file : p->sheet);
    Placed out;
    out.s.reset(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(out.s.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_surface_flush(out.s.get());
    out.w = p->sheet.empty() ? cairo_image_surface_get_width(out.s.get()) : p->frameW;
    out.h = p->sheet.empty() ? cairo_image_surface_get_height(out.s.get()) : p->frameH;
    out.frameX = (pose.frame - 1) * out.w;
    out.x = pose.at ? pose.at->first : p->x;
    out.y = pose.at ? pose.at->second : p->y;
    out.ax = p->ax, out.ay = p->ay, out.sx = p->sx, out.sy = p->sy;
    out.turn = p->rotation * M_PI / 180;
    return out;
}

}  // namespace placed
