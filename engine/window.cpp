#include "engine/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render.h"

namespace eng {

bool displayAvailable(std::string* why) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that draw nowhere; unless asked for, they are no display.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (SDL_GetNumVideoDisplays() < 1 || (!asked && (driver == "offscreen" || driver == "dummy"))) {
        if (why) *why = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

namespace {
// A press and release this close together (content units) is a tap.
constexpr double kTapSlop = 12;
}  // namespace

int runWindow(Engine& e, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* win = SDL_CreateWindow("kuprevi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       e.screen.pixelW, e.screen.pixelH, flags);
    if (!win) {
        e.log() << "kuprevi: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        e.log() << "kuprevi: cannot draw in the window: " << SDL_GetError() << '\n';
        SDL_DestroyWindow(win);
        return 1;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl, &ow, &oh);
    if (ow != e.screen.pixelW || oh != e.screen.pixelH) e.setScreen(ow, oh);
    {
        Renderer renderer(sdl);
        bool down = false;
        Point start;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        for (bool running = true; running;) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) running = false;
                // Out of focus or minimised counts as the application paused, as on a phone.
                if (ev.type == SDL_WINDOWEVENT) {
                    auto w = ev.window.event;
                    bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
                    bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
                    if (away || back) e.setSuspended(away);
                }
                if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
                    down = true;
                    start = e.screen.toContent(ev.button.x, ev.button.y);
                    e.stage.touch(start, "began");
                } else if (ev.type == SDL_MOUSEMOTION && down) {
                    e.stage.touch(e.screen.toContent(ev.motion.x, ev.motion.y), "moved");
                } else if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT && down) {
                    down = false;
                    Point p = e.screen.toContent(ev.button.x, ev.button.y);
                    e.stage.touch(p, "ended");
                    if (std::hypot(p.x - start.x, p.y - start.y) <= kTapSlop) e.stage.tap(p);
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = (now - last) * 1000.0 / freq;
            last = now;
            // After a stall (a dragged window, a debugger) the book resumes instead of racing.
            e.frame(std::clamp(dt, 0.0, 100.0));
            renderer.draw(e.stage.root(), e.screen);
            SDL_RenderPresent(sdl);
            double spent = (SDL_GetPerformanceCounter() - now) * 1000.0 / freq;
            if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    return 0;
}

}  // namespace eng
