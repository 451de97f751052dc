#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

#include "edge_picture.h"
#include "engine/render.h"
#include "engine/resample.h"
#include "engine/workers.h"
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
    auto file = (std::filesystem::temp_directory_path() /
                 ("kuprevi_render_test_" + std::to_string(::getpid()) + ".png"))
                    .string();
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
    auto file = (std::filesystem::temp_directory_path() /
                 ("kuprevi_render_blend_test_" + std::to_string(::getpid()) + ".png"))
                    .string();
    std::string err;
    ASSERT_TRUE(saveScreenshot(e.stage.root(), e.screen, file, &err)) << err;
    Pixels px(file);
    ASSERT_TRUE(px.s);
    EXPECT_NEAR(px.at(64, 72).g, 128, 2) << "upright";
    EXPECT_NEAR(px.at(192, 72).g, 128, 2) << "turned";
    std::remove(file.c_str());
}

namespace {
// A 40x30 picture: four coloured quarters inside a fully transparent border of 6 pixels.
std::string writeQuarters(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Color c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 160}};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect r{6 + (i % 2) * 14, 6 + (i / 2) * 9, 14, 9};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c[i].r, c[i].g, c[i].b, c[i].a));
    }
    std::filesystem::create_directories(dir / "images");
    IMG_SavePNG(s, (dir / "images/quarters.png").c_str());
    SDL_FreeSurface(s);
    return "images/quarters.png";
}

struct Canvas {
    explicit Canvas(Uint32 format = SDL_PIXELFORMAT_RGBA32)
        : s(SDL_CreateRGBSurfaceWithFormat(0, 256, 144, 32, format)), r(SDL_CreateSoftwareRenderer(s)) {}
    ~Canvas() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    SDL_Color at(int x, int y) const {
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* s;
    SDL_Renderer* r;
};

bool near(SDL_Color a, SDL_Color b) {
    auto d = [](int x, int y) { return std::abs(x - y) <= 8; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

// Whether A is a mix of B and C, as sampling between two pixels makes it.
bool between(SDL_Color a, SDL_Color b, SDL_Color c) {
    const int ab[3] = {a.r - b.r, a.g - b.g, a.b - b.b}, cb[3] = {c.r - b.r, c.g - b.g, c.b - b.b};
    const double len = cb[0] * cb[0] + cb[1] * cb[1] + cb[2] * cb[2];
    if (len == 0) return false;
    const double t = std::clamp((ab[0] * cb[0] + ab[1] * cb[1] + ab[2] * cb[2]) / len, 0.0, 1.0);
    auto mix = [t](Uint8 from, Uint8 to) { return static_cast<Uint8>(std::lround(from + t * (to - from))); };
    return near(a, {mix(b.r, c.r), mix(b.g, c.g), mix(b.b, c.b), 255});
}

// Pixels of A with nothing like them within R pixels in B, neither one pixel nor a mix of two:
// what rounding and smooth sampling cannot explain.
int unexplained(const Canvas& a, const Canvas& b, int r) {
    int n = 0;
    std::vector<SDL_Color> around;
    for (int y = r; y + r < a.s->h; ++y)
        for (int x = r; x + r < a.s->w; ++x) {
            around.clear();
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) around.push_back(b.at(x + dx, y + dy));
            const SDL_Color here = a.at(x, y);
            bool found = false;
            for (size_t i = 0; i < around.size() && !found; ++i) {
                found = near(here, around[i]);
                for (size_t j = i + 1; j < around.size() && !found; ++j)
                    found = between(here, around[i], around[j]);
            }
            n += !found;
        }
    return n;
}
}  // namespace

// Each way a picture is placed, drawn by the renderer (copies where it can) and by plain
// triangles over its whole box: the same picture within a pixel's rounding (two where turned).
TEST(RenderTest, CopiesDrawPicturesAsTrianglesDoWithinAPixel) {
    struct Case {
        const char* what;
        double rotation, xScale, yScale, alpha;
    };
    const Case cases[] = {
        {"upright", 0, 1, 1, 1},          {"scaled", 0, 1.7, 1.3, 1},
        {"turned", 30, 1.2, 1.2, 1},      {"mirrored", 0, -1.5, 1.5, 1},
        {"upside down", 180, 1, -1.4, 1}, {"turned and mirrored", 100, -1.3, 1, 1},
        {"half seen", 45, 1.5, 1.5, 0.5},
    };
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_copies_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    // SDL's own copies, and ours where the renderer knows the pixels it draws into, among them an X
    // window's own (four bytes a pixel, no alpha), its pictures in the same order with alpha.
    struct Way {
        const char* what;
        bool own;
        Uint32 into, pictures;
    };
    const Way ways[] = {
        {"SDL's copy", false, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32},
        {"our own copy", true, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32},
        {"our own copy into a window's pixels", true, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}};
    for (const auto& [what, own, into, pictures] : ways)
        for (const Case& c : cases) {
            SCOPED_TRACE(what);
            std::ostringstream log;
            Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
            auto pic = e.newImage(e.stage.pages(), file, 160, 120);
            ASSERT_TRUE(pic) << log.str();
            pic->x = 512;
            pic->y = 288;
            pic->rotation = c.rotation;
            pic->xScale = c.xScale;
            pic->yScale = c.yScale;
            pic->alpha = c.alpha;
            Canvas copies(into), triangles;
            {
                Renderer r(copies.r, nullptr, pictures);
                if (own) r.drawsInto(copies.s);
                r.draw(e.stage.root(), e.screen);
                ASSERT_EQ(r.lastFrame().size(), 1u) << c.what;
                const DrawCall& call = r.lastFrame()[0];
                EXPECT_EQ(call.soft,
                          own && !call.triangles && (c.rotation != 0 || c.xScale != 1 || c.yScale != 1))
                    << c.what;
            }
            // The reference: the whole picture over the box's four corners on the screen.
            SDL_Texture* tex = SDL_CreateTextureFromSurface(triangles.r, pic->picture()->surface());
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            const Affine m = Affine::translate(e.screen.offsetX, e.screen.offsetY) *
                             Affine::scale(e.screen.scale, e.screen.scale) * pic->worldTransform();
            const Bounds b = pic->localBox();
            const Point p[4] = {m.apply({b.xMin, b.yMin}), m.apply({b.xMax, b.yMin}),
                                m.apply({b.xMax, b.yMax}), m.apply({b.xMin, b.yMax})};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const Uint8 a = static_cast<Uint8>(std::lround(255 * c.alpha));
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {{static_cast<float>(p[i].x), static_cast<float>(p[i].y)},
                        {255, 255, 255, a},
                        {uv[i][0], uv[i][1]}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawColor(triangles.r, 0, 0, 0, 255);
            SDL_RenderClear(triangles.r);
            SDL_RenderGeometry(triangles.r, tex, v, 4, idx, 6);
            SDL_RenderPresent(triangles.r);
            SDL_RenderPresent(copies.r);
            SDL_DestroyTexture(tex);
            // SDL's software rotation places its result by whole pixels once more.
            // Sampling between pixels shades each edge over one pixel more.
            const int r = c.rotation == 0 || c.rotation == 180 ? 2 : 3;
            // Where three or four colours meet (the middle, the corners and the quarters' ends on the
            // border: nine places), smooth sampling mixes more than two; a few pixels at each.
            const int mixedCorners = 9 * 4;
            EXPECT_LE(unexplained(copies, triangles, r), mixedCorners) << c.what;
            EXPECT_LE(unexplained(triangles, copies, r), mixedCorners) << c.what;
        }
    std::filesystem::remove_all(dir);
}

TEST(RenderTest, WhatCannotBeSeenIsNotDrawn) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_unseen_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
    auto place = [&](double x, double y, double alpha) {
        auto pic = e.newImage(e.stage.pages(), file, 160, 120);
        pic->x = x, pic->y = y, pic->alpha = alpha;
        return pic;
    };
    place(512, 288, 1);      // seen
    place(-200, 288, 1);     // beyond the left edge
    place(512, 900, 1);      // below the screen
    place(300, 300, 0.001);  // rounds to fully transparent
    auto clipped = e.newContainer(e.stage.pages(), 100, 100);
    clipped->x = 100, clipped->y = 100;
    auto inside = e.newImage(*clipped, file, 160, 120);
    inside->x = 400;  // outside its container's clip
    Canvas canvas;
    Renderer r(canvas.r);
    r.draw(e.stage.root(), e.screen);
    const auto& calls = r.lastFrame();
    ASSERT_EQ(calls.size(), 1u);
    // Only the part inside the transparent border is copied, into its share of the box; its
    // texture holds that part and one transparent pixel round it.
    EXPECT_EQ(calls[0].src.x, 1);
    EXPECT_EQ(calls[0].src.w, 28);
    int texW = 0, texH = 0;
    SDL_QueryTexture(calls[0].tex, nullptr, nullptr, &texW, &texH);
    EXPECT_EQ(texW, 28 + 2);
    EXPECT_NEAR(calls[0].dst.w, 28 * 4 * e.screen.scale, 1e-3);
    std::filesystem::remove_all(dir);
}

namespace {
// Two surfaces of one size: what drawing frame by frame leaves, and the same frame drawn whole.
struct Pair {
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 256, 144, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 256, 144, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* rk = SDL_CreateSoftwareRenderer(kept);
    SDL_Renderer* rw = SDL_CreateSoftwareRenderer(whole);
    ~Pair() {
        SDL_DestroyRenderer(rk);
        SDL_DestroyRenderer(rw);
        SDL_FreeSurface(kept);
        SDL_FreeSurface(whole);
    }
    int differing() const {
        int n = 0;
        for (int y = 0; y < kept->h; ++y)
            for (int x = 0; x < kept->w; ++x) {
                auto at = [&](SDL_Surface* s) {
                    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                };
                n += at(kept) != at(whole);
            }
        return n;
    }
};
}  // namespace

// Each kind of change, drawn by its changes alone, leaves the same pixels as the frame drawn whole,
// and a frame in which nothing changed draws nothing.
TEST(RenderTest, DrawingOnlyWhatChangedLeavesTheWholeFramesPicture) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_changes_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
    auto back = e.newRect(e.stage.pages(), 1024, 576);
    back->x = 512, back->y = 288, back->fill = {0.2, 0.5, 0.3, 1};
    auto a = e.newImage(e.stage.pages(), file, 160, 120);
    a->x = 300, a->y = 200;
    auto b = e.newImage(e.stage.pages(), file, 160, 120);
    b->x = 360, b->y = 240;
    auto box = e.newContainer(e.stage.pages(), 200, 200);
    box->x = 700, box->y = 300;
    auto inBox = e.newImage(*box, file, 160, 120);
    auto turned = e.newImage(e.stage.pages(), file, 160, 120);
    turned->x = 800, turned->y = 150, turned->rotation = 20;
    auto dot = e.newRect(e.stage.pages(), 12, 12);
    dot->x = 790, dot->y = 140, dot->fill = {1, 1, 0, 1};
    auto sprite =
        e.newSprite(e.stage.pages(), e.sheet(file, 20, 15, 4), {{.name = "all", .frames = {1, 2, 3, 4}}});
    sprite->x = 600, sprite->y = 480, sprite->xScale = sprite->yScale = 4;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"moved", [&] { a->x += 37; }},
        {"brought to the front", [&] { a->toFront(); }},
        {"half seen", [&] { b->alpha = 0.5; }},
        {"hidden", [&] { b->visible = false; }},
        {"shown again", [&] { b->visible = true; }},
        {"moved inside its clip", [&] { inBox->x = 70; }},
        {"its clip moved", [&] { box->y = 340; }},
        {"moved across a turned one", [&] { dot->x += 16; }},
        {"turned further", [&] { turned->rotation = 35; }},
        {"zoomed", [&] { turned->xScale = turned->yScale = 1.3; }},
        {"another frame shown", [&] { sprite->setFrame(2); }},
        {"a frame in front moved over it", [&] { b->x = 560, b->y = 460, b->toFront(); }},
        {"another frame shown under it", [&] { sprite->setFrame(4); }},
        {"removed", [&] { a->removeSelf(); }},
        {"made anew",
         [&] {
             auto c = e.newImage(e.stage.pages(), file, 160, 120);
             c->x = 100, c->y = 400;
         }},
    };
    Pair p;
    Renderer kept(p.rk, nullptr, SDL_PIXELFORMAT_ARGB8888), whole(p.rw, nullptr, SDL_PIXELFORMAT_ARGB8888);
    kept.drawsInto(p.kept), whole.drawsInto(p.whole);
    // The whole frame as the same frames before it leave it: a scale that has rested has
    // pictures of its own size.
    auto frame = [&] {
        const bool drawn = kept.drawChanges(e.stage.root(), e.screen);
        whole.invalidate();
        whole.drawChanges(e.stage.root(), e.screen);
        return drawn;
    };
    EXPECT_TRUE(frame()) << "the first frame is drawn";
    EXPECT_FALSE(frame()) << "nothing changed";
    for (const Step& s : steps) {
        s.change();
        EXPECT_TRUE(frame()) << s.what;
        EXPECT_LT(kept.changedPixels(), 256 * 144 / 2) << s.what;
        // A turned picture that a change cuts is drawn in part, not whole.
        if (std::string(s.what) == "moved across a turned one") {
            EXPECT_LT(kept.changedPixels(), 400);
        }
        EXPECT_EQ(p.differing(), 0) << s.what;
        releaseRemovedObjects();
        // Resting at a new scale, a picture is made at its size once, drawn again in its place.
        for (int rest = 0; rest < 4; ++rest) frame();
        EXPECT_EQ(p.differing(), 0) << s.what << ", at rest";
        EXPECT_FALSE(frame()) << s.what << ", then nothing";
    }
    std::filesystem::remove_all(dir);
}

// A slow sway, a fraction of a pixel a frame at the picture's far corner, is drawn again only
// in steps the eye can tell, and the screen never falls behind it by more than such a step.
TEST(RenderTest, ASlowSwayIsDrawnInStepsTheEyeCanTell) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_sway_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
    auto back = e.newRect(e.stage.pages(), 1024, 576);
    back->x = 512, back->y = 288, back->fill = {0.2, 0.5, 0.3, 1};
    auto leaf = e.newImage(e.stage.pages(), file, 160, 120);
    leaf->x = 500, leaf->y = 300, leaf->rotation = 10;
    Pair p;
    Renderer kept(p.rk, nullptr, SDL_PIXELFORMAT_ARGB8888), whole(p.rw, nullptr, SDL_PIXELFORMAT_ARGB8888);
    kept.drawChanges(e.stage.root(), e.screen);
    // Its far corner lies 25 pixels out: a frame's turn of 0.05 degrees moves it a fiftieth of a pixel.
    const double far = 100 * e.screen.scale, perFrame = 0.05;
    int drawn = 0;
    for (int i = 1; i <= 120; ++i) {
        leaf->rotation = 10 + perFrame * i;
        drawn += kept.drawChanges(e.stage.root(), e.screen) ? 1 : 0;
        whole.invalidate();
        whole.drawChanges(e.stage.root(), e.screen);
        ASSERT_EQ(p.differing(), 0) << "frame " << i;
        const double behind = std::abs(kept.lastFrame().back().angle - leaf->rotation) * M_PI / 180 * far;
        EXPECT_LE(behind, 0.25) << "frame " << i;
    }
    // Six degrees move the corner 2.6 pixels: about ten quarter-pixel steps, not 120 frames.
    EXPECT_GE(drawn, 5);
    EXPECT_LE(drawn, 15);
    std::filesystem::remove_all(dir);
}

// On a screen of 2 pixels a unit a picture is made once at twice its size, so that it is copied
// pixel for pixel, a sprite sheet frame by frame; the filtering leaves no dark fringe.
TEST(RenderTest, PicturesAreMadeAtTheScreensOwnScale) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_scale_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 2048, .screenH = 1152, .assets = dir.string(), .log = &log});
    auto white = e.newRect(e.stage.pages(), 1024, 576);
    white->x = 512, white->y = 288;
    auto pic = e.newImage(e.stage.pages(), file);
    ASSERT_TRUE(pic);
    pic->x = 100.3, pic->y = 100.6;
    auto sheet = e.sheet(file, 20, 15, 4);
    auto sprite = e.newSprite(e.stage.pages(), sheet, {{.name = "all", .frames = {1, 2, 3, 4}, .time = 400}});
    sprite->x = 300, sprite->y = 100;
    sprite->setFrame(4);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 1152, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(s);
    {
        Renderer r(sr, nullptr, SDL_PIXELFORMAT_ARGB8888);
        r.draw(e.stage.root(), e.screen);
        SDL_RenderPresent(sr);
        const auto& calls = r.lastFrame();
        ASSERT_EQ(calls.size(), 3u);
        const DrawCall& image = calls[1];
        EXPECT_NEAR(image.src.w, 56, 2) << "the seen part, 28 pixels, made twice as wide";
        EXPECT_EQ(image.dst.w, static_cast<float>(image.src.w)) << "and copied unscaled";
        EXPECT_EQ(image.dst.x, std::round(image.dst.x)) << "to whole pixels";
        const DrawCall& frame = calls[2];
        EXPECT_EQ(frame.src.w, 40);
        EXPECT_EQ(frame.src.x, 40) << "the fourth frame's cell, on the sheet's second row";
        EXPECT_EQ(frame.src.y, 30);
        EXPECT_EQ(frame.dst.w, 40.0f);
        // Across the red quarter's outer edge over white: red and white mixed, never darker.
        const int y = static_cast<int>(image.dst.y) + 8;
        for (int x = static_cast<int>(image.dst.x) - 1; x < image.dst.x + 4; ++x) {
            const Uint32 px = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            EXPECT_GE((px >> 16) & 255, 250u) << "at " << x - image.dst.x;
        }
        const Uint32 inside =
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + static_cast<int>(image.dst.x) + 4];
        EXPECT_LT((inside >> 8) & 255, 8u) << "red inside";
    }
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

// A picture that rests at a scale of its own is made at that size and copied unscaled; one a
// tween zooms frame by frame is scaled as it is copied, from the screen's size or the size it
// last rested at.
TEST(RenderTest, APictureRestingAtAScaleOfItsOwnIsMadeAtThatSize) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_rest_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
    auto pic = e.newImage(e.stage.pages(), file, 160, 120);
    ASSERT_TRUE(pic);
    pic->x = 400, pic->y = 300;
    Canvas canvas;
    Renderer r(canvas.r);
    auto image = [&] { return r.lastFrame().at(0); };
    r.drawChanges(e.stage.root(), e.screen);
    const int plain = image().src.w;
    for (int i = 0; i < 10; ++i) {
        pic->xScale = pic->yScale = 1.5 + 0.05 * i;
        r.drawChanges(e.stage.root(), e.screen);
        EXPECT_EQ(image().src.w, plain) << "zooming, frame " << i;
        EXPECT_GT(image().dst.w, static_cast<float>(image().src.w) + 1) << "zooming, frame " << i;
    }
    for (int i = 0; i < 5; ++i) r.drawChanges(e.stage.root(), e.screen);
    EXPECT_GT(image().src.w, plain) << "at rest";
    EXPECT_EQ(image().dst.w, static_cast<float>(image().src.w)) << "at rest, copied unscaled";
    EXPECT_EQ(image().dst.x, std::round(image().dst.x)) << "to whole pixels";
    // Zoomed again from its rest, it is copied scaled from the size it rested at: nothing is made.
    const SDL_Texture* rested = image().tex;
    const int restedW = image().src.w;
    for (int i = 0; i < 3; ++i) {
        pic->xScale = pic->yScale = 1.2 - 0.05 * i;
        r.drawChanges(e.stage.root(), e.screen);
        EXPECT_EQ(image().tex, rested) << "zooming from rest, frame " << i;
        EXPECT_EQ(image().src.w, restedW) << "zooming from rest, frame " << i;
    }
    std::filesystem::remove_all(dir);
}

// Coming to rest at a scale of its own while its worker is busy, a picture stays at the screen's
// size (no texture drawn from its own pixels in between), and takes its own size once made.
TEST(RenderTest, APictureComingToRestWaitsForItsWorker) {
    std::ostringstream log;
    Engine e({.screenW = 256, .screenH = 144, .log = &log});
    auto workers = std::make_shared<Workers>(1);
    auto sizer = std::make_shared<Resizer>(workers);
    sizer->start();
    std::promise<void> gate, busy;
    workers->run(&gate, [&busy, done = gate.get_future().share()] {
        busy.set_value();
        done.wait();
    });
    busy.get_future().wait();  // in hand, so that no ask can go ahead of it
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    auto pic = std::make_shared<Picture>(s, 1, "held", sizer);
    auto img = std::make_shared<Image>(pic, 160, 120);
    img->x = 400, img->y = 300;
    e.stage.pages().insert(img);
    Canvas canvas;
    Renderer r(canvas.r);
    auto image = [&] { return r.lastFrame().at(0); };
    r.drawChanges(e.stage.root(), e.screen);
    img->xScale = img->yScale = 1.5;
    r.drawChanges(e.stage.root(), e.screen);
    const SDL_Texture* plain = image().tex;
    const int plainW = image().src.w;
    for (int i = 0; i < 6; ++i) {
        r.drawChanges(e.stage.root(), e.screen);
        EXPECT_EQ(image().tex, plain) << "the worker busy, frame " << i;
        EXPECT_FALSE(r.provisional()) << "the worker busy, frame " << i;
    }
    gate.set_value();
    for (int i = 0; i < 400 && image().src.w == plainW; ++i) {
        SDL_Delay(5);
        r.drawChanges(e.stage.root(), e.screen);
    }
    EXPECT_EQ(image().src.w, 60) << "made at its own size";
    EXPECT_EQ(image().dst.w, 60.f) << "copied unscaled";
    img->removeSelf();
    sizer->stop();
    workers->stop();
}

// A sprite that only shows another frame is drawn again where its frames differ, not over its
// whole box.
TEST(RenderTest, ASpriteShowingAnotherFrameIsDrawnWhereTheFramesDiffer) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_cells_" + std::to_string(::getpid()));
    const std::string file = writeQuarters(dir);
    std::ostringstream log;
    Engine e({.screenW = 1024, .screenH = 576, .assets = dir.string(), .log = &log});
    auto sprite =
        e.newSprite(e.stage.pages(), e.sheet(file, 20, 15, 4), {{.name = "all", .frames = {1, 2, 3, 4}}});
    ASSERT_TRUE(sprite);
    sprite->x = 100, sprite->y = 100;
    Canvas canvas;
    Renderer r(canvas.r);
    r.drawChanges(e.stage.root(), e.screen);
    sprite->setFrame(2);
    ASSERT_TRUE(r.drawChanges(e.stage.root(), e.screen));
    // The first frame's red and the second's green lie in the cells' lower nine rows; the top six
    // are clear in both.
    EXPECT_EQ(r.changedPixels(), 20 * 9);
    std::filesystem::remove_all(dir);
}

// A picture scaled up and turned is sampled between its pixels: its hard black-to-white edge
// comes out in shades, where nearest-pixel sampling leaves only black, white and jagged steps.
TEST(RenderTest, ScaledAndTurnedPicturesAreSampledSmoothly) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi_render_smooth_" + std::to_string(::getpid()));
    const std::string edge = writeEdge(dir);
    for (double rotation : {0.0, 15.0}) {
        std::ostringstream log;
        Engine e({.screenW = 256, .screenH = 144, .assets = dir.string(), .log = &log});
        auto pic = e.newImage(e.stage.pages(), edge, 400, 400);
        ASSERT_TRUE(pic) << log.str();
        pic->x = 512, pic->y = 288, pic->rotation = rotation;
        Canvas canvas;
        Renderer r(canvas.r);
        r.drawsInto(canvas.s);
        r.draw(e.stage.root(), e.screen);
        SDL_RenderPresent(canvas.r);
        // Along the middle row the edge falls near x 128: count the shades between black and white.
        int shades = 0;
        for (int x = 100; x < 156; ++x) {
            const int v = canvas.at(x, 72).r;
            shades += v > 24 && v < 231;
        }
        EXPECT_GE(shades, 4) << "turned by " << rotation;
    }
    std::filesystem::remove_all(dir);
}
