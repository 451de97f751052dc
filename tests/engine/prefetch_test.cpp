#include "engine/prefetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace {

// A decoder that holds "slow" until released, and notes every file it was given.
struct Decoder {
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
        cv.notify_all();
    }
};

TEST(Prefetch, TheTakerWaitsForTheFileInHandAndKeepsTheOnesNotBegun) {
    Decoder d;
    eng::Prefetch<std::string> p([&d](const std::string& path) { return d(path); });
    p.ask({"slow", "later"});
    d.waitUntilInSlow();
    EXPECT_FALSE(p.take("later")) << "a file not begun is the taker's to decode";
    EXPECT_FALSE(p.take("never asked"));
    d.release();
    EXPECT_EQ(p.take("slow"), "data of slow");
    p.ask({"slow", "later"});  // each file is asked for once
    EXPECT_FALSE(p.take("slow"));
    p.stop();
    EXPECT_EQ(d.decoded, std::vector<std::string>{"slow"});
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
    std::filesystem::remove_all(dir);
    auto pic = e.picture("a.png");
    ASSERT_TRUE(pic) << log.str();
    EXPECT_EQ(pic->width(), 4);
    EXPECT_EQ(e.picture("a.png"), pic);
    EXPECT_EQ(e.pictureDecodes().total(), 1);
}

}  // namespace
