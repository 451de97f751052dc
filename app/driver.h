#pragma once

#include <string>

#include "app/watch.h"
#include "engine/engine.h"
#include "shell/book.h"

namespace kuprevi {

// A finger on the headless book: frames of exactly one sixtieth of a second, taps and touches
// through the ordinary hit test, and the watch's checks after each of them.
class Driver {
  public:
    Driver(shell::Book& book, Watch& watch) : book(book), engine(book.engine), watch(watch) {}

    // One frame, then the checks; false once an invariant has broken.
    bool frame();
    // Frames for MS of book time, or until something breaks.
    bool wait(double ms);
    // The live page's object NAME (nothing when the page has no such object or it is hidden).
    eng::ObjRef object(const std::string& name) const;
    // A tap on OBJ where a finger reaches it, as a story script aims; false for a missing object.
    bool tap(const eng::ObjRef& obj);
    bool tap(const std::string& name) { return tap(object(name)); }
    // A whole tap at a point: touch began, touch ended and the tap.
    void tapAt(eng::Point p);
    void touch(eng::Point p, eng::TouchPhase phase, int finger);
    // Frames until PAGE is live, at most MS; false when it did not come (a failure of the watch).
    bool waitForPage(const std::string& page, double ms);
    double now() const { return engine.clock.now(); }

    // One lap of the ring from the live title page: the tale played to the root coming out, the
    // final page, and back to the title page.
    bool lap();
    // From wherever the book is, back to a live title page through the page buttons.
    bool toTitlePage();

    shell::Book& book;
    eng::Engine& engine;
    Watch& watch;
    int taleSteps = 0;  // taps the tale player made

  private:
    bool press(const std::string& button, const std::string& page);
};

}  // namespace kuprevi
