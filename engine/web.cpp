#include "engine/web.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/prefetch.h"
#include "engine/sdl_keys.h"
#include "engine/sdl_view.h"

namespace eng {

namespace {
// Queued decoding stops once a frame has spent this long, so that it never delays the next frame.
constexpr double kFrameBudgetMs = 8;
}  // namespace

class WebCanvas::Impl {
  public:
    Impl(Engine& e, bool pointerTaps)
        : e_(e),
          pointerTaps_(pointerTaps),
          view_(e),
          pointer_(e, [this](double x, double y) { return toPixels(x, y); }) {
        pointer_.onViewerRelease = [this] {
            if (!awaiting_) return;
            awaiting_ = false;
            EM_ASM({ Module.kuprevi.tapAt = null; });
        };
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            e_.say() << "cannot start the canvas: " << SDL_GetError() << '\n';
            return false;
        }
        // Resizable: the page's style sizes the canvas, and SDL follows the browser window.
        if (!view_.open("", SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI,
                        SDL_RENDERER_ACCELERATED))
            return false;
        fitScreen();
        // A hidden tab gets no animation frames, so its events would wait in the queue: the book
        // hears of it at once, and rests (its sound paused) until the tab is seen again.
        emscripten_set_visibilitychange_callback(this, false, &Impl::visibilityChanged);
        // The narration card's words go to the page's live region, which screen readers read out.
        e_.setAnnouncer([](const std::string& text) {
            EM_ASM({ Module.kuprevi.narration(UTF8ToString($0)); }, text.c_str());
        });
        return true;
    }

    std::string describe() const { return "in the browser (" + view_.describe() + ")"; }

    void run(const std::function<bool()>& before) {
        before_ = before;
        emscripten_request_animation_frame_loop(&Impl::animationFrame, this);
    }
    void atFrameEnd(std::function<void()> fn) { after_ = std::move(fn); }

    void tap(Point p) {
        Point px = e_.screen.toPixels(p);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(view_.window(), &ww, &wh);
        const double x = px.x * ww / e_.screen.pixelW, y = px.y * wh / e_.screen.pixelH;
        if (pointerTaps_) {
            awaiting_ = true;
            EM_ASM({ Module.kuprevi.awaitTap($0, $1); }, x, y);
            return;
        }
        // Mouse events come in the window's own units, which are CSS pixels on a HiDPI screen.
        pushScriptClick(view_.window(), static_cast<Sint32>(std::lround(x)),
                        static_cast<Sint32>(std::lround(y)));
        pump();
    }

    bool awaitingTap() const { return awaiting_; }
    void scriptOnly(bool on) { pointer_.scriptOnly(on); }
    double lastUpdateMs() const { return updateMs_; }
    void restartClock() {
        lastMs_ = -1;
        e_.restartPace();
    }
    bool screenshot(const std::string& file, std::string* error) { return view_.screenshot(file, error); }

  private:
    static EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        impl.e_.rest(event->hidden);
        if (!event->hidden) impl.restartClock();
        return EM_FALSE;
    }

    static EM_BOOL animationFrame(double timeMs, void* self) {
        return static_cast<Impl*>(self)->frame(timeMs) ? EM_TRUE : EM_FALSE;
    }

    // One animation frame; false ends the loop.
    bool frame(double timeMs) {
        const double start = emscripten_get_now();
        pump();
        if (e_.resting()) return true;
        const double dt = lastMs_ < 0 ? kFrameMs : timeMs - lastMs_;
        lastMs_ = timeMs;
        bool ended = false;
        if (awaiting_) {
            // While a real tap is awaited the book's time stands still, as if the tap took no time.
            e_.restartPace();
        } else {
            const double updateStart = emscripten_get_now();
            const int steps = e_.advance(dt, [&] {
                if (awaiting_) return false;
                if (before_ && !before_()) ended = true;
                return !ended && !awaiting_;
            });
            if (steps > 0) updateMs_ = (emscripten_get_now() - updateStart) / steps;
        }
        if (ended) return false;
        view_.draw();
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
        view_.fitScreenToOutput();
        EM_ASM({ Module.kuprevi.canvasSize($0, $1); }, e_.screen.pixelW, e_.screen.pixelH);
    }

    // A window position (CSS pixels) in the canvas's own pixels.
    Point toPixels(double x, double y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(view_.window(), &ww, &wh);
        return {x * e_.screen.pixelW / std::max(ww, 1), y * e_.screen.pixelH / std::max(wh, 1)};
    }

    void handle(const SDL_Event& ev) {
        if (ev.type == SDL_WINDOWEVENT) {
            auto w = ev.window.event;
            if (w == SDL_WINDOWEVENT_SIZE_CHANGED || w == SDL_WINDOWEVENT_RESIZED) fitScreen();
            return;
        }
        if (ev.type == SDL_KEYDOWN) {
            if (const std::string name = keyName(ev.key); !name.empty()) e_.key(name);
            return;
        }
        pointer_.handle(ev);
    }

    Engine& e_;
    bool pointerTaps_;
    SdlView view_;
    Pointer pointer_;
    std::function<bool()> before_;
    std::function<void()> after_;
    double lastMs_ = -1;
    double updateMs_ = 0;
    bool awaiting_ = false;
};

WebCanvas::WebCanvas(Engine& engine, bool pointerTaps) : impl_(std::make_unique<Impl>(engine, pointerTaps)) {}
WebCanvas::~WebCanvas() = default;
bool WebCanvas::open() { return impl_->open(); }
std::string WebCanvas::describe() const { return impl_->describe(); }
void WebCanvas::tap(Point p) { impl_->tap(p); }
bool WebCanvas::screenshot(const std::string& file, std::string* error) {
    return impl_->screenshot(file, error);
}
bool WebCanvas::run(const std::function<bool()>& before) {
    impl_->run(before);
    return true;
}
void WebCanvas::atFrameEnd(std::function<void()> fn) { impl_->atFrameEnd(std::move(fn)); }
bool WebCanvas::awaitingTap() const { return impl_->awaitingTap(); }
void WebCanvas::scriptOnly(bool on) { impl_->scriptOnly(on); }
double WebCanvas::lastUpdateMs() const { return impl_->lastUpdateMs(); }
void WebCanvas::restartClock() { impl_->restartClock(); }

}  // namespace eng
