#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace shell {
class Book;
}

namespace bench {

// One frame as the probe saw it: from the first frame-start work to the last frame-end work
// (releasing the objects removed in it comes after), with any input delivered just before it.
struct FrameRecord {
    double atMs = 0;  // the book's clock
    double ms = 0;
    unsigned long allocations = 0;
    // Only running animations advanced: no timer made or fired, no tween made or completed, no
    // display object made or removed, no sound played or ended, no input.
    bool quiet = false;
};

// A change of page: the frame in which it was asked for (hide, create and will-show run in it).
struct PageChange {
    std::string page;
    bool first = false;    // the page's first visit in the run
    bool startUp = false;  // the first page, opened by start-up rather than from another page
    double ms = 0;
    unsigned long allocations = 0;
};

// Watches every frame of the engine through its frame-start and frame-end work.
class Probe {
  public:
    // Must come before the book, so that its frame-start work runs first.
    explicit Probe(eng::Engine& engine);
    // After the book: its frame-end work then runs last.
    void attach(shell::Book& book);

    // Runs DELIVER (taps, touches) between frames, counted as part of the next frame.
    template <class F>
    void input(F&& deliver) {
        const auto allocs = allocations();
        const auto t0 = std::chrono::steady_clock::now();
        deliver();
        pendingMs_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        pendingAllocs_ += allocations() - allocs;
        pendingBusy_ = true;
    }
    // Frames are recorded only while this is on; page changes always are.
    void record(bool on) { record_ = on; }
    // The first page, opened by start-up outside any frame, taking MS.
    void noteStartUp(const std::string& page, double ms);

    const std::vector<FrameRecord>& frames() const { return frames_; }
    const std::vector<PageChange>& changes() const { return changes_; }

  private:
    struct Activity {
        unsigned long timersMade, timersFired, tweensMade, tweensCompleted, objectsMade, objectsRemoved,
            plays, completions;
        bool operator==(const Activity&) const = default;
    };
    Activity activity() const;
    static unsigned long allocations();
    void frameStart();
    void frameEnd();

    eng::Engine& engine_;
    shell::Book* book_ = nullptr;
    std::vector<FrameRecord> frames_;
    std::vector<PageChange> changes_;
    std::set<std::string> visited_;
    bool record_ = true;
    // The frame under way.
    std::chrono::steady_clock::time_point start_;
    Activity startActivity_{};
    unsigned long startAllocs_ = 0;
    bool changingAtStart_ = false;
    // Input delivered since the last frame.
    double pendingMs_ = 0;
    unsigned long pendingAllocs_ = 0;
    bool pendingBusy_ = false;
};

}  // namespace bench
