/*
 * Draws a half-transparent white picture over a mid-grey page, saves the result as a PNG through
 * the screenshot path, then loads it back and compares two pixels with the screen formula. The
 * engine, stage and renderer are the real ones; only the file carries the result between drawing
 * and checking.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/engine.h"
#include "engine/render.h"

using namespace eng;

// Screenshots use the software renderer, which has no custom blending: a white puff there must
// still lighten what lies below as screen blending would (dst + a * (1 - dst)).
TEST(ScreenBlend, AWhitePuffLightensLikeScreenWhereTheRendererCannotBlendSo) {
    std::ostringstream log;
    // A quarter of the page's 1024 x 576, so the puff's centre at 512, 288 lands on pixel 128, 72.
    Engine e({.screenW = 256, .screenH = 144, .log = &log});
    auto back = e.newRect(e.stage.pages(), 1024, 576);
    back->x = 512;
    back->y = 288;
    back->fill = {0.5, 0.5, 0.5, 1};
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(white);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    auto pic = std::make_shared<Picture>(white);
    auto puff = insertNew<Image>(e.stage.top(), pic, 400, 400);
    puff->x = 512;
    puff->y = 288;
    puff->alpha = 0.5;
    puff->blend = Blend::Screen;
    // The process number keeps test runs going on side by side from overwriting each other's
    // picture.
    auto file = (std::filesystem::temp_directory_path() /
                 ("kuprevi_screen_blend_test_" + std::to_string(::getpid()) + ".png"))
                    .string();
    std::string err;
    ASSERT_TRUE(saveScreenshot(e.stage.root(), e.screen, file, &err)) << err;
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    // Reads the red byte alone, which is enough for greys.
    auto at = [s](int x, int y) { return static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4]; };
    // 0.5 + 0.5 * (1 - 0.5) = 0.75, and 0.75 * 255 is about 191.
    EXPECT_NEAR(at(128, 72), 191, 2) << "under the puff";
    EXPECT_NEAR(at(5, 5), 128, 2) << "beside it";
    SDL_FreeSurface(s);
    std::remove(file.c_str());
}
