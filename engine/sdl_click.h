#pragma once
// What the window and the browser share of SDL's mouse: a script's click, told apart from the
// viewer's own mouse, and the distance that still makes a press and release a tap.

#include <SDL.h>

namespace eng {

// A press and release this close together (content units) is a tap.
inline constexpr double kTapSlop = 12;
// The mouse id of a script's presses, told apart from the viewer's own mouse and fingers.
inline constexpr Uint32 kScriptMouse = 0x6b75;

// Pushes a script's left press and release at window point (X, Y) onto SDL's event queue.
inline void pushScriptClick(SDL_Window* window, Sint32 x, Sint32 y) {
    SDL_Event ev{};
    ev.button.windowID = SDL_GetWindowID(window);
    ev.button.which = kScriptMouse;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.state = SDL_PRESSED;
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
}

}  // namespace eng
