#pragma once
// What the window and the browser share of SDL's keyboard: a key press by the name the book reads.

#include <SDL.h>

#include <string>

namespace eng {

// The press by its name (ctrl+alt+shift+NAME, X keysym names); empty for a key held with the
// system key, a repeat, or a key of no name.
inline std::string keyName(const SDL_KeyboardEvent& k) {
    if (k.repeat) return "";
    const Uint16 mod = k.keysym.mod;
    if (mod & KMOD_GUI) return "";
    const SDL_Keycode code = k.keysym.sym;
    std::string name;
    switch (code) {
        case SDLK_TAB:
            name = "Tab";
            break;
        case SDLK_SPACE:
            name = "space";
            break;
        case SDLK_RETURN:
            name = "Return";
            break;
        case SDLK_KP_ENTER:
            name = "KP_Enter";
            break;
        case SDLK_ESCAPE:
            name = "Escape";
            break;
        case SDLK_BACKSPACE:
            name = "BackSpace";
            break;
        case SDLK_LEFT:
            name = "Left";
            break;
        case SDLK_RIGHT:
            name = "Right";
            break;
        case SDLK_UP:
            name = "Up";
            break;
        case SDLK_DOWN:
            name = "Down";
            break;
        case SDLK_HOME:
            name = "Home";
            break;
        case SDLK_END:
            name = "End";
            break;
        case SDLK_DELETE:
            name = "Delete";
            break;
        case SDLK_INSERT:
            name = "Insert";
            break;
        case SDLK_PAGEUP:
            name = "Prior";
            break;
        case SDLK_PAGEDOWN:
            name = "Next";
            break;
        default:
            if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
                name = std::string(1, static_cast<char>(code));
            else if (code >= SDLK_F1 && code <= SDLK_F12)
                name = "F" + std::to_string(code - SDLK_F1 + 1);
            else if (const char* n = SDL_GetKeyName(code); n && *n)
                name = n;
    }
    if (name.empty()) return "";
    return std::string(mod & KMOD_CTRL ? "ctrl+" : "") + (mod & KMOD_ALT ? "alt+" : "") +
           (mod & KMOD_SHIFT ? "shift+" : "") + name;
}

}  // namespace eng
