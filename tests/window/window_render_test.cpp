// The renderer on the window's own accelerated renderer (a software GL under Xvfb), where a
// picture's sampling is set copy by copy.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"

using namespace eng;

namespace {
struct GlWindow {
    SDL_Window* win = nullptr;
    SDL_Renderer* r = nullptr;
    GlWindow(int w, int h) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        win = SDL_CreateWindow("render test", 0, 0, w, h, SDL_WINDOW_SHOWN);
        if (win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    }
    ~GlWindow() {
        if (r) SDL_DestroyRenderer(r);
        if (win) SDL_DestroyWindow(win);
    }
    std::vector<Uint32> pixels(int w, int h) const {
        std::vector<Uint32> p(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), w * 4);
        return p;
    }
};

// An 8x8 picture, black on its left half and white on its right.
std::string writeEdge(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "images");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect left{0, 0, 4, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    IMG_SavePNG(s, (dir / "images/edge.png").c_str());
    SDL_FreeSurface(s);
    return "images/edge.png";
}
}  // namespace

// One picture zoomed frame by frame and the same picture copied pixel for pixel after it: the
// zoomed copy keeps its smooth shades in every frame, and the frames drawn by their changes
// leave the picture of the frame drawn whole.
TEST(WindowRenderTest, ACopyPixelForPixelLeavesTheSamePicturesZoomedCopySmooth) {
    constexpr int kW = 1024, kH = 576;
    GlWindow gl(kW, kH);
    ASSERT_TRUE(gl.r) << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gl.r, &info);
    ASSERT_FALSE(info.flags & SDL_RENDERER_SOFTWARE) << "no accelerated renderer: " << info.name;
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_window_render_" + std::to_string(::getpid()));
    const std::string file = writeEdge(dir);
    std::ostringstream log;
    Engine e({.screenW = kW, .screenH = kH, .assets = dir.string(), .log = &log});
    auto zoomed = e.newImage(e.stage.pages(), file, 8, 8);
    auto still = e.newImage(e.stage.pages(), file, 8, 8);
    ASSERT_TRUE(zoomed && still) << log.str();
    zoomed->x = 300, zoomed->y = 288;
    still->x = 700, still->y = 288;
    Renderer r(gl.r, &log);
    r.keptAcrossPresents(true);
    for (int i = 0; i < 8; ++i) {
        zoomed->xScale = zoomed->yScale = 20 + i;
        r.drawChanges(e.stage.root(), e.screen);
        const std::vector<Uint32> px = gl.pixels(kW, kH);
        // Along the middle row the zoomed edge falls at x 300.
        int shades = 0;
        for (int x = 260; x < 340; ++x) {
            const Uint32 red = px[static_cast<std::size_t>(288) * kW + x] >> 16 & 0xff;
            shades += red > 24 && red < 231;
        }
        EXPECT_GE(shades, 6) << "frame " << i;
    }
    const std::vector<Uint32> kept = gl.pixels(kW, kH);
    r.invalidate();
    r.drawChanges(e.stage.root(), e.screen);
    const std::vector<Uint32> whole = gl.pixels(kW, kH);
    long differing = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) differing += kept[k] != whole[k] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    std::filesystem::remove_all(dir);
}

// In a window larger than the screen SDL scales every copy into it, so a picture copied pixel
// for pixel on the screen is still sampled smoothly there.
TEST(WindowRenderTest, CopiesScaledIntoALargerWindowStaySmooth) {
    constexpr int kW = 1024, kH = 576;
    GlWindow gl(kW, kH);
    ASSERT_TRUE(gl.r) << SDL_GetError();
    SDL_RenderSetLogicalSize(gl.r, kW / 8, kH / 8);
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_window_scaled_" + std::to_string(::getpid()));
    const std::string file = writeEdge(dir);
    std::ostringstream log;
    Engine e({.screenW = kW / 8, .screenH = kH / 8, .assets = dir.string(), .log = &log});
    auto pic = e.newImage(e.stage.pages(), file, 64, 64);  // 8 pixels of this screen
    ASSERT_TRUE(pic) << log.str();
    pic->x = 512, pic->y = 288;
    Renderer r(gl.r, &log);
    r.drawChanges(e.stage.root(), e.screen);
    ASSERT_EQ(r.lastFrame().size(), 1u);
    EXPECT_EQ(r.lastFrame()[0].dst.w, static_cast<float>(r.lastFrame()[0].src.w))
        << "pixel for pixel on the screen";
    const std::vector<Uint32> px = gl.pixels(kW, kH);
    int shades = 0;
    for (int x = 472; x < 552; ++x) {
        const Uint32 red = px[static_cast<std::size_t>(288) * kW + x] >> 16 & 0xff;
        shades += red > 24 && red < 231;
    }
    EXPECT_GE(shades, 4);
    std::filesystem::remove_all(dir);
}
