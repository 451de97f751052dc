#pragma once

#include <iosfwd>
#include <string>

namespace eng {

class Engine;
class ScriptWorld;

// Whether a window can be opened here (a display to show it on).
bool displayAvailable(std::string* why);

// Runs the book in a window, the mouse acting as one finger, in real time at the display's pace,
// until the window is closed. Returns the exit status.
int runWindow(Engine& engine, bool fullscreen);

// Plays a story script in a window in real time, a demo to watch. Its taps go through the
// window's own mouse handling and its screenshots read the window back; the viewer's mouse is
// ignored meanwhile. The window closes when the script ends; closing it first stops the script
// with status 1. Prints one line on opening and returns the script's status.
int runScriptInWindow(Engine& engine, bool fullscreen, ScriptWorld& world, const std::string& file,
                      std::ostream& out);

}  // namespace eng
