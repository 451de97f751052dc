#include "engine/soft_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {
// Where each channel's byte lies in a pixel; no alpha: -1.
struct Layout {
    int r = -1, g = -1, b = -1, a = -1;
};

bool layoutOf(Uint32 format, Layout& l) {
    // Four bytes a pixel: an X window's own pixels, with no alpha, count 24 bits in four bytes.
    if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4) return false;
    int bpp = 0;
    Uint32 rm = 0, gm = 0, bm = 0, am = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am)) return false;
    auto shift = [](Uint32 m) {
        for (int s = 0; s < 32; s += 8)
            if (m == 0xffu << s) return s;
        return -1;
    };
    l = {shift(rm), shift(gm), shift(bm), am ? shift(am) : -1};
    return l.r >= 0 && l.g >= 0 && l.b >= 0 && (am == 0 || l.a >= 0);
}

constexpr Uint32 kLanes = 0x00ff00ffu;  // two channels, each with a byte of room above

// X / 255, rounded, for X up to 255 * 255.
inline Uint32 div255(Uint32 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source S over D at opacity A (S's own alpha byte ignored), two channels at a time.
inline Uint32 over(Uint32 s, Uint32 d, Uint32 a, Uint32 alphaMask) {
    s |= alphaMask;  // what lands in the alpha byte: a + d's alpha * (1 - a)
    const Uint32 ia = 255 - a;
    Uint32 rb = (s & kLanes) * a + (d & kLanes) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    Uint32 ga = ((s >> 8) & kLanes) * a + ((d >> 8) & kLanes) * ia + 0x00800080u;
    ga = (ga + ((ga >> 8) & kLanes)) & ~kLanes;
    return rb | ga;
}

// Each channel of S (its alpha byte set to 255 first) times A / 255: colour premultiplied by A,
// and A in the alpha byte.
inline Uint32 times(Uint32 s, Uint32 a) {
    Uint32 rb = (s & kLanes) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    Uint32 ga = ((s >> 8) & kLanes) * a + 0x00800080u;
    ga = (ga + ((ga >> 8) & kLanes)) & ~kLanes;
    return rb | ga;
}

// From A toward B by F / 256 in each channel.
inline Uint32 toward(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
    const Uint32 ga = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) & ~kLanes;
    return rb | ga;
}

// A + B in each channel, at most 255.
inline Uint32 sum(Uint32 a, Uint32 b) {
    auto lanes = [](Uint32 x, Uint32 y) {
        Uint32 s = (x & kLanes) + (y & kLanes);
        const Uint32 carry = s & 0x01000100u;
        return (s | (carry - (carry >> 8))) & kLanes;
    };
    return lanes(a, b) | lanes(a >> 8, b >> 8) << 8;
}

constexpr int kFrac = 32;
constexpr std::int64_t kOne = std::int64_t{1} << kFrac;
}  // namespace

bool softCopyable(Uint32 from, Uint32 to) {
    Layout f, t;
    return layoutOf(from, f) && layoutOf(to, t) && f.a >= 0 && f.r == t.r && f.g == t.g && f.b == t.b;
}

void softCopy(const Pixels32& from, const Pixels32& to, const SoftCopy& c, const SDL_Rect& clip) {
    Layout lay, toLay;
    if (!layoutOf(from.format, lay) || !layoutOf(to.format, toLay) || lay.a < 0) return;
    if (c.src.w <= 0 || c.src.h <= 0 || !(c.dst.w > 0) || !(c.dst.h > 0) || c.colour.a == 0) return;
    if (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > from.w || c.src.y + c.src.h > from.h) return;
    const double turn = c.angle * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
    const double hw = c.dst.w / 2.0, hh = c.dst.h / 2.0;
    const double mx = c.dst.x + hw, my = c.dst.y + hh;
    const double ex = std::abs(cs) * hw + std::abs(sn) * hh, ey = std::abs(sn) * hw + std::abs(cs) * hh;
    // The turned box's pixels; every pixel's sampling point counts from its corner, not the clip's.
    const int x0 = static_cast<int>(std::floor(mx - ex)), y0 = static_cast<int>(std::floor(my - ey));
    const int x1 = static_cast<int>(std::ceil(mx + ex)), y1 = static_cast<int>(std::ceil(my + ey));
    const int cx0 = std::max({x0, clip.x, 0}), cy0 = std::max({y0, clip.y, 0});
    const int cx1 = std::min({x1, clip.x + clip.w, to.w}), cy1 = std::min({y1, clip.y + clip.h, to.h});
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const double kx = c.src.w / static_cast<double>(c.dst.w), ky = c.src.h / static_cast<double>(c.dst.h);
    const double side = c.mirrored ? -1 : 1;
    // The picture's own coordinates at the middle of pixel (x0, y0), and their steps along a row and down.
    const double dx = x0 + 0.5 - mx, dy = y0 + 0.5 - my;
    const double lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
    auto fixed = [](double v) {
        return static_cast<std::int64_t>(std::llround(v * static_cast<double>(kOne)));
    };
    const std::int64_t u00 = fixed((hw + side * lx) * kx), v00 = fixed((ly + hh) * ky);
    const std::int64_t dux = fixed(side * cs * kx), dvx = fixed(-sn * ky);
    const std::int64_t duy = fixed(side * sn * kx), dvy = fixed(cs * ky);
    const std::uint64_t uEnd = static_cast<std::uint64_t>(c.src.w) << kFrac,
                        vEnd = static_cast<std::uint64_t>(c.src.h) << kFrac;
    const Uint32 alphaMask = 0xffu << lay.a;
    const Uint32 modA = c.colour.a;
    const bool white = c.colour.r == 255 && c.colour.g == 255 && c.colour.b == 255;
    // Only mirrored, each pixel falls on one of the picture's.
    const bool smooth = c.smooth && !(c.angle == 0 && c.dst.w == static_cast<float>(c.src.w) &&
                                      c.dst.h == static_cast<float>(c.src.h));
    Uint32 mod[4] = {};  // by byte
    mod[lay.r / 8] = c.colour.r, mod[lay.g / 8] = c.colour.g, mod[lay.b / 8] = c.colour.b,
                mod[lay.a / 8] = 255;
    auto texel = [&](int u, int v) {
        return reinterpret_cast<const Uint32*>(from.pixels + static_cast<std::ptrdiff_t>(c.src.y + v) *
                                                                 from.pitch)[c.src.x + u];
    };
    // Where along a row F (from F0 by DF a pixel) lies within [0, END).
    auto within = [](std::int64_t f0, std::int64_t df, std::uint64_t end, double& lo, double& hi) {
        if (df == 0) {
            if (f0 < 0 || static_cast<std::uint64_t>(f0) >= end) lo = 1, hi = 0;
            return;
        }
        const double a = static_cast<double>(-f0) / static_cast<double>(df),
                     b = (static_cast<double>(end) - static_cast<double>(f0)) / static_cast<double>(df);
        lo = std::max(lo, std::min(a, b)), hi = std::min(hi, std::max(a, b));
    };
    for (int y = cy0; y < cy1; ++y) {
        const std::int64_t ur = u00 + (y - y0) * duy + (cx0 - x0) * dux;
        const std::int64_t vr = v00 + (y - y0) * dvy + (cx0 - x0) * dvx;
        double lo = 0, hi = cx1 - cx0;
        within(ur, dux, uEnd, lo, hi);
        within(vr, dvx, vEnd, lo, hi);
        if (!(lo < hi)) continue;
        // A pixel either side of the span found in floating point; the test below is exact.
        const int from_ = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int to_ = std::min(cx1 - cx0, static_cast<int>(std::ceil(hi)) + 1);
        Uint32* out = reinterpret_cast<Uint32*>(to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch) + cx0;
        std::int64_t u = ur + from_ * dux, v = vr + from_ * dvx;
        for (int i = from_; i < to_; ++i, u += dux, v += dvx) {
            if (static_cast<std::uint64_t>(u) >= uEnd || static_cast<std::uint64_t>(v) >= vEnd) continue;
            if (!smooth) {
                const Uint32 s = texel(static_cast<int>(u >> kFrac), static_cast<int>(v >> kFrac));
                const Uint32 a = div255(((s >> lay.a) & 0xffu) * modA);
                if (a == 0) continue;
                if (white) {
                    out[i] = over(s, out[i], a, alphaMask);
                    continue;
                }
                Uint32 d = out[i], result = 0;
                for (int k = 0; k < 4; ++k) {
                    const Uint32 sc = k == lay.a / 8 ? 255 : div255(((s >> (8 * k)) & 0xffu) * mod[k]);
                    result |= div255(sc * a + ((d >> (8 * k)) & 0xffu) * (255 - a)) << (8 * k);
                }
                out[i] = result;
                continue;
            }
            if (white) {
                // Between the four pixels round the point, on colour premultiplied by its alpha.
                const std::int64_t su = u - kOne / 2, sv = v - kOne / 2;
                const int iu = static_cast<int>(su >> kFrac), iv = static_cast<int>(sv >> kFrac);
                const Uint32 fx = static_cast<Uint32>(su >> (kFrac - 8)) & 0xffu,
                             fy = static_cast<Uint32>(sv >> (kFrac - 8)) & 0xffu;
                const int ua = std::max(iu, 0), ub = std::min(iu + 1, c.src.w - 1);
                const int va = std::max(iv, 0), vb = std::min(iv + 1, c.src.h - 1);
                Uint32 t[4] = {texel(ua, va), texel(ub, va), texel(ua, vb), texel(ub, vb)};
                // Inside a flat opaque patch, as most of a drawn figure is, the pixel itself.
                if (modA == 255 && t[0] == t[1] && t[0] == t[2] && t[0] == t[3] &&
                    (t[0] & alphaMask) == alphaMask) {
                    out[i] = t[0];
                    continue;
                }
                Uint32 alphas = 0;
                for (Uint32& p : t) {
                    const Uint32 ta = (p >> lay.a) & 0xffu;
                    alphas |= ta;
                    if (ta != 255) p = times(p | alphaMask, ta);
                }
                if (alphas == 0) continue;
                Uint32 p = toward(toward(t[0], t[1], fx), toward(t[2], t[3], fx), fy);
                if (modA != 255) p = times(p, modA);  // the alpha byte too: it is 255 where kept
                const Uint32 a = (p >> lay.a) & 0xffu;
                if (a == 0) continue;
                if (a == 255) {
                    out[i] = p;
                    continue;
                }
                const Uint32 d = out[i];
                // Premultiplied over: the source plus what of the destination shows through.
                const Uint32 under = times(d, 255 - a);
                const Uint32 da = toLay.a >= 0 ? (d >> toLay.a) & 0xffu : 0;
                out[i] = (sum(p, under) & ~alphaMask) | ((a + div255(da * (255 - a))) << lay.a);
                continue;
            }
            // Between the four pixels round the point, on colour premultiplied by its alpha.
            const std::int64_t su = u - kOne / 2, sv = v - kOne / 2;
            const int iu = static_cast<int>(su >> kFrac), iv = static_cast<int>(sv >> kFrac);
            const Uint32 fx = static_cast<Uint32>(su >> (kFrac - 8)) & 0xffu,
                         fy = static_cast<Uint32>(sv >> (kFrac - 8)) & 0xffu;
            const int ua = std::clamp(iu, 0, c.src.w - 1), ub = std::clamp(iu + 1, 0, c.src.w - 1);
            const int va = std::clamp(iv, 0, c.src.h - 1), vb = std::clamp(iv + 1, 0, c.src.h - 1);
            const Uint32 t[4] = {texel(ua, va), texel(ub, va), texel(ua, vb), texel(ub, vb)};
            const Uint32 w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
            Uint32 sum[4] = {};
            for (int n = 0; n < 4; ++n) {
                const Uint32 ta = (t[n] >> lay.a) & 0xffu;
                if (ta == 0) continue;
                for (int k = 0; k < 4; ++k) {
                    const Uint32 ch = (t[n] >> (8 * k)) & 0xffu;
                    sum[k] += (k == lay.a / 8 ? ch : div255(ch * ta)) * w[n];
                }
            }
            Uint32 p[4];
            for (int k = 0; k < 4; ++k) p[k] = (sum[k] + (1u << 15)) >> 16;
            const Uint32 a = div255(p[lay.a / 8] * modA);
            if (a == 0) continue;
            const Uint32 d = out[i];
            Uint32 result = 0;
            for (int k = 0; k < 4; ++k) {
                const Uint32 sc = k == lay.a / 8 ? a : div255(div255(p[k] * mod[k]) * modA);
                result |= std::min<Uint32>(255, sc + div255(((d >> (8 * k)) & 0xffu) * (255 - a))) << (8 * k);
            }
            out[i] = result;
        }
    }
}

}  // namespace eng
