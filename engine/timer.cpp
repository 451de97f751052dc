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
        // Moved out, not copied: firing allocates nothing. A repeating one gets it back unless cancelled.
        auto fn = std::move(it->second.fn);
        const bool repeating = it->second.interval > 0;
        if (repeating) {
            it->second.due += it->second.interval;
        } else {
            timers_.erase(it);
        }
        ++fired_;
        // A timer made during the last frame fires no earlier than that frame's time.
        clock_.set(std::min(now, std::max(due, lastFrameTime_)));
        fn();
        clock_.set(now);
        if (repeating) {
            if (auto again = timers_.find(pick); again != timers_.end()) again->second.fn = std::move(fn);
        }
    }
    lastFrameTime_ = now;
}

}  // namespace eng
