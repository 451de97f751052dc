// A bare SDL program beside the book: a window of the same size and flags, cleared and presented
// every display frame, so the book's figures in a window have the floor they stand on.
//   bare_loop WxH SECONDS [--copy]   (--copy: one full-window picture copied a frame as well)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc < 3 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w < 16 || h < 16) {
        std::fprintf(stderr, "usage: bare_loop WxH SECONDS [--copy]\n");
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const bool copy = argc > 3 && std::string_view(argv[3]) == "--copy";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) {
        std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(r, w, h);
    SDL_Texture* full = nullptr;
    if (copy) {
        full = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(full, SDL_ScaleModeNearest);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    unsigned long frames = 0;
    for (bool going = true; going;) {
        for (SDL_Event ev; SDL_PollEvent(&ev);) going = going && ev.type != SDL_QUIT;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (static_cast<double>(now - start) / static_cast<double>(freq) >= seconds) break;
        SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
        SDL_RenderClear(r);
        if (full) SDL_RenderCopy(r, full, nullptr, nullptr);
        SDL_RenderPresent(r);
        // The same line as the book's, for measuring its start-up against this one's.
        if (frames == 0 && SDL_getenv("KUPREVI_FRAME_STATS")) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            std::printf("first frame shown at %lld ms\n", static_cast<long long>(ms.count()));
            std::fflush(stdout);
        }
        ++frames;
        // The book keeps to 60 frames a second itself where vsync is not given; so does this.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / freq;
        if (spent < 1000.0 / 60 - 1) SDL_Delay(static_cast<Uint32>(1000.0 / 60 - spent));
    }
    const double s = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    std::printf("bare frames: %lu in %g s (%g a second)\n", frames, s, frames / s);
    if (full) SDL_DestroyTexture(full);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
