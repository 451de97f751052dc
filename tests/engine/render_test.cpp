#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render.h"
#include "fixture.h"

using namespace eng;

namespace {
struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(raw);
    }
    ~Pixels() { SDL_FreeSurface(s); }
    SDL_Color at(int x, int y) const {
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};
}  // namespace

TEST(RenderTest, ScreenshotDrawsTheMarginsOfA43ScreenAtItsPixelSize) {
    std::ostringstream log;
    Engine e({.screenW = 512, .screenH = 384, .log = &log});  // 4:3 at half scale
    // A red band across the whole visible height, reaching into the margins above and below.
    auto band = e.newRect(e.stage.pages(), 100, 768);
    band->x = 512;
    band->y = 288;
    band->fill = {1, 0, 0, 1};
    auto half = e.newRect(e.stage.pages(), 100, 100);
    half->x = 100;
    half->y = 288;
    half->fill = {0, 0, 1, 1};
    half->alpha = 0.5;
    auto file = (std::filesystem::temp_directory_path() / "kuprevi_render_test.png").string();
    std::string err;
    ASSERT_TRUE(saveScreenshot(e.stage.root(), e.screen, file, &err)) << err;
    Pixels px(file);
    ASSERT_TRUE(px.s);
    EXPECT_EQ(px.s->w, 512);
    EXPECT_EQ(px.s->h, 384);
    EXPECT_EQ(px.at(256, 2).r, 255) << "the top margin is drawn";
    EXPECT_EQ(px.at(256, 381).r, 255) << "the bottom margin is drawn";
    EXPECT_EQ(px.at(10, 192).r, 0);
    EXPECT_NEAR(px.at(50, 192).b, 128, 2) << "alpha blends over black";
    std::remove(file.c_str());
}

TEST(RenderTest, TurnedHalfTransparentRectBlendsLikeAnUprightOne) {
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .log = &log});
    auto back = e.newRect(e.stage.pages(), 1024, 576);
    back->x = 512;
    back->y = 288;
    back->fill = {1, 0, 0, 1};
    for (double rot : {0.0, 30.0}) {
        auto bar = e.newRect(e.stage.pages(), 200, 200);
        bar->x = rot == 0 ? 256 : 768;
        bar->y = 288;
        bar->rotation = rot;
        bar->fill = {1, 1, 1, 0.5};
    }
    auto file = (std::filesystem::temp_directory_path() / "kuprevi_render_blend_test.png").string();
    std::string err;
    ASSERT_TRUE(saveScreenshot(e.stage.root(), e.screen, file, &err)) << err;
    Pixels px(file);
    ASSERT_TRUE(px.s);
    EXPECT_NEAR(px.at(64, 72).g, 128, 2) << "upright";
    EXPECT_NEAR(px.at(192, 72).g, 128, 2) << "turned";
    std::remove(file.c_str());
}
