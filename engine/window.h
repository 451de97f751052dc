#pragma once

#include <memory>
#include <string>

#include "engine/backend.h"

namespace eng {

class Engine;

// The class every window of the run carries, which docks match to the menu entry (X11 WM_CLASS,
// Wayland app id); SDL reads it as its video starts, so this comes before displayAvailable.
void setWindowClass(const std::string& windowClass);

// Whether a window can be opened here (a display to show it on).
bool displayAvailable(std::string* why);

// How the window looks. Its own keys are F11 and Alt+Enter (full screen), Esc (leaving it) and
// Ctrl+Q (closing); every other key goes to the engine by its name.
struct WindowOptions {
    std::string title;
    bool fullscreen = false;
    std::string icon;  // a picture file; none when empty or unreadable
};

// A window size (in the display's own units) that fills most of the first display without
// exceeding it; false when no display can tell.
bool defaultWindowSize(int* w, int* h);

// The book in a window (a Backend), the mouse or one finger acting as the finger, in real time
// at the display's pace, until the window is closed. It opens at the engine's screen size and may
// be resized: the screen keeps its metrics and the whole picture scales into the window,
// letterboxed. While a script plays, the viewer's mouse is ignored, its keys are not.
std::unique_ptr<Backend> windowBackend(Engine& engine, const WindowOptions& options);

}  // namespace eng
