#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"

namespace eng {

enum class Easing { Linear, InQuad, OutQuad };

// Target values; unset ones are left alone.
struct TweenProps {
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    double time = 500;
    double delay = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

using TweenId = unsigned long;

// Tweens belong to their object: one on an object that has gone ends silently, its completion
// never called. Start values are read when a tween starts, after its delay.
class Tweens {
  public:
    explicit Tweens(Clock& clock) : clock_(clock) {}
    TweenId to(const ObjRef& target, TweenProps props);
    void cancel(TweenId id);
    void cancelAll(const ObjRef& target);
    // Runs every tween up to the clock's time, in the order they were made, so the one
    // made last wins when several drive one property.
    void update();
    std::size_t count() const { return tweens_.size(); }
    unsigned long made() const { return next_ - 1; }
    unsigned long completed() const { return completed_; }

  private:
    struct Tween {
        TweenId id;
        ObjRef target;
        TweenProps props;
        double begin;  // clock time at which it starts moving (after the delay)
        bool started = false;
        bool done = false;
        double from[6] = {};
    };
    Clock& clock_;
    std::vector<Tween> tweens_;
    TweenId next_ = 1;
    unsigned long completed_ = 0;
};

double ease(Easing e, double p);

}  // namespace eng
