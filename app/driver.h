#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/watch.h"
#include "engine/engine.h"
#include "shell/book.h"

namespace kuprevi {

// What a part of a run says after a frame: it wants more frames, it is done, or the book broke.
enum class Go { More, Done, Broken };

// A run told a frame at a time: each part is asked once a frame (and once before the first) until it
// is no longer More, then the next. The headless book runs one to its end; the browser's frames
// carry one along.
class Plan {
  public:
    using Part = std::function<Go()>;
    Plan& then(Part part) {
        parts_.push_back(std::move(part));
        return *this;
    }
    Plan& then(Plan plan);
    Go step();

  private:
    std::vector<Part> parts_;
    std::size_t next_ = 0;
};

// A finger on the headless book: frames of exactly one sixtieth of a second, taps and touches
// through the ordinary hit test, and the watch's checks after each of them.
class Driver {
  public:
    Driver(shell::Book& book, Watch& watch) : book(book), engine(book.engine), watch(watch) {}

    // One frame, then the checks; false once an invariant has broken.
    bool frame();
    // Frames until PLAN is done; false once something broke.
    bool run(Plan plan);
    // Frames for MS of book time, or until something breaks.
    bool wait(double ms) { return run(Plan().then(waiting(ms))); }
    // The live page's object NAME (nothing when the page has no such object or it is hidden).
    eng::ObjRef object(const std::string& name) const;
    // A tap on OBJ where a finger reaches it, as a story script aims; false for a missing object.
    bool tap(const eng::ObjRef& obj);
    bool tap(const std::string& name) { return tap(object(name)); }
    // A whole tap at a point: touch began, touch ended and the tap.
    void tapAt(eng::Point p);
    void touch(eng::Point p, eng::TouchPhase phase, int finger);
    // Frames until PAGE is live, at most MS; false when it did not come (a failure of the watch).
    bool waitForPage(const std::string& page, double ms) {
        return run(Plan().then(waitingForPage(page, ms)));
    }
    double now() const { return engine.clock.now(); }

    // One lap of the ring from the live title page: the tale played to the root coming out, the
    // final page, and back to the title page.
    bool lap() { return run(lapping()); }
    // From wherever the book is, back to a live title page through the page buttons.
    bool toTitlePage() { return run(Plan().then(toTitle())); }

    // The same as parts of a plan.
    Plan::Part waiting(double ms);
    Plan::Part waitingForPage(const std::string& page, double ms);
    Plan lapping();
    Plan::Part toTitle();

    shell::Book& book;
    eng::Engine& engine;
    Watch& watch;
    int taleSteps = 0;  // taps the tale player made

  private:
    Plan pressing(const std::string& button, const std::string& page);
    Plan::Part playingTale();
};

}  // namespace kuprevi
