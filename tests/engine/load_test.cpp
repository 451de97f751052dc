#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/render.h"

namespace {

namespace fs = std::filesystem;

// A folder of pictures: a whole 40 x 10 PNG, and files broken in each way a picture can be.
struct LoadTest : ::testing::Test {
    // One folder per process: CTest runs each case as its own process, side by side.
    fs::path dir = fs::path(::testing::TempDir()) / ("kuprevi_load_test_" + std::to_string(::getpid()));
    std::ostringstream log;
    std::unique_ptr<eng::Engine> e;

    LoadTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "folder.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (dir / "whole.png").c_str());
        SDL_FreeSurface(s);
        std::ifstream in(dir / "whole.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / "truncated.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        std::ofstream(dir / "text.png") << "a text file, not a picture\n";
        std::ofstream(dir / "empty.png");
        ::mkfifo((dir / "pipe.png").c_str(), 0600);
        // A whole header that claims what no decoder should be asked to hold, and nothing after it.
        std::ofstream(dir / "huge.png", std::ios::binary)
            << bytes.substr(0, 16) << std::string("\0\0\x4e\x20\0\0\x4e\x20", 8) << bytes.substr(24);
        std::ofstream(dir / "many.png", std::ios::binary)
            << bytes.substr(0, 16) << std::string("\0\0\x0f\xa0\0\0\x0f\xa0", 8) << bytes.substr(24);
        e = std::make_unique<eng::Engine>(
            eng::Engine::Options{.assets = dir.string(), .log = &log, .logPrefix = "book: "});
    }
    ~LoadTest() override { fs::remove_all(dir); }
    std::string full(const std::string& name) const { return (dir / name).string(); }
};

// A picture that will not load is missing, with one line naming it, what is wrong and what was
// expected; asking again says nothing more.
TEST_F(LoadTest, ABrokenPictureIsMissingWithOneLine) {
    struct Case {
        const char* file;
        const char* why;  // the start of the reason
    } cases[] = {{"absent.png", "no such file"},
                 {"folder.png", "it is a folder"},
                 {"pipe.png", "it is not a regular file"},
                 {"huge.png", "it is 20000x20000 pixels, more than the 8192 pixels a side may be"},
                 {"many.png", "it is 4000x4000 pixels, more than the 8 megapixels a picture may hold"},
                 {"empty.png", "the file is empty"},
                 {"text.png", ""},
                 {"truncated.png", ""}};
    for (const auto& c : cases) {
        log.str("");
        EXPECT_EQ(e->picture(c.file), nullptr) << c.file;
        EXPECT_FALSE(e->newImage(e->stage.pages(), c.file)) << c.file;
        const std::string line = log.str();
        EXPECT_EQ(line.rfind("book: cannot load picture " + full(c.file) + ": " + c.why, 0), 0u) << line;
        EXPECT_NE(line.find(" (expected a PNG picture)\n"), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    EXPECT_NE(e->picture("whole.png"), nullptr);
}

// The book's largest pictures drawn twice as large still load.
TEST_F(LoadTest, PicturesTwiceTheBooksSizeLoad) {
    for (auto [w, h] : {std::pair{4800, 500}, std::pair{2048, 1536}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        const std::string name = "big" + std::to_string(w) + ".png";
        IMG_SavePNG(s, full(name).c_str());
        SDL_FreeSurface(s);
        auto pic = e->picture(name);
        ASSERT_NE(pic, nullptr) << log.str();
        EXPECT_EQ(pic->width(), w);
    }
    EXPECT_EQ(log.str(), "");
}

TEST_F(LoadTest, ASheetTooSmallIsToldOnceHoweverManyCutIt) {
    EXPECT_NE(e->sheet("whole.png", 10, 10, 4), nullptr);
    EXPECT_EQ(e->sheet("whole.png", 10, 10, 5), nullptr);
    EXPECT_EQ(e->sheet("whole.png", 10, 10, 5), nullptr);
    EXPECT_EQ(log.str(), "book: sprite sheet whole.png is 40x10, too small for 5 frames of 10x10\n");
}

}  // namespace

namespace {
// A WxH picture of one colour at PATH under DIR.
void writeFlat(const fs::path& dir, const std::string& path, int w, int h, Uint8 red) {
    fs::create_directories((dir / path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    IMG_SavePNG(s, (dir / path).c_str());
    SDL_FreeSurface(s);
}
}  // namespace

// From 1.5 screen pixels a unit on, a picture comes from its twin at twice the size, keeping its
// size in units; below that, or with no twin, from itself; a broken twin is told once and skipped.
TEST_F(LoadTest, AFineScreenDrawsFromTheTwinAtTwiceTheSize) {
    writeFlat(dir, "images/sheet.png", 30, 10, 10);      // three frames of 10 x 10
    writeFlat(dir, "images@2x/sheet.png", 60, 20, 200);  // its twin
    writeFlat(dir, "images/alone.png", 8, 8, 10);        // no twin
    writeFlat(dir, "images/cracked.png", 8, 8, 10);
    fs::create_directories(dir / "images@2x");
    std::ofstream(dir / "images@2x/cracked.png") << "not a picture\n";
    struct Case {
        int screenW, screenH, density;
    } cases[] = {{1024, 576, 1}, {1535, 864, 1}, {1536, 864, 2}, {2048, 1152, 2}, {4096, 2304, 2}};
    for (const Case& c : cases) {
        std::ostringstream out;
        eng::Engine fine({.screenW = c.screenW, .screenH = c.screenH, .assets = dir.string(), .log = &out});
        EXPECT_EQ(fine.pictureDensity(), c.density) << c.screenW;
        auto sheet = fine.sheet("images/sheet.png", 10, 10, 3);
        ASSERT_TRUE(sheet) << out.str();
        EXPECT_EQ(sheet->picture->density(), c.density) << c.screenW;
        EXPECT_EQ(sheet->picture->width(), 30) << c.screenW;
        EXPECT_EQ(sheet->picture->surface()->w, 30 * c.density) << c.screenW;
        // The sprite's frame is cut from the sheet made at the screen's own scale, and copied unscaled.
        auto sprite = fine.newSprite(fine.stage.pages(), sheet, {{.name = "all", .frames = {1, 2, 3}}});
        sprite->x = 512, sprite->y = 288;
        sprite->setFrame(2);
        SDL_Surface* canvas =
            SDL_CreateRGBSurfaceWithFormat(0, c.screenW, c.screenH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sr = SDL_CreateSoftwareRenderer(canvas);
        {
            eng::Renderer r(sr);
            r.draw(fine.stage.root(), fine.screen);
            const auto& calls = r.lastFrame();
            ASSERT_EQ(calls.size(), 1u);
            const int cell = static_cast<int>(std::lround(10 * fine.screen.scale));
            EXPECT_EQ(calls[0].src.x, cell) << c.screenW;
            EXPECT_EQ(calls[0].src.w, cell) << c.screenW;
            EXPECT_EQ(calls[0].dst.w, static_cast<float>(cell)) << c.screenW;
        }
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(canvas);
        auto alone = fine.picture("images/alone.png");
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->density(), 1);
        EXPECT_EQ(alone->width(), 8);
        EXPECT_EQ(out.str(), "") << "a missing twin is no fault";
        auto cracked = fine.picture("images/cracked.png");
        ASSERT_TRUE(cracked);
        EXPECT_EQ(cracked->density(), 1);
        const std::string told = out.str();
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), c.density > 1 ? 1 : 0) << told;
        if (c.density > 1) {
            EXPECT_NE(told.find("images@2x/cracked.png"), std::string::npos) << told;
        }
    }
}
