#include "engine/resample.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/display.h"
#include "engine/surface.h"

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
    SDL_Surface* out = unclearedSurface(w, h, s->format->format);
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

// Alpha is the top byte of either layout resizing works in, and the colours are undone alike.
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

// Where a layout keeps each channel of a 32-bit pixel (an alpha shift below 0: it keeps none).
struct Shifts {
    int r, g, b, a;
};
// The decoder's RGBA, which is also ABGR8888 (alpha on top), known to the compiler.
struct RgbaShifts {
    static constexpr int r = 0, g = 8, b = 16, a = 24;
};
struct ArgbShifts {
    static constexpr int r = 16, g = 8, b = 0, a = 24;
};

// Writes S's pixels premultiplied into PRE (of the same size, its channels where TO says), read
// where AT says. Opaque and clear pixels, most of a picture, take no arithmetic.
template <class Layout, class Out>
void premultiplyRows(const SDL_Surface* s, SDL_Surface* pre, const Layout& at, const Out& to) {
    const int r = at.r, g = at.g, b = at.b, a = at.a;
    const int toR = to.r, toG = to.g, toB = to.b;
    for (int y = 0; y < s->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * s->pitch);
        Uint32* out = row(pre, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = in[x], alpha = a < 0 ? 255 : (p >> a) & 255;
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            if (alpha == 255) {
                out[x] =
                    0xff000000u | ((p >> r) & 255) << toR | ((p >> g) & 255) << toG | ((p >> b) & 255) << toB;
                continue;
            }
            // c * a / 255, rounded, without dividing.
            auto c = [&](int shift) {
                const Uint32 t = ((p >> shift) & 255) * alpha + 128;
                return (t + (t >> 8)) >> 8;
            };
            out[x] = (alpha << 24) | (c(r) << toR) | (c(g) << toG) | (c(b) << toB);
        }
    }
}

// Reads S where AT says into PRE, in whichever of the two layouts PRE has.
template <class Layout>
void premultiplyInto(const SDL_Surface* s, SDL_Surface* pre, const Layout& at) {
    if (pre->format->format == SDL_PIXELFORMAT_ABGR8888)
        premultiplyRows(s, pre, at, RgbaShifts{});
    else
        premultiplyRows(s, pre, at, ArgbShifts{});
}

// The room a thread resizes in, kept from one picture to the next.
struct Room {
    void* pixels = nullptr;
    std::size_t bytes = 0;
    ~Room() { SDL_SIMDFree(pixels); }
};
thread_local Room room;

// A surface of W x H pixels in FORMAT, uncleared, over this thread's room (grown where needed).
SDL_Surface* scratchSurface(int w, int h, Uint32 format) {
    // Room beyond a picture drawn twice as large is not kept.
    constexpr std::size_t kMostKept = 16 * 1024 * 1024;
    const std::size_t pitch = static_cast<std::size_t>(w) * 4, bytes = pitch * static_cast<std::size_t>(h);
    if (bytes > kMostKept) return unclearedSurface(w, h, format);
    if (bytes > room.bytes) {
        releaseResizeRoom();
        room.pixels = SDL_SIMDAlloc(bytes);
        room.bytes = room.pixels ? bytes : 0;
        if (!room.pixels) return nullptr;
    }
    // SDL lets go of the surface alone; the room stays.
    return SDL_CreateRGBSurfaceWithFormatFrom(room.pixels, w, h, 32, static_cast<int>(pitch), format);
}

// A premultiplied copy of S in FORMAT (ARGB8888 or ABGR8888), read in one pass where S has 32-bit
// pixels of its own; it is this thread's until its next.
SDL_Surface* premultiplied(SDL_Surface* s, Uint32 format) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || f->palette) {
        // The drawing thread converts and copies the same picture, and SDL keeps a copy's state in
        // the surface itself: this thread reads the pixels through a surface of its own.
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, f->BitsPerPixel, s->pitch, f->format);
        if (!view) return nullptr;
        if (f->palette) SDL_SetSurfacePalette(view, f->palette);
        SDL_Surface* pre = SDL_ConvertSurfaceFormat(view, format, 0);
        SDL_FreeSurface(view);
        if (pre)
            SDL_PremultiplyAlpha(pre->w, pre->h, pre->format->format, pre->pixels, pre->pitch,
                                 pre->format->format, pre->pixels, pre->pitch);
        return pre;
    }
    SDL_Surface* pre = scratchSurface(s->w, s->h, format);
    if (!pre) return nullptr;
    // The decoder's RGBA has its channels where the compiler can know them; any other layout is
    // read through its masks.
    if (f->format == SDL_PIXELFORMAT_RGBA32)
        premultiplyInto(s, pre, RgbaShifts{});
    else
        premultiplyInto(s, pre, Shifts{f->Rshift, f->Gshift, f->Bshift, f->Amask ? f->Ashift : -1});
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
        // Each row from the left to its first pixel seen, and from the right only as far as the part
        // found so far: most rows stop at once.
        int left = 0;
        while (left < s->w && (row[left] & amask) == 0) ++left;
        if (left == s->w) continue;
        int right = s->w - 1;
        while (right > x1 && (row[right] & amask) == 0) --right;
        x0 = std::min(x0, left), x1 = std::max(x1, right), y0 = std::min(y0, y), y1 = y;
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
        // A row at a time without a branch a pixel, which the compiler can do several at once.
        Uint32 all = amask;
        for (int x = r.x; x < r.x + r.w; ++x) all &= row[x];
        if ((all & amask) != amask) return false;
    }
    return true;
}

}  // namespace

Cover coverOf(const SDL_Surface* s) {
    const SDL_Rect seen = seenPart(s);
    return {seen.x, seen.y, seen.w, seen.h, opaqueWithin(s, seen)};
}

void releaseResizeRoom() {
    SDL_SIMDFree(room.pixels);
    room.pixels = nullptr;
    room.bytes = 0;
}

int pixelsAt(double length, double scale) {
    return std::max(1, static_cast<int>(std::lround(std::abs(length) * scale)));
}

SDL_Surface* resampled(SDL_Surface* s, int cols, int rows, int cellW, int cellH, unsigned format) {
    if (!s || cols < 1 || rows < 1 || cellW < 1 || cellH < 1) return nullptr;
    // Resized in FORMAT itself where it is one of the two layouts with alpha on top; in ARGB and
    // converted after where not.
    const Uint32 working = format == SDL_PIXELFORMAT_ABGR8888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    SDL_Surface* pre = premultiplied(s, working);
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
    // Every cell is written whole below.
    SDL_Surface* out = unclearedSurface(cols * cellW, rows * cellH, working);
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
    if (format == working) return out;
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
