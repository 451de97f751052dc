#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"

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
                 {"folder.png", "not a file"},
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

TEST_F(LoadTest, ASheetTooSmallIsToldOnceHoweverManyCutIt) {
    EXPECT_NE(e->sheet("whole.png", 10, 10, 4), nullptr);
    EXPECT_EQ(e->sheet("whole.png", 10, 10, 5), nullptr);
    EXPECT_EQ(e->sheet("whole.png", 10, 10, 5), nullptr);
    EXPECT_EQ(log.str(), "book: sprite sheet whole.png is 40x10, too small for 5 frames of 10x10\n");
}

}  // namespace
