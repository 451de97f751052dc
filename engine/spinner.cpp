/*
 * Draws a ring of bars and moves the brightest by the engine's clock. A frame-end callback works
 * out the head from the time since start() and repaints only when it changed; it holds the state
 * weakly, so it does nothing once the spinner is gone.
 */
#include "engine/spinner.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/engine.h"

namespace eng {

namespace {
constexpr double kStepMs = 1000.0 / Spinner::kBars;
constexpr double kBarW = 3.5, kBarH = 10, kBarRadius = 12;
constexpr double kDimmest = 0.25;
}  // namespace

struct Spinner::State {
    Engine& engine;
    Ref<Group> view;
    std::vector<Ref<Rect>> bars;
    bool spinning = false;
    int head = 0;
    double startedAt = 0;
    int headAtStart = 0;

    explicit State(Engine& e) : engine(e) {}

    // Bars behind the head fade out, like a trail.
    void paint() {
        for (int i = 0; i < kBars; ++i) {
            if (!bars[i]) continue;
            // Adding kBars keeps the remainder from going negative: head 2 and bar 5 give 9. Alpha
            // runs from 1 at the head to 0.25 at 11 behind.
            int behind = (head - i + kBars) % kBars;
            bars[i]->alpha = 1 - (1 - kDimmest) * behind / (kBars - 1);
        }
    }

    void frameEnd() {
        if (!spinning) return;
        // Counted from the start, so a late frame skips bars instead of slowing the turn: 250 ms
        // is 3 steps, taking head 10 to 1.
        int steps = static_cast<int>(std::floor((engine.clock.now() - startedAt) / kStepMs + 1e-9));
        int now = (headAtStart + steps) % kBars;
        if (now == head) return;
        head = now;
        paint();
    }
};

Spinner::Spinner(Engine& engine, Group& parent) : state_(std::make_shared<State>(engine)) {
    auto& s = *state_;
    s.view = engine.newGroup(parent);
    for (int i = 0; i < kBars; ++i) {
        double angle = 360.0 * i / kBars;
        double rad = angle * std::numbers::pi / 180;
        auto bar = engine.newRect(*s.view, kBarW, kBarH);
        // Bar 0 is at the top, the rest clockwise: bar 3 sits at (30, 18).
        bar->x = kSize / 2 + kBarRadius * std::sin(rad);
        bar->y = kSize / 2 - kBarRadius * std::cos(rad);
        bar->rotation = angle;
        bar->fill = {0.95, 0.95, 0.95, 1};
        s.bars.push_back(bar);
    }
    s.paint();
    std::weak_ptr<State> weak = state_;
    engine.onFrameEnd([weak] {
        if (auto st = weak.lock()) st->frameEnd();
    });
}

Spinner::~Spinner() {
    if (state_->view) state_->view->removeSelf();
}

Ref<Group> Spinner::view() const { return state_->view; }

void Spinner::start() {
    // Resetting the start time on repeated calls would hold the head back.
    if (state_->spinning) return;
    state_->spinning = true;
    state_->startedAt = state_->engine.clock.now();
    state_->headAtStart = state_->head;
}

void Spinner::stop() { state_->spinning = false; }

bool Spinner::spinning() const { return state_->spinning; }

int Spinner::head() const { return state_->head; }

}  // namespace eng
