#include "engine/resample.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/display.h"

namespace {

using Colour = std::array<Uint8, 4>;

// W x H pixels in FORMAT, each made by AT(x, y).
template <class At>
SDL_Surface* picture(int w, int h, Uint32 format, At at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour c = at(x, y);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, c[0], c[1], c[2], c[3]);
        }
    return s;
}

std::vector<Colour> colours(const SDL_Surface* s) {
    std::vector<Colour> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Colour c{};
            SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c[0], &c[1],
                        &c[2], &c[3]);
            out.push_back(c);
        }
    return out;
}

// Opaque, clear and half-clear pixels in every colour, so that each channel and the alpha are
// told apart wherever they sit in the layout.
Colour varied(int x, int y) {
    const Uint8 a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : static_cast<Uint8>(40 + 7 * x + 3 * y);
    return {static_cast<Uint8>(17 * x), static_cast<Uint8>(29 * y), static_cast<Uint8>(5 * x + 11 * y), a};
}

// Made in the GPU's layout or in ARGB, from the decoder's RGBA or another layout, a picture comes
// out the same colours at every size: shrunk a little, below half (halved first), grown, and as
// a sheet of two frames.
TEST(Resample, EitherLayoutMakesTheSameColours) {
    struct Size {
        int cols, rows, cellW, cellH;
    };
    for (Uint32 from : {Uint32{SDL_PIXELFORMAT_RGBA32}, Uint32{SDL_PIXELFORMAT_BGRA32}}) {
        SDL_Surface* s = picture(24, 16, from, varied);
        for (const Size z : {Size{1, 1, 20, 13}, Size{1, 1, 9, 6}, Size{1, 1, 31, 21}, Size{2, 1, 10, 14}}) {
            SDL_Surface* argb = eng::resampled(s, z.cols, z.rows, z.cellW, z.cellH, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* abgr = eng::resampled(s, z.cols, z.rows, z.cellW, z.cellH, SDL_PIXELFORMAT_ABGR8888);
            ASSERT_TRUE(argb && abgr);
            EXPECT_EQ(argb->format->format, Uint32{SDL_PIXELFORMAT_ARGB8888});
            EXPECT_EQ(abgr->format->format, Uint32{SDL_PIXELFORMAT_ABGR8888});
            EXPECT_EQ(abgr->w, z.cols * z.cellW);
            EXPECT_EQ(colours(argb), colours(abgr))
                << SDL_GetPixelFormatName(from) << " to " << z.cellW << "x" << z.cellH;
            SDL_FreeSurface(argb);
            SDL_FreeSurface(abgr);
        }
        SDL_FreeSurface(s);
    }
}

// What can be seen of a picture: the box round every pixel that is not clear, however the rows
// reach out (one only to the left, one only to the right, one both ways, one inside), and whether all of it
// is opaque.
TEST(Resample, WhatCanBeSeenIsTheBoxRoundItsPixels) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> pixels;  // x, y, alpha; every other pixel clear
        eng::Cover want;
    };
    const Case cases[] = {
        {"nothing", {}, {0, 0, 0, 0, false}},
        {"rows reaching either way",
         {{5, 1, 255}, {2, 3, 255}, {9, 4, 255}, {3, 5, 255}, {10, 5, 255}, {6, 6, 255}},
         {2, 1, 9, 6, false}},
        {"one pixel", {{7, 2, 255}}, {7, 2, 1, 1, true}},
        {"one pixel half clear", {{7, 2, 128}}, {7, 2, 1, 1, false}},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = picture(12, 8, SDL_PIXELFORMAT_RGBA32, [&](int x, int y) {
            for (const auto& p : c.pixels)
                if (p[0] == x && p[1] == y) return Colour{200, 100, 50, static_cast<Uint8>(p[2])};
            return Colour{0, 0, 0, 0};
        });
        const eng::Cover got = eng::coverOf(s);
        EXPECT_EQ((std::array<int, 4>{got.x, got.y, got.w, got.h}),
                  (std::array<int, 4>{c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.what;
        if (c.want.w > 0) {
            EXPECT_EQ(got.opaque, c.want.opaque) << c.what;
        }
        SDL_FreeSurface(s);
    }
    SDL_Surface* whole = picture(6, 4, SDL_PIXELFORMAT_RGBA32, [](int, int) { return Colour{1, 2, 3, 255}; });
    const eng::Cover all = eng::coverOf(whole);
    EXPECT_TRUE(all.w == 6 && all.h == 4 && all.opaque) << "an opaque picture is seen whole";
    SDL_FreeSurface(whole);
}

}  // namespace
