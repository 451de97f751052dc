#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/sdl_click.h"
#include "engine/sdl_keys.h"

namespace eng {

void setWindowClass(const std::string& windowClass) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 1);
}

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

bool defaultWindowSize(int* w, int* h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 16 || usable.h < 16) return false;
    // Most of the display, leaving room for the window's frame and the desktop's panels.
    *w = usable.w * 9 / 10;
    *h = usable.h * 9 / 10;
    return true;
}

namespace {

constexpr int kMinimumW = 480, kMinimumH = 270;

struct WindowGone {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The book's window: its events, its frames at real time, and what it shows.
class Window {
  public:
    Window(Engine& e, const WindowOptions& o) : e_(e), o_(o) {}

    // False and one console line when no window or no way to draw in it can be had.
    bool open() {
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (o_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        win_.reset(SDL_CreateWindow("The Giant Root", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    e_.screen.pixelW, e_.screen.pixelH, flags));
        if (!win_) {
            e_.log() << "kuprevi: cannot open a window: " << SDL_GetError() << '\n';
            return false;
        }
        sdl_.reset(SDL_CreateRenderer(win_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!sdl_) sdl_.reset(SDL_CreateRenderer(win_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!sdl_) {
            e_.log() << "kuprevi: cannot draw in the window: " << SDL_GetError() << '\n';
            return false;
        }
        // Small enough for a corner of the desktop, large enough that a figure can still be told
        // apart; set once the renderer is made, since making it may make the window anew.
        SDL_SetWindowMinimumSize(win_.get(), std::min(kMinimumW, e_.screen.pixelW),
                                 std::min(kMinimumH, e_.screen.pixelH));
        if (!o_.icon.empty()) {
            if (SDL_Surface* icon = IMG_Load(o_.icon.c_str())) {
                SDL_SetWindowIcon(win_.get(), icon);
                SDL_FreeSurface(icon);
            }
        }
        // The pages keep the screen they were built for; SDL scales it into whatever the window
        // becomes (letterboxed, at the display's own pixels) and maps the mouse back onto it.
        SDL_RenderSetLogicalSize(sdl_.get(), e_.screen.pixelW, e_.screen.pixelH);
        renderer_.emplace(sdl_.get(), &e_.log());
        last_ = opened_ = SDL_GetPerformanceCounter();
        return true;
    }

    // What the window runs on, for the line a script prints on opening.
    std::string describe() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_.get(), &info);
        const char* audio = SDL_GetCurrentAudioDriver();
        return std::to_string(e_.screen.pixelW) + "x" + std::to_string(e_.screen.pixelH) + ", video " +
               SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") + ", audio " +
               (audio ? audio : "none");
    }

    bool closed() const { return closed_; }
    // The first frame's time starts now, not at opening.
    void startClock() { last_ = SDL_GetPerformanceCounter(); }
    // While a script plays, only its own presses count as the mouse.
    void scriptOnly(bool on) { scriptOnly_ = on; }

    // Handles every event waiting in the queue.
    void pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handle(ev);
    }

    // A press and a release at a content point, handled as the window handles the mouse.
    void click(Point p) {
        // Pushed events pass SDL's mapping from the window onto the screen too, so they start
        // where a real pointer over that point would be.
        Point logical = e_.screen.toPixels(p);
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(sdl_.get(), static_cast<float>(logical.x), static_cast<float>(logical.y),
                                  &wx, &wy);
        pushScriptClick(win_.get(), wx, wy);
        pump();
    }

    // Advances the book by the real time since the last frame, draws it and keeps to the frame rate.
    void frame() {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = (now - last_) * 1000.0 / freq_;
        last_ = now;
        // After a stall (a dragged window, a debugger) the book resumes instead of racing.
        e_.frame(std::clamp(dt, 0.0, 100.0));
        // A frame in which nothing on the screen changed is not drawn at all.
        const bool drawn = renderer_->drawChanges(e_.stage.root(), e_.screen);
        if (drawn) SDL_RenderPresent(sdl_.get());
        if (stats_.frames == 0 && SDL_getenv("KUPREVI_FRAME_STATS"))
            e_.log() << "kuprevi: first frame shown at "
                     << std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count()
                     << " ms" << std::endl;
        double spent = (SDL_GetPerformanceCounter() - now) * 1000.0 / freq_;
        ++stats_.frames;
        stats_.drawn += drawn ? 1 : 0;
        stats_.pixels += static_cast<double>(renderer_->changedPixels());
        stats_.slowest = std::max(stats_.slowest, spent);
        if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
    }

    // With KUPREVI_FRAME_STATS set, one line on how the frames went, for measuring.
    void reportFrames() const {
        if (!SDL_getenv("KUPREVI_FRAME_STATS")) return;
        const double s = (SDL_GetPerformanceCounter() - opened_) / freq_;
        e_.log() << "kuprevi: window frames: " << stats_.frames << " in " << s << " s ("
                 << (s > 0 ? stats_.frames / s : 0) << " a second), " << stats_.drawn << " drawn, "
                 << 100 * stats_.pixels / std::max(1.0, static_cast<double>(stats_.frames)) /
                        e_.screen.pixelW / e_.screen.pixelH
                 << " % of the screen drawn a frame, slowest " << stats_.slowest << " ms" << std::endl;
    }

    // Draws the book as it is now and writes what the window holds as a PNG.
    bool screenshot(const std::string& file, std::string* error) {
        // What the window shows: the whole screen brought up to date through the window's own canvas.
        renderer_->invalidate();
        renderer_->drawChanges(e_.stage.root(), e_.screen);
        int w = 0, h = 0;
        // Read back the whole window, letterbox included, in the display's pixels.
        SDL_RenderSetLogicalSize(sdl_.get(), 0, 0);
        SDL_RenderSetViewport(sdl_.get(), nullptr);
        SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surf(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
        bool ok = surf &&
                  SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels,
                                       surf->pitch) == 0 &&
                  IMG_SavePNG(surf.get(), file.c_str()) == 0;
        if (!ok && error) *error = SDL_GetError();
        SDL_RenderSetLogicalSize(sdl_.get(), e_.screen.pixelW, e_.screen.pixelH);
        return ok;
    }

  private:
    // The few keys a person expects; a child banging the keyboard changes nothing else.
    void key(const SDL_KeyboardEvent& k) {
        if (k.repeat) return;
        // Lock keys aside, the modifiers held must be exactly the ones a key asks for.
        const Uint16 mods = k.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI);
        const bool none = mods == 0, ctrl = mods && !(mods & ~KMOD_CTRL), alt = mods && !(mods & ~KMOD_ALT);
        const SDL_Keycode code = k.keysym.sym;
        const bool full = SDL_GetWindowFlags(win_.get()) & SDL_WINDOW_FULLSCREEN;
        if ((none && code == SDLK_F11) || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
            SDL_SetWindowFullscreen(win_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (none && code == SDLK_ESCAPE && full) {
            SDL_SetWindowFullscreen(win_.get(), 0);
        } else if (ctrl && code == SDLK_q) {
            closed_ = true;
        } else if (const std::string name = keyName(k); !name.empty()) {
            e_.key(name);
        }
    }

    void handle(const SDL_Event& ev) {
        if (ev.type == SDL_QUIT) closed_ = true;
        // The window's pixels are gone or moved: the next frame is drawn whole.
        const bool redraw = ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET ||
                            (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                            ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                            ev.window.event == SDL_WINDOWEVENT_RESTORED));
        if (redraw && renderer_) renderer_->invalidate();
        if (ev.type == SDL_KEYDOWN) key(ev.key);
        // Out of focus or minimised counts as the application paused, as on a phone.
        if (ev.type == SDL_WINDOWEVENT) {
            auto w = ev.window.event;
            bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
            bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
            if (away || back) e_.setSuspended(away);
        }
        bool button = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP;
        if (scriptOnly_ && (button || ev.type == SDL_MOUSEMOTION)) {
            Uint32 which = button ? ev.button.which : ev.motion.which;
            if (which != kScriptMouse) return;
        }
        if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
            down_ = true;
            start_ = e_.screen.toContent(ev.button.x, ev.button.y);
            e_.stage.touch(start_, TouchPhase::Began);
        } else if (ev.type == SDL_MOUSEMOTION && down_) {
            e_.stage.touch(e_.screen.toContent(ev.motion.x, ev.motion.y), TouchPhase::Moved);
        } else if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT && down_) {
            down_ = false;
            Point p = e_.screen.toContent(ev.button.x, ev.button.y);
            e_.stage.touch(p, TouchPhase::Ended);
            if (std::hypot(p.x - start_.x, p.y - start_.y) <= kTapSlop) e_.stage.tap(p);
        }
    }

    Engine& e_;
    const WindowOptions& o_;
    std::unique_ptr<SDL_Window, WindowGone> win_;
    std::unique_ptr<SDL_Renderer, WindowGone> sdl_;
    std::optional<Renderer> renderer_;  // its textures go before the SDL renderer
    bool closed_ = false;
    bool scriptOnly_ = false;
    bool down_ = false;
    Point start_;
    Uint64 last_ = 0, opened_ = 0;
    struct {
        unsigned long frames = 0, drawn = 0;
        double slowest = 0;  // ms of work in a frame, the wait for the next left out
        double pixels = 0;   // drawn again
    } stats_;
    const double freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

// A script's taps as clicks in the window, its screenshots read back from it.
class WindowBackend : public ScriptBackend {
  public:
    explicit WindowBackend(Window& w) : w_(w) {}
    void tap(Point p) override { w_.click(p); }
    bool screenshot(const std::string& file, std::string* error) override {
        return w_.screenshot(file, error);
    }
    bool realTime() const override { return true; }

  private:
    Window& w_;
};

}  // namespace

int runWindow(Engine& e, const WindowOptions& options) {
    Window window(e, options);
    if (!window.open()) return 1;
    if (options.opened) options.opened();
    window.startClock();
    while (!window.closed()) {
        window.pump();
        window.frame();
    }
    window.reportFrames();
    return 0;
}

int runScriptInWindow(Engine& e, const WindowOptions& options, ScriptWorld& world, const std::string& file,
                      std::ostream& out) {
    ScriptRun run(e, world, file, out);
    if (!run.load()) return run.status();
    Window window(e, options);
    if (!window.open()) {
        run.abandon("no window to play the script in");
        return run.status();
    }
    out << "kuprevi: playing " << file << " in a window (" << window.describe() << ")" << std::endl;
    window.scriptOnly(true);
    WindowBackend backend(window);
    for (bool waiting = run.step(backend); waiting; waiting = run.step(backend)) {
        window.pump();
        if (window.closed()) break;
        window.frame();
    }
    window.reportFrames();
    if (window.closed()) run.abandon("the window was closed before the script's end");
    return run.status();
}

}  // namespace eng
