#pragma once

// The browser backend: the book on a page's canvas, its frames at the browser's pace.

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/script.h"

namespace eng {

class Engine;

// The canvas of the page, filling the browser window and following its size and orientation; the
// content letterboxed in it. A mouse, or one finger at a time, drives the book.
class WebCanvas {
  public:
    explicit WebCanvas(Engine& engine);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False and one console line when the canvas cannot be drawn in. The page hears of each size
    // the canvas takes (Module.kuprevi.canvasSize), as of each awaited tap.
    bool open();
    // The canvas size and what draws and sounds it, for the line a script prints on opening.
    std::string describe() const;

    // Hands the frame loop to the browser and returns. At each animation frame: the waiting
    // events; then the book's 60 Hz steps that the browser's frame time holds, each after before()
    // (false ends the loop); the drawing, after(), and queued decoding while the frame has time to spare.
    void run(std::function<bool()> before, std::function<void()> after);

    // A press and a release at a content point, handled as the canvas handles the mouse.
    void click(Point p);
    // Waits, with the book's time held, for a real press and release at this content point; its
    // position in page pixels is published to the page as Module.kuprevi.tapAt.
    void awaitPointerTap(Point p);
    bool awaitingTap() const;
    // While a script plays with its own clicks, the viewer's mouse and fingers are ignored.
    void scriptOnly(bool on);
    // Draws the book as it is now and writes the canvas as a PNG.
    bool screenshot(const std::string& file, std::string* error);
    // The next frame advances the book by one frame's length, whatever time has passed since the last.
    void restartClock();
    // Milliseconds a book frame took in the last browser frame (its update, not the drawing), mean.
    double lastUpdateMs() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A script's taps as clicks on the canvas, or, with real pointer events, left to the browser's
// pointer: each tap waits for a press and release on the canvas at its point.
class WebScriptBackend : public ScriptBackend {
  public:
    WebScriptBackend(WebCanvas& canvas, bool pointerTaps) : canvas_(canvas), pointer_(pointerTaps) {}
    void tap(Point p) override { pointer_ ? canvas_.awaitPointerTap(p) : canvas_.click(p); }
    bool screenshot(const std::string& file, std::string* error) override {
        return canvas_.screenshot(file, error);
    }
    bool realTime() const override { return true; }

  private:
    WebCanvas& canvas_;
    bool pointer_;
};

}  // namespace eng
