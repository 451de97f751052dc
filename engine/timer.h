#pragma once

#include <functional>
#include <map>

#include "engine/clock.h"

namespace eng {

using TimerId = unsigned long;

// One-shot and repeating timers. A timer fires on the first frame at or after its due time,
// never inside the call that made it; its callback sees the clock at its due time.
class Timers {
  public:
    explicit Timers(Clock& clock) : clock_(clock) {}
    TimerId after(double ms, std::function<void()> fn);
    TimerId every(double ms, std::function<void()> fn);
    void cancel(TimerId id);
    bool pending(TimerId id) const { return timers_.count(id) != 0; }
    std::size_t count() const { return timers_.size(); }
    unsigned long made() const { return next_ - 1; }
    unsigned long fired() const { return fired_; }
    // Fires every timer due by the clock's time, in order of due time.
    void update();

  private:
    struct Timer {
        double due;
        double interval;  // 0: one-shot
        std::function<void()> fn;
        unsigned long frameMade;
    };
    Clock& clock_;
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
    unsigned long fired_ = 0;
    unsigned long frame_ = 0;
    double lastFrameTime_ = 0;
};

}  // namespace eng
