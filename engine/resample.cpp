#include "engine/resample.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/display.h"

namespace eng {

namespace {

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Halves a premultiplied surface by averaging each 2 x 2 block, since bilinear filtering alone
// would skip pixels below half size.
SDL_Surface* halved(SDL_Surface* s) {
    const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const Uint32* a = row(s, std::min(2 * y, s->h - 1));
        const Uint32* b = row(s, std::min(2 * y + 1, s->h - 1));
        Uint32* o = row(out, y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, s->w - 1), x1 = std::min(2 * x + 1, s->w - 1);
            Uint32 p = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const Uint32 sum = ((a[x0] >> shift) & 255) + ((a[x1] >> shift) & 255) +
                                   ((b[x0] >> shift) & 255) + ((b[x1] >> shift) & 255);
                p |= ((sum + 2) / 4) << shift;
            }
            o[x] = p;
        }
    }
    return out;
}

void unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = p[x] >> 24;
            if (a == 0 || a == 255) continue;
            auto c = [&](int shift) {
                return std::min<Uint32>(255, (((p[x] >> shift) & 255) * 255 + a / 2) / a);
            };
            p[x] = (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
        }
    }
}

// A premultiplied ARGB copy of S, read in one pass where S has 32-bit pixels of its own.
SDL_Surface* premultiplied(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || f->palette) {
        // The drawing thread converts and copies the same picture, and SDL keeps a copy's state in
        // the surface itself: this thread reads the pixels through a surface of its own.
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, f->BitsPerPixel, s->pitch, f->format);
        if (!view) return nullptr;
        if (f->palette) SDL_SetSurfacePalette(view, f->palette);
        SDL_Surface* pre = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(view);
        if (pre)
            SDL_PremultiplyAlpha(pre->w, pre->h, pre->format->format, pre->pixels, pre->pitch,
                                 pre->format->format, pre->pixels, pre->pitch);
        return pre;
    }
    SDL_Surface* pre = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pre) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* in = row(s, y);
        Uint32* out = row(pre, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = in[x], a = f->Amask ? (p >> f->Ashift) & 255 : 255;
            // c * a / 255, rounded, without dividing.
            auto c = [&](int shift) {
                const Uint32 t = ((p >> shift) & 255) * a + 128;
                return (t + (t >> 8)) >> 8;
            };
            out[x] = (a << 24) | (c(f->Rshift) << 16) | (c(f->Gshift) << 8) | c(f->Bshift);
        }
    }
    return pre;
}

// The smallest rectangle holding every pixel of S that is not fully transparent (all of S when
// its format does not tell); empty when every pixel is.
SDL_Rect seenPart(const SDL_Surface* s) {
    SDL_Rect all{0, 0, s->w, s->h};
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_MUSTLOCK(s)) return all;
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & amask) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Whether every pixel of R in S is fully opaque.
bool opaqueWithin(const SDL_Surface* s, const SDL_Rect& r) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || r.w == 0) return false;
    const Uint32 amask = s->format->Amask;
    if (amask == 0) return true;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = r.x; x < r.x + r.w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

}  // namespace

Cover coverOf(const SDL_Surface* s) {
    const SDL_Rect seen = seenPart(s);
    return {seen.x, seen.y, seen.w, seen.h, opaqueWithin(s, seen)};
}

int pixelsAt(double length, double scale) {
    return std::max(1, static_cast<int>(std::lround(std::abs(length) * scale)));
}

SDL_Surface* resampled(SDL_Surface* s, int cols, int rows, int cellW, int cellH, unsigned format) {
    if (!s || cols < 1 || rows < 1 || cellW < 1 || cellH < 1) return nullptr;
    SDL_Surface* pre = premultiplied(s);
    if (!pre) return nullptr;
    SDL_SetSurfaceBlendMode(pre, SDL_BLENDMODE_NONE);
    int fromW = s->w / cols, fromH = s->h / rows;
    // A whole sheet halves cell by cell only when its cells halve evenly.
    while ((cellW * 2 <= fromW && cellH * 2 <= fromH) &&
           (cols * rows == 1 || (fromW % 2 == 0 && fromH % 2 == 0))) {
        SDL_Surface* half = halved(pre);
        if (!half) break;
        SDL_FreeSurface(pre);
        pre = half;
        SDL_SetSurfaceBlendMode(pre, SDL_BLENDMODE_NONE);
        fromW = pre->w / cols, fromH = pre->h / rows;
    }
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cellW, rows * cellH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = out != nullptr;
    for (int r = 0; ok && r < rows; ++r)
        for (int c = 0; ok && c < cols; ++c) {
            SDL_Rect from{c * fromW, r * fromH, fromW, fromH}, to{c * cellW, r * cellH, cellW, cellH};
            ok = from.w == to.w && from.h == to.h ? SDL_BlitSurface(pre, &from, out, &to) == 0
                                                  : SDL_SoftStretchLinear(pre, &from, out, &to) == 0;
        }
    SDL_FreeSurface(pre);
    if (!ok) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    unpremultiply(out);
    if (format == SDL_PIXELFORMAT_ARGB8888) return out;
    SDL_Surface* in = SDL_ConvertSurfaceFormat(out, format, 0);
    SDL_FreeSurface(out);
    return in;
}

void Resizer::start() {
    const std::lock_guard lock(mutex_);
    started_ = !stopping_;
}

bool Resizer::ask(const std::shared_ptr<Picture>& pic, int cols, int rows, int cellW, int cellH) {
    {
        const std::lock_guard lock(mutex_);
        if (!started_ || stopping_ || !pic) return false;
    }
    // A picture let go of meanwhile is not made.
    return workers_->run(
        this,
        [weak = std::weak_ptr<Picture>(pic), cols, rows, cellW, cellH] {
            if (auto p = weak.lock()) p->sized(cols, rows, cellW, cellH);
        },
        true);
}

void Resizer::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workers_->withdraw(this);
}

}  // namespace eng
