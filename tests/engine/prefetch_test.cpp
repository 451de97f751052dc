/*
 * Checks that files decoded ahead on workers reach their taker once, in the right order and at the
 * right size. The first and the preference tests run the bare prefetch queue over a fake decoder
 * that records its calls; the others write small PNG files to a temporary directory and go through
 * a whole engine. Timing is pinned down by blocking the decoder, holding the workers or waiting
 * until the queue is idle, so that the results don't hang on thread speed.
 */
#include "engine/prefetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/engine.h"

namespace {

// A decoder that holds "slow" until released, and notes every file it was given.
struct Decoder {
    // Guards the two flags and the list while threads are decoding; the tests read the list
    // without it, but only after stop.
    std::mutex m;
    std::condition_variable cv;
    bool inSlow = false, released = false;
    std::vector<std::string> decoded;

    std::string operator()(const std::string& path) {
        std::unique_lock lock(m);
        decoded.push_back(path);
        if (path == "slow") {
            inSlow = true;
            cv.notify_all();
            // Waiting gives up the mutex, so another thread can decode "later" while this one is
            // stuck in "slow".
            cv.wait(lock, [&] { return released; });
        }
        return "data of " + path;
    }
    void waitUntilInSlow() {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return inSlow; });
    }
    void release() {
        const std::lock_guard lock(m);
        released = true;
        // One condition variable serves two different waits, so all waiters are woken and each
        // checks its own flag.
        cv.notify_all();
    }
};

TEST(Prefetch, TheTakerWaitsForTheFileInHandAndDecodesTheOnesNotBegun) {
    Decoder d;
    eng::Prefetch<std::string> p([&d](const std::string& path) { return d(path); });
    p.ask({"slow", "later"});
    // Without this wait "later" could be taken before "slow" was begun, and the order checked at
    // the end would be down to chance.
    d.waitUntilInSlow();
    EXPECT_EQ(p.take("later"), "data of later")
        << "a file not begun is decoded by the taker, as a worker would";
    EXPECT_FALSE(p.take("never asked"));
    // This must come before "slow" is taken: the taker waits for a file in hand, and only this
    // thread can release it.
    d.release();
    EXPECT_EQ(p.take("slow"), "data of slow");
    p.ask({"slow", "later"});  // each file is asked for once
    EXPECT_FALSE(p.take("slow"));
    p.stop();
    EXPECT_EQ(d.decoded, (std::vector<std::string>{"slow", "later"})) << "each once";
}

TEST(Prefetch, APictureDecodedAheadIsTheOneTheEngineUses) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kuprevi-prefetch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "a.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::ostringstream log;
    eng::Engine e{eng::Engine::Options{.assets = dir.string(), .log = &log}};
    e.prefetchPictures({{"a.png"}});
    while (!e.prefetchIdle()) std::this_thread::yield();
    // The file is gone before the picture is asked for, so its pixels can only come from the
    // decoding done ahead.
    std::filesystem::remove_all(dir);
    auto pic = e.picture("a.png");
    ASSERT_TRUE(pic) << log.str();
    EXPECT_EQ(pic->width(), 4);
    EXPECT_EQ(e.picture("a.png"), pic);
    EXPECT_EQ(e.pictureDecodes().total(), 1);
}

}  // namespace

namespace {

// A picture decoded ahead comes made at the size it is shown at on the screen, with what can be
// seen of it found: the first frame that shows it makes nothing.
TEST(Prefetch, APictureAskedForAheadComesMadeAtItsShownSize) {
    struct Case {
        const char* what;
        int screenW;
        eng::PictureAhead ahead;
        std::array<int, 4> size;  // cells and a cell's pixels it is drawn at
    };
    // At 1280 pixels across, a unit is 1280 / 1024 = 1.25 pixels: the 4x2 picture becomes 5 by
    // 2.5, rounded up to 3. A 2x2 frame becomes 2.5 each way, so 3x3, and two such cells make a
    // sheet 6 wide. At 1024 the size stays 4x2.
    const Case cases[] = {
        {"at its own size", 1280, {"a.png"}, {1, 1, 5, 3}},
        {"stretched", 1280, {"a.png", 4, 4}, {1, 1, 5, 5}},
        {"a sheet of two frames", 1280, {.path = "a.png", .frameW = 2, .frameH = 2}, {2, 1, 3, 3}},
        {"at its own pixels", 1024, {"a.png"}, {1, 1, 4, 2}},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("kuprevi-ahead-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // The opaque fill is what lets the cover below be the full size and opaque; a new surface
    // starts out fully transparent.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "a.png").c_str()), 0);
    SDL_FreeSurface(s);
    for (const Case& c : cases) {
        std::ostringstream log;
        // A fresh engine for each case keeps the decode count at one and leaves no sizes made for
        // an earlier case.
        eng::Engine e{eng::Engine::Options{
            .screenW = c.screenW, .screenH = c.screenW * 9 / 16, .assets = dir.string(), .log = &log}};
        e.prefetchPictures({c.ahead}, true);
        while (!e.prefetchIdle()) std::this_thread::yield();
        auto pic = e.picture("a.png");
        ASSERT_TRUE(pic) << log.str();
        // Starts as true, so that the check below shows the call itself has cleared it.
        bool pending = true;
        SDL_Surface* made = pic->sized(c.size[0], c.size[1], c.size[2], c.size[3], false, &pending);
        ASSERT_TRUE(made) << c.what;
        EXPECT_FALSE(pending) << c.what;
        EXPECT_EQ(made->w, c.size[0] * c.size[2]) << c.what;
        const auto cover = pic->coverAt(c.size[0], c.size[1], c.size[2], c.size[3]);
        ASSERT_TRUE(cover) << c.what;
        EXPECT_EQ(cover->w, made->w) << c.what << ": all of it is seen";
        EXPECT_EQ(cover->h, made->h) << c.what;
        EXPECT_TRUE(cover->opaque) << c.what;
        EXPECT_EQ(e.pictureDecodes().total(), 1) << c.what;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Files still queued that are wanted first go to the front, in the order they were asked for.
TEST(Prefetch, WhatIsPreferredIsDecodedFirst) {
    Decoder d;
    auto workers = std::make_shared<eng::Workers>(1);
    eng::Prefetch<std::string> p([&d](const std::string& path) { return d(path); }, workers);
    // The only worker is held before anything is asked, so all four files are still queued when
    // the order changes.
    workers->hold(true);
    p.ask({"a", "b", "c", "d"});
    EXPECT_TRUE(p.pending("b"));
    EXPECT_FALSE(p.pending("never asked"));
    p.prefer({"d", "b", "unknown"});
    workers->hold(false);
    while (!p.idle()) std::this_thread::yield();
    EXPECT_FALSE(p.pending("b")) << "decoded, waiting to be taken";
    p.stop();
    // "b" comes before "d" although prefer named "d" first: the order of asking decides. The
    // unknown name adds nothing.
    EXPECT_EQ(d.decoded, (std::vector<std::string>{"b", "d", "a", "c"}));
}

// A page built while its pictures are decoded takes none of them: each comes at the size its
// header gives and is decoded where it is first drawn. One whose header is sound and whose pixels
// are not says so then, once, and draws nothing.
TEST(Prefetch, APageBuiltAheadOfItsPicturesTakesThemWhenFirstDrawn) {
    const auto dir = std::filesystem::temp_directory_path() / ("kuprevi-built-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (auto [name, w, h] : {std::tuple{"shown", 4, 2}, std::tuple{"hidden", 6, 4}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (dir / (std::string(name) + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::filesystem::copy_file(dir / "hidden.png", dir / "broken.png");
    // The PNG signature takes 8 bytes and the IHDR chunk 25, 33 together, so 40 bytes keep the
    // size and lose the pixel data.
    std::filesystem::resize_file(dir / "broken.png", 40);  // its header whole, its pixels cut off
    std::ostringstream log;
    eng::Engine e{eng::Engine::Options{.assets = dir.string(), .log = &log}};
    eng::Ref<eng::Image> shown, hidden, broken;
    const bool built = e.prefetchAndBuild({{"shown.png"}, {"hidden.png"}, {"broken.png"}}, [&] {
        shown = e.newImage(e.stage.root(), "shown.png");
        hidden = e.newImage(e.stage.root(), "hidden.png");
        broken = e.newImage(e.stage.root(), "broken.png");
        return true;
    });
    EXPECT_TRUE(built);
    ASSERT_TRUE(shown && hidden && broken) << log.str();
    hidden->visible = false;
    // The broken file is a copy of the hidden one, so its header gives 6x4.
    EXPECT_EQ(broken->picture()->width(), 6);
    EXPECT_EQ(broken->picture()->height(), 4);
    // Must be checked before any surface is asked for, as the broken picture's message is logged
    // then.
    EXPECT_EQ(log.str(), "") << "nothing is decoded by the build";
    SDL_Surface* pixels = shown->picture()->surface();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->w, 4);
    EXPECT_FALSE(broken->picture()->surface());
    // A second request after the failure; it too must yield nothing and add no second line to the
    // log.
    EXPECT_FALSE(broken->picture()->sized(1, 1, 3, 2));
    const std::string said = log.str();
    EXPECT_NE(said.find("cannot load picture " + (dir / "broken.png").string()), std::string::npos) << said;
    // The first line break being the last character proves that there is just one line.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_EQ(hidden->picture()->surface()->w, 6);
    std::filesystem::remove_all(dir);
}

}  // namespace
