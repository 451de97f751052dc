/*
 * Measures each engine frame as the difference between two readings. frameStart reads the counters
 * first and the clock last, and frameEnd reads the clock first, so the probe's own bookkeeping
 * stays out of the time. Work delivered between frames through input() waits in the pending fields
 * until frameEnd adds it to the frame that follows.
 */
#include "bench/probe.h"

#include "bench/allocations.h"
#include "shell/book.h"

namespace bench {

Probe::Probe(eng::Engine& engine) : engine_(engine) {
    // Room for the measured windows, so that recording a frame seldom allocates.
    frames_.reserve(1 << 16);
    changes_.reserve(1024);
    engine_.onFrameStart([this] { frameStart(); });
}

void Probe::attach(shell::Book& book) {
    book_ = &book;
    engine_.onFrameEnd([this] { frameEnd(); });
}

unsigned long Probe::allocations() { return allocationsSoFar().count; }

Probe::Activity Probe::activity() const {
    Activity a{engine_.timers.made(),
               engine_.timers.fired(),
               engine_.tweens.made(),
               engine_.tweens.completed(),
               eng::displayObjectsMade(),
               eng::displayObjectsRemoved(),
               0,
               0};
    if (book_) {
        a.plays = book_->audio.plays();
        a.completions = book_->audio.completions();
    }
    return a;
}

void Probe::noteStartUp(const std::string& page, double ms) {
    // insert().second is true just once for a page, so a later return to the start-up page counts
    // as a warm change.
    changes_.push_back({page, visited_.insert(page).second, true, ms});
}

void Probe::frameStart() {
    changingAtStart_ = engine_.scenes.changing();
    startActivity_ = activity();
    startAllocs_ = allocations();
    start_ = std::chrono::steady_clock::now();
}

void Probe::frameEnd() {
    const auto end = std::chrono::steady_clock::now();
    const unsigned long allocs = allocations() - startAllocs_;
    const bool quiet = !pendingBusy_ && activity() == startActivity_;
    const double ms = std::chrono::duration<double, std::milli>(end - start_).count() + pendingMs_;
    if (record_) frames_.push_back({engine_.clock.now(), ms, allocs + pendingAllocs_, quiet});
    // Cleared even when the frame was not recorded, or its input would be charged to a later
    // frame.
    pendingMs_ = 0;
    pendingAllocs_ = 0;
    pendingBusy_ = false;
    // True only in the frame where a change begins; the later frames of a cross-fade start with
    // changing() already true and add no second entry.
    if (!changingAtStart_ && engine_.scenes.changing()) {
        const std::string& page = engine_.scenes.lastCreated();
        changes_.push_back({page, visited_.insert(page).second, false, ms, allocs});
    }
}

}  // namespace bench
