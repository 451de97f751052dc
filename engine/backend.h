#pragma once
// What runs the book's display frames and shows it: a window, the browser's canvas, or nothing at
// all (headless). Each display frame hands the real time that passed to the engine, which steps
// at 60 Hz (Engine::advance), and draws once.

#include <functional>
#include <string>

#include "engine/geometry.h"

namespace eng {

class Engine;

class Backend {
  public:
    virtual ~Backend() = default;
    // False and one console line when the book cannot be shown.
    virtual bool open() { return true; }
    // Where and on what the book is shown, for the line a script prints on opening ("in a window
    // (1024x576, video x11, ...)"); empty headless.
    virtual std::string describe() const { return {}; }
    // A whole tap (touch began, touch ended, tap) at a content point, through the backend's own
    // input, with no step passing.
    virtual void tap(Point p) = 0;
    // The whole screen, margins included, as a PNG; false and *error when it cannot be written.
    virtual bool screenshot(const std::string& file, std::string* error) = 0;
    // Whether the frames follow real time. Then a script's time catches up with the clock at each
    // tap and touch, so that a wait after one lasts at least its length.
    virtual bool realTime() const { return false; }
    // Runs display frames until BEFORE, called ahead of each of the book's steps, says false, or
    // the viewer closes the book; false when the viewer closed it first. The browser's returns at
    // once and runs them from its animation frames.
    virtual bool run(const std::function<bool()>& before) = 0;
};

// No display: display frames of 1000/HZ ms of virtual time, taps straight to the stage, and
// screenshots drawn by the software renderer.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Engine& engine, int hz = 60) : engine_(engine), hz_(hz) {}
    void tap(Point p) override;
    bool screenshot(const std::string& file, std::string* error) override;
    bool run(const std::function<bool()>& before) override;

  private:
    Engine& engine_;
    int hz_;
};

}  // namespace eng
