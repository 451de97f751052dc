#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace eng {

class Engine;
class ScriptWorld;

// The class every window of the run carries, which docks match to the menu entry (X11 WM_CLASS,
// Wayland app id); SDL reads it as its video starts, so this comes before displayAvailable.
void setWindowClass(const std::string& windowClass);

// Whether a window can be opened here (a display to show it on).
bool displayAvailable(std::string* why);

// How the window looks. Its own keys are F11 and Alt+Enter (full screen), Esc (leaving it) and
// Ctrl+Q (closing); every other key goes to the engine by its name.
struct WindowOptions {
    bool fullscreen = false;
    std::string icon;  // a picture file; none when empty or unreadable
    // Runs once the window is open, before its first frame (start-up opening the first page, so
    // that the window shows while its pictures are decoded).
    std::function<void()> opened;
};

// A window size (in the display's own units) that fills most of the first display without
// exceeding it; false when no display can tell.
bool defaultWindowSize(int* w, int* h);

// Runs the book in a window, the mouse acting as one finger, in real time at the display's pace,
// until the window is closed. The window opens at the engine's screen size and may be resized:
// the screen keeps its metrics and the whole picture scales into the window, letterboxed.
// Returns the exit status.
int runWindow(Engine& engine, const WindowOptions& options);

// Plays a story script in a window in real time, a demo to watch. Its taps go through the
// window's own mouse handling and its screenshots read the window back; the viewer's mouse is
// ignored meanwhile, its keys are not. The window closes when the script ends; closing it first stops the
// script with status 1. Prints one line on opening and returns the script's status.
int runScriptInWindow(Engine& engine, const WindowOptions& options, ScriptWorld& world,
                      const std::string& file, std::ostream& out);

}  // namespace eng
