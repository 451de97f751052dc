/*
 * Draws a built-in banner in the stage's top layer and keeps it inside the visible screen. The
 * provider and whether there is an ad unit are recorded first; a show then passes three checks,
 * builds the view if none exists, and stores the place asked for. The same placing step runs from
 * a frame-end callback, so the banner follows the screen as it changes. Everything shared lies in
 * one State, which that callback holds only weakly.
 */
#include "engine/banner.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

namespace {

// (x, y) is the rectangle's centre under the default anchors of 0.5, which is why the full-size
// back is placed at (w / 2, h / 2).
Ref<Rect> addRect(Engine& e, Group& g, double x, double y, double w, double h, Colour c, double rot = 0) {
    auto r = e.newRect(g, w, h);
    r->x = x;
    r->y = y;
    r->rotation = rot;
    r->fill = c;
    return r;
}

// A sunny strip with a few toy shapes and lines standing in for an advertiser's words.
void drawHouseBanner(Engine& e, Group& g) {
    const double w = Banner::kWidth, h = Banner::kHeight;
    auto back = addRect(e, g, w / 2, h / 2, w, h, {0.96, 0.55, 0.20, 1});
    // Four units smaller each way and on the same centre, so the back shows as a border 2 units
    // wide.
    addRect(e, g, w / 2, h / 2, w - 4, h - 4, {1.00, 0.86, 0.38, 1});
    addRect(e, g, 28, h / 2, 22, 22, {0.90, 0.25, 0.30, 1}, 45);
    addRect(e, g, 60, h / 2 - 6, 16, 16, {0.25, 0.65, 0.35, 1}, 20);
    addRect(e, g, 82, h / 2 + 7, 14, 14, {0.25, 0.45, 0.85, 1}, -15);
    addRect(e, g, 170, 18, 130, 8, {0.55, 0.32, 0.15, 1});
    addRect(e, g, 155, 32, 100, 6, {0.55, 0.32, 0.15, 0.6});
    addRect(e, g, 285, h / 2, 40, 24, {0.25, 0.45, 0.85, 1});
    addRect(e, g, 285, h / 2, 16, 4, {1, 1, 1, 1});
    addRect(e, g, w - 9, 8, 10, 8, {0.30, 0.30, 0.30, 0.8});
    // A native ad view lies over the page: what lands on it goes no further.
    auto swallow = [](Event&) { return true; };
    back->addListener(EventKind::Tap, "banner", swallow);
    back->addListener(EventKind::Touch, "banner", swallow);
    // It answers nothing, so the keyboard passes it by.
    back->focusable = false;
}

}  // namespace

struct Banner::State {
    Engine& engine;
    std::string provider;
    bool initialised = false;
    bool hasAdUnit = false;
    Ref<Group> view;
    double askX = 0, askY = 0;

    explicit State(Engine& e) : engine(e) {}

    void place() {
        if (!view) return;
        const Screen& s = engine.screen;
        // With sL() 0 and aW() 1024 the limit is 704, so an x of 900 becomes 704. On a screen
        // narrower than the banner the limit would fall below sL(); max() stops that, because
        // std::clamp needs its low bound no greater than its high one, and the banner then sits at
        // the left edge.
        double right = std::max(s.sL(), s.sL() + s.aW() - kWidth);
        double bottom = std::max(s.sT(), s.sT() + s.aH() - kHeight);
        view->x = std::clamp(askX, s.sL(), right);
        view->y = std::clamp(askY, s.sT(), bottom);
    }
};

Banner::Banner(Engine& engine) : state_(std::make_shared<State>(engine)) {
    // The screen may change size under a shown banner (a resized window).
    std::weak_ptr<State> weak = state_;
    engine.onFrameEnd([weak] {
        if (auto s = weak.lock(); s && s->view && s->view->visible) s->place();
    });
}

Banner::~Banner() {
    // The group in the top layer owns the view too, so dropping the state alone would leave the
    // banner on stage.
    if (state_->view) state_->view->removeSelf();
}

void Banner::init(const std::string& provider, const std::string& adUnitId) {
    state_->provider = provider;
    state_->initialised = true;
    // Only whether an identifier was given is kept, not the identifier itself.
    state_->hasAdUnit = !adUnitId.empty();
}

void Banner::show(const std::string& kind, double x, double y) {
    State& s = *state_;
    std::ostream& log = s.engine.log();
    if (!s.initialised) {
        log << "banner: shown before init; no banner\n";
        return;
    }
    if (!s.hasAdUnit) {
        log << "banner: provider \"" << s.provider
            << "\" needs an ad unit identifier (setting appId); no banner\n";
        return;
    }
    if (kind != "banner") {
        log << "banner: provider \"" << s.provider << "\" has no ad of kind \"" << kind
            << "\" (expected \"banner\"); no banner\n";
        return;
    }
    if (!s.view) {
        s.view = s.engine.newGroup(s.engine.stage.top());
        drawHouseBanner(s.engine, *s.view);
    }
    s.view->visible = true;
    // The place is stored as asked, not as clamped, so a banner pushed in by a small screen moves
    // back towards it when the screen grows.
    s.askX = x;
    s.askY = y;
    s.place();
}

void Banner::hide() {
    if (state_->view) state_->view->visible = false;
}

bool Banner::shown() const { return state_->view && state_->view->visible; }

Ref<Group> Banner::view() const { return state_->view; }

}  // namespace eng
