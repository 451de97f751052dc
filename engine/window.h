#pragma once

#include <string>

namespace eng {

class Engine;

// Whether a window can be opened here (a display to show it on).
bool displayAvailable(std::string* why);

// Runs the book in a window, the mouse acting as one finger, in real time at the display's pace,
// until the window is closed. Returns the exit status.
int runWindow(Engine& engine, bool fullscreen);

}  // namespace eng
