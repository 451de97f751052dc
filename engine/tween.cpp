/*
 * Moves up to six numeric properties of display objects from their starting values to their goals
 * as the clock advances. Tweens wait in a list in the order made; update drops those whose object
 * is gone, reads start values once the delay is over, and writes eased values. Cancelled and
 * finished tweens are only marked, then swept after the loop, so a completion may safely cancel or
 * add others.
 */
#include "engine/tween.h"

#include <algorithm>

namespace eng {

namespace {
// The index must name the same property here and in goal, since update pairs the two by number.
double* slot(DisplayObject& o, int i) {
    switch (i) {
        case 0:
            return &o.x;
        case 1:
            return &o.y;
        case 2:
            return &o.xScale;
        case 3:
            return &o.yScale;
        case 4:
            return &o.rotation;
        default:
            return &o.alpha;
    }
}
const std::optional<double>& goal(const TweenProps& p, int i) {
    switch (i) {
        case 0:
            return p.x;
        case 1:
            return p.y;
        case 2:
            return p.xScale;
        case 3:
            return p.yScale;
        case 4:
            return p.rotation;
        default:
            return p.alpha;
    }
}
}  // namespace

// Maps 0 to 0 and 1 to 1 for each curve; halfway, InQuad gives 0.25 and OutQuad 0.75.
double ease(Easing e, double p) {
    switch (e) {
        case Easing::InQuad:
            return p * p;
        case Easing::OutQuad:
            return p * (2 - p);
        default:
            return p;
    }
}

TweenId Tweens::to(const ObjRef& target, TweenProps props) {
    // Ids start at 1, so 0 can stand for no tween.
    if (!target) return 0;
    TweenId id = next_++;
    double begin = clock_.now() + std::max(0.0, props.delay);
    tweens_.push_back(Tween{id, target, std::move(props), begin});
    return id;
}

void Tweens::cancel(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.done = true;
}

void Tweens::cancelAll(const ObjRef& target) {
    for (auto& t : tweens_)
        if (t.target.same(target)) t.done = true;
}

void Tweens::update() {
    const double now = clock_.now();
    // Frame times are sums of sixtieths of a second; the timers' microsecond of slack, so that a
    // tween of whole frames ends on its last frame, as a page change ends with its cross-fade.
    const double horizon = now + 1e-3;
    // Index loop: completions may add tweens, which then start in this same frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].done) continue;
        DisplayObject* o = tweens_[i].target.get();
        if (!o) {
            tweens_[i].done = true;
            continue;
        }
        if (horizon < tweens_[i].begin) continue;
        Tween& t = tweens_[i];
        if (!t.started) {
            t.started = true;
            for (int k = 0; k < 6; ++k) t.from[k] = *slot(*o, k);
        }
        // With begin 100, time 500 and now 350, p is 0.5, and a linear move from 0 to 80 stands at
        // 40. The max keeps p from going negative when the slack starts a tween just early.
        double p = t.props.time <= 0 || horizon >= t.begin + t.props.time
                       ? 1
                       : std::max(0.0, (now - t.begin) / t.props.time);
        double e = ease(t.props.easing, p);
        for (int k = 0; k < 6; ++k)
            if (auto& g = goal(t.props, k)) *slot(*o, k) = t.from[k] + (*g - t.from[k]) * e;
        if (p >= 1) {
            t.done = true;
            ++completed_;
            // Moved out first, because the callback may add a tween and reallocate the list,
            // leaving t dangling. It sees the clock at the exact end: 600 for begin 100 and time
            // 500, even on a frame at 610, so a follow-on tween loses no time.
            auto done = std::move(t.props.onComplete);
            if (done) {
                clock_.set(t.begin + std::max(0.0, t.props.time));
                done();
                clock_.set(now);
            }
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

}  // namespace eng
