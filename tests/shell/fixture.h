/*
 * Gives the shell tests an engine that runs without real time, and the files to feed it. A test
 * builds a Routines, puts rects or sprites on the stage, calls a shared routine and then moves the
 * clock with runTo. That runs frames of dt while the next one still ends by the given time, so the
 * clock may stop up to a frame short of it. Button pictures and silent sounds are written to disk
 * on demand.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "shell/functions.h"
#include "shell/page_state.h"

namespace shelltest {

// A headless engine with audio, a page state and the shared routines, as a page has them.
struct Routines {
    // Declaration order matters: the engine is given the address of log, and audio, s and
    // functions are built from the engine, so log and engine must come first and are destroyed
    // last.
    std::ostringstream log, console;
    eng::Engine engine{eng::Engine::Options{.log = &log}};
    eng::Audio audio{eng::Audio::Mode::Headless, engine.clock, log};
    shell::PageState s{engine.timers};
    shell::Functions functions{engine, audio, console};

    Routines() {
        // Audio moves on only while frames run. The hook holds `this`, so a Routines must stay
        // where it was built.
        engine.onFrameStart([this] { audio.update(); });
    }
    // Runs whole frames until the clock reaches `ms`.
    void runTo(double ms, double dt = eng::kFrameMs) {
        while (engine.clock.now() + dt <= ms + 1e-9) engine.frame(dt);
    }
    eng::Ref<eng::Rect> rect(const std::string& name, double w = 100, double h = 100) {
        auto r = engine.newRect(engine.stage.pages(), w, h);
        r->set("name", name);
        return r;
    }
    eng::Ref<eng::Sprite> sprite(const std::string& name, double passMs = 500) {
        // A strip of 40 x 10 holds four cells of 10 x 10, which is what the sheet's 10, 10, 4 and
        // the frames 1 to 4 count on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
        auto sheet =
            std::make_shared<eng::Sheet>(eng::Sheet{std::make_shared<eng::Picture>(surface), 10, 10, 4});
        auto sp = engine.newSprite(
            engine.stage.pages(), sheet,
            {eng::Sequence{.name = "go", .frames = {1, 2, 3, 4}, .time = passMs, .loopCount = 1}});
        sp->set("name", name);
        return sp;
    }
};

// White 60 x 60 pictures for the two page buttons under dir/images/.
inline void writeButtonPictures(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "images");
    for (const char* name : {"images/next.png", "images/previous.png"}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
        // With all 32 bits set the pixel is opaque white whatever the order of the channels.
        SDL_FillRect(s, nullptr, 0xffffffff);
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
    }
}

// A silent mono WAV of `ms` milliseconds in a fresh temporary folder.
inline std::string silentWav(const std::string& name, int ms) {
    // The process id keeps test runs side by side apart; within one process a repeated name
    // overwrites the earlier file.
    auto dir = std::filesystem::temp_directory_path() / ("kuprevi-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // Two bytes a frame: 100 ms gives 2205 frames and 4410 bytes. The product rate * ms is taken
    // in 32 unsigned bits, so ms must not be negative and must stay below about 194,000.
    const std::uint32_t rate = 22050, frames = rate * ms / 1000, bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
    return path;
}

}  // namespace shelltest
