#pragma once

// The browser backend: the book on a page's canvas, its frames at the browser's pace.

#include <functional>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/geometry.h"

namespace eng {

class Engine;

// The canvas of the page, filling the browser window and following its size and orientation; the
// content letterboxed in it. A mouse, or one finger at a time, drives the book. A script's taps
// are clicks on the canvas, or, with POINTERTAPS, left to the browser's pointer: each tap waits
// for a real press and release on the canvas at its point.
class WebCanvas : public Backend {
  public:
    WebCanvas(Engine& engine, bool pointerTaps);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False and one console line when the canvas cannot be drawn in. The page hears of each size
    // the canvas takes (Module.kuprevi.canvasSize), as of each awaited tap.
    bool open() override;
    std::string describe() const override;
    void tap(Point p) override;
    bool screenshot(const std::string& file, std::string* error) override;
    bool realTime() const override { return true; }
    // Hands the frame loop to the browser and returns. At each animation frame: the waiting
    // events; then the book's 60 Hz steps that the browser's frame time holds, each after before()
    // (false ends the loop); the drawing, the frame's end (atFrameEnd) and queued decoding while
    // the frame has time to spare.
    bool run(const std::function<bool()>& before) override;
    void atFrameEnd(std::function<void()> fn);

    // While a real tap is awaited the book's time is held. Its position in page pixels is
    // published to the page as Module.kuprevi.tapAt.
    bool awaitingTap() const;
    // While a script plays with its own clicks, the viewer's mouse and fingers are ignored.
    void scriptOnly(bool on);
    // The next frame advances the book by one step, whatever time has passed since the last.
    void restartClock();
    // Milliseconds a book step took in the last browser frame (its update, not the drawing), mean.
    double lastUpdateMs() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
