#include "engine/web.h"

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/prefetch.h"
#include "engine/render.h"
#include "engine/sdl_click.h"
#include "engine/sdl_keys.h"

namespace eng {

namespace {
// Queued decoding stops once a frame has spent this long, so that it never delays the next frame.
constexpr double kFrameBudgetMs = 8;
// The most book time one browser frame may make up; after a longer stall the book resumes.
constexpr double kMaxFrameMs = 100;
}  // namespace

class WebCanvas::Impl {
  public:
    explicit Impl(Engine& e) : e_(e) {}
    ~Impl() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (win_) SDL_DestroyWindow(win_);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            e_.log() << "kuprevi: cannot start the canvas: " << SDL_GetError() << '\n';
            return false;
        }
        // Resizable: the page's style sizes the canvas, and SDL follows the browser window.
        win_ = SDL_CreateWindow("kuprevi", 0, 0, e_.screen.pixelW, e_.screen.pixelH,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (win_) sdl_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl_) {
            e_.log() << "kuprevi: cannot draw on the canvas: " << SDL_GetError() << '\n';
            return false;
        }
        renderer_.emplace(sdl_, &e_.log());
        fitScreen();
        // The narration card's words go to the page's live region, which screen readers read out.
        e_.setAnnouncer([](const std::string& text) {
            EM_ASM({ Module.kuprevi.narration(UTF8ToString($0)); }, text.c_str());
        });
        return true;
    }

    std::string describe() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        const char* audio = SDL_GetCurrentAudioDriver();
        return std::to_string(e_.screen.pixelW) + "x" + std::to_string(e_.screen.pixelH) + ", video " +
               SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") + ", audio " +
               (audio ? audio : "none");
    }

    void run(std::function<bool()> before, std::function<void()> after) {
        before_ = std::move(before);
        after_ = std::move(after);
        emscripten_request_animation_frame_loop(&Impl::animationFrame, this);
    }

    void click(Point p) {
        Point px = e_.screen.toPixels(p);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win_, &ww, &wh);
        // Mouse events come in the window's own units, which are CSS pixels on a HiDPI screen.
        pushScriptClick(win_, static_cast<Sint32>(std::lround(px.x * ww / e_.screen.pixelW)),
                        static_cast<Sint32>(std::lround(px.y * wh / e_.screen.pixelH)));
        pump();
    }

    void awaitPointerTap(Point p) {
        Point px = e_.screen.toPixels(p);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win_, &ww, &wh);
        awaiting_ = true;
        EM_ASM({ Module.kuprevi.awaitTap($0, $1); }, px.x * ww / e_.screen.pixelW,
               px.y * wh / e_.screen.pixelH);
    }

    bool awaitingTap() const { return awaiting_; }
    void scriptOnly(bool on) { scriptOnly_ = on; }
    double lastUpdateMs() const { return updateMs_; }
    void restartClock() { lastMs_ = -1; }

    bool screenshot(const std::string& file, std::string* error) {
        renderer_->draw(e_.stage.root(), e_.screen);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        bool ok =
            surf &&
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels, surf->pitch) == 0 &&
            IMG_SavePNG(surf, file.c_str()) == 0;
        if (!ok && error) *error = SDL_GetError();
        SDL_FreeSurface(surf);
        return ok;
    }

  private:
    static EM_BOOL animationFrame(double timeMs, void* self) {
        return static_cast<Impl*>(self)->frame(timeMs) ? EM_TRUE : EM_FALSE;
    }

    // One animation frame; false ends the loop.
    bool frame(double timeMs) {
        const double start = emscripten_get_now();
        pump();
        // After a stall (a hidden tab) the book resumes instead of racing.
        const double dt = lastMs_ < 0 ? kFrameMs : std::clamp(timeMs - lastMs_, 0.0, kMaxFrameMs);
        lastMs_ = timeMs;
        // A slow browser frame is made up in steps of one frame's length, so the book and a script
        // see the same steps as in the window whatever the browser's pace.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt / kFrameMs - 0.01)));
        double updateMs = 0;
        int updates = 0;
        for (int i = 0; i < steps; ++i) {
            // While a real tap is awaited the book's time stands still, as if the tap took no time.
            if (awaiting_) break;
            if (before_ && !before_()) return false;
            if (awaiting_) break;
            const double updateStart = emscripten_get_now();
            e_.frame(dt / steps);
            updateMs += emscripten_get_now() - updateStart;
            ++updates;
        }
        if (updates > 0) updateMs_ = updateMs / updates;
        renderer_->draw(e_.stage.root(), e_.screen);
        SDL_RenderPresent(sdl_);
        if (after_) after_();
        while (emscripten_get_now() - start < kFrameBudgetMs && prefetchStep()) {
        }
        return true;
    }

    void pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handle(ev);
    }

    void fitScreen() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        if (w > 0 && h > 0 && (w != e_.screen.pixelW || h != e_.screen.pixelH)) e_.setScreen(w, h);
        EM_ASM({ Module.kuprevi.canvasSize($0, $1); }, e_.screen.pixelW, e_.screen.pixelH);
    }

    // A window position (CSS pixels) in the canvas's own pixels.
    Point toPixels(double x, double y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(win_, &ww, &wh);
        return {x * e_.screen.pixelW / std::max(ww, 1), y * e_.screen.pixelH / std::max(wh, 1)};
    }

    void press(Point px) {
        down_ = true;
        start_ = e_.screen.toContent(px.x, px.y);
        e_.stage.touch(start_, TouchPhase::Began);
    }
    void move(Point px) { e_.stage.touch(e_.screen.toContent(px.x, px.y), TouchPhase::Moved); }
    void release(Point px, bool real) {
        down_ = false;
        Point p = e_.screen.toContent(px.x, px.y);
        e_.stage.touch(p, TouchPhase::Ended);
        if (std::hypot(p.x - start_.x, p.y - start_.y) <= kTapSlop) e_.stage.tap(p);
        if (real && awaiting_) {
            awaiting_ = false;
            EM_ASM({ Module.kuprevi.tapAt = null; });
        }
    }

    void handle(const SDL_Event& ev) {
        if (ev.type == SDL_WINDOWEVENT) {
            auto w = ev.window.event;
            if (w == SDL_WINDOWEVENT_SIZE_CHANGED || w == SDL_WINDOWEVENT_RESIZED) fitScreen();
            // A hidden tab or a page out of focus counts as the application paused, as on a phone.
            bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_HIDDEN;
            bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_SHOWN;
            if (away || back) e_.setSuspended(away);
            return;
        }
        switch (ev.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                const bool button = ev.type != SDL_MOUSEMOTION;
                const Uint32 which = button ? ev.button.which : ev.motion.which;
                // Fingers are followed as fingers; SDL's mouse copies of them are left out.
                if (which == SDL_TOUCH_MOUSEID || finger_) return;
                if (scriptOnly_ && which != kScriptMouse) return;
                if (button && ev.button.button != SDL_BUTTON_LEFT) return;
                const Point px =
                    button ? toPixels(ev.button.x, ev.button.y) : toPixels(ev.motion.x, ev.motion.y);
                if (ev.type == SDL_MOUSEBUTTONDOWN) {
                    press(px);
                } else if (down_ && ev.type == SDL_MOUSEMOTION) {
                    move(px);
                } else if (down_ && ev.type == SDL_MOUSEBUTTONUP) {
                    release(px, which != kScriptMouse);
                }
                return;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (scriptOnly_) return;
                const Point px{ev.tfinger.x * e_.screen.pixelW, ev.tfinger.y * e_.screen.pixelH};
                // The first finger on the glass drives; the others wait until it lifts.
                if (ev.type == SDL_FINGERDOWN) {
                    if (finger_ || down_) return;
                    finger_ = ev.tfinger.fingerId;
                    press(px);
                } else if (finger_ && *finger_ == ev.tfinger.fingerId) {
                    if (ev.type == SDL_FINGERMOTION) {
                        move(px);
                    } else {
                        finger_.reset();
                        release(px, true);
                    }
                }
                return;
            }
            case SDL_KEYDOWN:
                if (const std::string name = keyName(ev.key); !name.empty()) e_.key(name);
                return;
            default:
                return;
        }
    }

    Engine& e_;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::optional<Renderer> renderer_;  // its textures go before the SDL renderer
    std::function<bool()> before_;
    std::function<void()> after_;
    double lastMs_ = -1;
    double updateMs_ = 0;
    bool scriptOnly_ = false;
    bool awaiting_ = false;
    bool down_ = false;
    std::optional<SDL_FingerID> finger_;
    Point start_;
};

WebCanvas::WebCanvas(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
WebCanvas::~WebCanvas() = default;
bool WebCanvas::open() { return impl_->open(); }
std::string WebCanvas::describe() const { return impl_->describe(); }
void WebCanvas::run(std::function<bool()> before, std::function<void()> after) {
    impl_->run(std::move(before), std::move(after));
}
void WebCanvas::click(Point p) { impl_->click(p); }
void WebCanvas::awaitPointerTap(Point p) { impl_->awaitPointerTap(p); }
bool WebCanvas::awaitingTap() const { return impl_->awaitingTap(); }
void WebCanvas::scriptOnly(bool on) { impl_->scriptOnly(on); }
bool WebCanvas::screenshot(const std::string& file, std::string* error) {
    return impl_->screenshot(file, error);
}
double WebCanvas::lastUpdateMs() const { return impl_->lastUpdateMs(); }
void WebCanvas::restartClock() { impl_->restartClock(); }

}  // namespace eng
