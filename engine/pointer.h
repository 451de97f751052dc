#pragma once
// The pointer as every SDL backend hears it, written once: a mouse, or one finger at a time (a
// resting finger gives way to the next), made into touches and taps on the stage; a script's own
// clicks told apart from the viewer's.

#include <SDL.h>

#include <functional>
#include <optional>

#include "engine/geometry.h"

namespace eng {

class Engine;

// A press and release this close together (content units) is a tap.
inline constexpr double kTapSlop = 12;
// The mouse id of a script's presses, told apart from the viewer's own mouse and fingers.
inline constexpr Uint32 kScriptMouse = 0x6b75;

// Pushes a script's left press and release at window point (X, Y) onto SDL's event queue.
void pushScriptClick(SDL_Window* window, Sint32 x, Sint32 y);

class Pointer {
  public:
    // MOUSETOPIXELS maps a mouse event's point onto the screen's pixels; fingers come normalised.
    Pointer(Engine& engine, std::function<Point(double x, double y)> mouseToPixels)
        : e_(engine), toPixels_(std::move(mouseToPixels)) {}

    // Takes EV when it is the pointer's (a mouse button or motion, a finger); true when it was.
    bool handle(const SDL_Event& ev);
    // While a script plays with its own clicks, the viewer's mouse and fingers are ignored.
    void scriptOnly(bool on) { scriptOnly_ = on; }
    // Called at each release by the viewer's own mouse or finger.
    std::function<void()> onViewerRelease;

  private:
    void press(Point px);
    void move(Point px);
    void release(Point px, bool viewer);
    // Ends the resting finger's touch as cancelled: it is set aside and its lift taps nothing.
    void cancel();

    Engine& e_;
    std::function<Point(double, double)> toPixels_;
    bool scriptOnly_ = false;
    bool down_ = false;
    bool dragged_ = false;  // gone past the tap distance since it pressed: holds the touch focus
    std::optional<SDL_FingerID> finger_;
    Point start_, last_;
};

}  // namespace eng
