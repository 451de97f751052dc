#include "engine/timer.h"

#include <algorithm>
#include <vector>

namespace eng {

TimerId Timers::after(double ms, std::function<void()> fn) {
    TimerId id = next_++;
    timers_[id] = Timer{clock_.now() + std::max(0.0, ms), 0, std::move(fn), frame_};
    return id;
}

TimerId Timers::every(double ms, std::function<void()> fn) {
    TimerId id = next_++;
    double step = std::max(1.0, ms);
    timers_[id] = Timer{clock_.now() + step, step, std::move(fn), frame_};
    return id;
}

void Timers::cancel(TimerId id) { timers_.erase(id); }

void Timers::update() {
    const double now = clock_.now();
    // Frame times are sums of sixtieths of a second; a microsecond of slack absorbs the rounding.
    const double horizon = now + 1e-3;
    const unsigned long thisFrame = ++frame_;
    for (;;) {
        // The earliest due timer made before this frame's round began.
        TimerId pick = 0;
        double due = 0;
        for (auto& [id, t] : timers_) {
            if (t.frameMade >= thisFrame || t.due > horizon) continue;
            if (!pick || t.due < due) {
                pick = id;
                due = t.due;
            }
        }
        if (!pick) break;
        auto it = timers_.find(pick);
        auto fn = it->second.fn;
        if (it->second.interval > 0) {
            it->second.due += it->second.interval;
        } else {
            timers_.erase(it);
        }
        // A timer made during the last frame fires no earlier than that frame's time.
        clock_.set(std::min(now, std::max(due, lastFrameTime_)));
        fn();
        clock_.set(now);
    }
    lastFrameTime_ = now;
}

}  // namespace eng
