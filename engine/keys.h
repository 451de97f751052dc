#pragma once
// Keys by name, as the keyboard gives them (X keysym names: Tab, space, Return, Left, m), with the
// modifiers held before them in one order: ctrl+alt+shift+NAME.

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {

// The key NAME written as a script or a test may write it, in its one spelling; nothing when NAME
// is no key of a keyboard.
inline std::optional<std::string> keyNamed(const std::string& name) {
    static const char* const kNamed[] = {"Tab",    "space",  "Return", "KP_Enter", "Escape", "BackSpace",
                                         "Left",   "Right",  "Up",     "Down",     "Home",   "End",
                                         "Delete", "Insert", "Prior",  "Next"};
    std::string rest = name, mods;
    for (const char* mod : {"ctrl+", "alt+", "shift+"}) {
        const std::string m = mod;
        if (rest.compare(0, m.size(), m) == 0) {
            mods += m;
            rest = rest.substr(m.size());
        }
    }
    bool known =
        rest.size() == 1 && ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= '0' && rest[0] <= '9'));
    for (const char* k : kNamed) known = known || rest == k;
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'F') {
        const int n = std::atoi(rest.c_str() + 1);
        known = known || (n >= 1 && n <= 12 && rest == "F" + std::to_string(n));
    }
    if (!known) return std::nullopt;
    return mods + rest;
}

}  // namespace eng
