#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/render.h"
#include "engine/sdl_keys.h"
#include "engine/sdl_view.h"
#include "engine/x_server.h"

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
    // Where OpenGL would be the CPU's anyway, SDL's software renderer draws straight into the
    // window's shared memory: the first frame comes without loading and starting a GL driver.
    // One asked for by name (SDL_RENDER_DRIVER) is kept.
    if (driver == "x11" && xServerWithoutGpu() &&
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT))
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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

// The book's window: its events, its display frames at real time, and what it shows.
class Window : public Backend {
  public:
    Window(Engine& e, const WindowOptions& o)
        : e_(e), o_(o), view_(e), pointer_(e, [](double x, double y) {
              return Point{x, y};
          }) {}

    bool open() override {
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (o_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!view_.open(o_.title, flags, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return false;
        view_.learnWhetherPresentsKeepPixels();
        // Small enough for a corner of the desktop, large enough that a figure can still be told
        // apart; set once the renderer is made, since making it may make the window anew.
        SDL_SetWindowMinimumSize(view_.window(), std::min(kMinimumW, e_.screen.pixelW),
                                 std::min(kMinimumH, e_.screen.pixelH));
        if (!o_.icon.empty()) {
            if (SDL_Surface* icon = IMG_Load(o_.icon.c_str())) {
                SDL_SetWindowIcon(view_.window(), icon);
                SDL_FreeSurface(icon);
            }
        }
        // The pages keep the screen they were built for; SDL scales it into whatever the window
        // becomes (letterboxed, at the display's own pixels) and maps the pointer back onto it.
        // Drawn in software, every copy scaled would go through SDL's slowest blits: the screen
        // is made anew at the window's size instead, once the size has held for a moment.
        SDL_RenderSetLogicalSize(view_.renderer(), e_.screen.pixelW, e_.screen.pixelH);
        // The black the page fades in from is shown at once, while its pictures are decoded.
        view_.draw();
        opened_ = SDL_GetPerformanceCounter();
        // The first frame's time starts now, not at opening, and it is the fade's first step: the
        // black before it is shown already.
        last_ = SDL_GetPerformanceCounter() - static_cast<Uint64>(freq_ * kFrameMs / 1000);
        return true;
    }

    std::string describe() const override { return "in a window (" + view_.describe() + ")"; }

    // A press and a release at a content point, handled as the window handles the mouse.
    void tap(Point p) override {
        // Pushed events pass SDL's mapping from the window onto the screen too, so they start
        // where a real pointer over that point would be.
        Point logical = e_.screen.toPixels(p);
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(view_.renderer(), static_cast<float>(logical.x),
                                  static_cast<float>(logical.y), &wx, &wy);
        pushScriptClick(view_.window(), wx, wy);
        pump();
    }

    bool screenshot(const std::string& file, std::string* error) override {
        return view_.screenshot(file, error);
    }
    bool realTime() const override { return true; }

    bool run(const std::function<bool()>& before) override {
        // While a script plays, only its own presses count as the mouse.
        pointer_.scriptOnly(static_cast<bool>(before));
        bool ended = false;
        for (bool going = true; going && !closed_;) {
            pump();
            if (closed_) break;
            if (e_.resting()) {
                // Nobody can see the book: nothing is drawn, and the loop sleeps until an event.
                SDL_Event ev;
                if (SDL_WaitEventTimeout(&ev, 1000)) handle(ev);
                continue;
            }
            frame([&] { return going = !before || before(); });
            ended = !going;
        }
        reportFrames();
        return ended || !before;
    }

  private:
    void pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handle(ev);
    }

    // One display frame: the real time since the last one handed to the book's clock (BEFORE runs
    // ahead of each of its steps), then one drawing of what changed.
    void frame(const std::function<bool()>& before) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (resized_ && (now - resized_) / freq_ >= kRefitAfterS) refit();
        e_.advance((now - last_) * 1000.0 / freq_, before);
        last_ = now;
        const bool drawn = view_.drawChanges();
        // The first frame that shows the page, not the black it fades in from.
        if (!stats_.pictured && view_.picturesShown() && SDL_getenv("KUPREVI_FRAME_STATS"))
            e_.say() << "first frame shown at "
                     << std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count()
                     << " ms" << std::endl;
        const double spent = (SDL_GetPerformanceCounter() - now) * 1000.0 / freq_;
        ++stats_.frames;
        stats_.pictured = view_.picturesShown();
        stats_.drawn += drawn ? 1 : 0;
        stats_.pixels += static_cast<double>(view_.changedPixels());
        stats_.slowest = std::max(stats_.slowest, spent);
        // Vsync that is asked for is not always given (a virtual display, a frame not drawn): keep
        // to the display's rate ourselves, which costs nothing where the present has waited already.
        const double displayMs = 1000.0 / displayHz();
        if (spent < displayMs - 1) SDL_Delay(static_cast<Uint32>(displayMs - spent));
    }

    // The screen at the window's own pixels, its pictures made again at their new size.
    void refit() {
        resized_ = 0;
        if (!view_.fitScreenToOutput()) return;
        const int w = e_.screen.pixelW, h = e_.screen.pixelH;
        SDL_RenderSetLogicalSize(view_.renderer(), w, h);
        view_.invalidate();
        if (SDL_getenv("KUPREVI_FRAME_STATS"))
            e_.say() << "screen made anew at " << w << "x" << h << std::endl;
    }

    // The display's refresh rate, 60 where it does not say.
    int displayHz() const {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(view_.window());
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate < 20)
            return 60;
        return mode.refresh_rate;
    }

    // With KUPREVI_FRAME_STATS set, one line on how the frames went, for measuring.
    void reportFrames() const {
        if (!SDL_getenv("KUPREVI_FRAME_STATS")) return;
        const double s = (SDL_GetPerformanceCounter() - opened_) / freq_;
        e_.say() << "window frames: " << stats_.frames << " in " << s << " s ("
                 << (s > 0 ? stats_.frames / s : 0) << " a second), " << stats_.drawn << " drawn, "
                 << 100 * stats_.pixels / std::max(1.0, static_cast<double>(stats_.frames)) /
                        e_.screen.pixelW / e_.screen.pixelH
                 << " % of the screen drawn a frame, slowest " << stats_.slowest << " ms" << std::endl;
    }

    // The few keys a person expects; a child banging the keyboard changes nothing else.
    void key(const SDL_KeyboardEvent& k) {
        if (k.repeat) return;
        // Lock keys aside, the modifiers held must be exactly the ones a key asks for.
        const Uint16 mods = k.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI);
        const bool none = mods == 0, ctrl = mods && !(mods & ~KMOD_CTRL), alt = mods && !(mods & ~KMOD_ALT);
        const SDL_Keycode code = k.keysym.sym;
        SDL_Window* win = view_.window();
        const bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN;
        if ((none && code == SDLK_F11) || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
            SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (none && code == SDLK_ESCAPE && full) {
            SDL_SetWindowFullscreen(win, 0);
        } else if (ctrl && code == SDLK_q) {
            closed_ = true;
        } else if (const std::string name = keyName(k); !name.empty()) {
            e_.key(name);
        }
    }

    // Minimised or hidden, the book rests and lets the screen saver come; merely out of focus, it
    // plays on, since it can still be seen.
    void restIfUnseen() {
        const bool unseen = SDL_GetWindowFlags(view_.window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
        if (unseen == e_.resting()) return;
        e_.rest(unseen);
        if (unseen) {
            SDL_EnableScreenSaver();
        } else {
            SDL_DisableScreenSaver();
            view_.invalidate();
            last_ = SDL_GetPerformanceCounter();
        }
    }

    void handle(const SDL_Event& ev) {
        if (ev.type == SDL_WINDOWEVENT) restIfUnseen();
        if (ev.type == SDL_QUIT) closed_ = true;
        // The window's pixels are gone or moved: the next frame is drawn whole.
        const bool redraw = ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET ||
                            (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                            ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                            ev.window.event == SDL_WINDOWEVENT_RESTORED));
        if (redraw) view_.invalidate();
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            view_.drawsInSoftware())
            resized_ = SDL_GetPerformanceCounter();
        if (ev.type == SDL_KEYDOWN) key(ev.key);
        pointer_.handle(ev);
    }

    Engine& e_;
    const WindowOptions& o_;
    SdlView view_;
    Pointer pointer_;
    bool closed_ = false;
    Uint64 last_ = 0, opened_ = 0;
    // Drawn in software, the screen follows the window's size; resized_ is when it last changed.
    Uint64 resized_ = 0;
    // A window dragged to a new size sends many sizes: the pictures are made for the last one.
    static constexpr double kRefitAfterS = 0.15;
    struct {
        unsigned long frames = 0, drawn = 0;
        bool pictured = false;  // a frame has shown a picture
        double slowest = 0;     // ms of work in a frame, the wait for the next left out
        double pixels = 0;      // drawn again
    } stats_;
    const double freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

}  // namespace

std::unique_ptr<Backend> windowBackend(Engine& engine, const WindowOptions& options) {
    return std::make_unique<Window>(engine, options);
}

}  // namespace eng
