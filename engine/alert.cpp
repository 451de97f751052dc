/*
 * Shows a message box, or logs the alert as one line when the engine is headless. The box blocks
 * until it is answered; the choice then goes through the engine's timers to the callback, which
 * headless runs and failed boxes never call.
 */
#include "engine/alert.h"

#include <SDL.h>

#include "engine/engine.h"

namespace eng {

std::string alertLine(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons) {
    std::string line = "alert \"" + title + "\": " + message;
    for (const auto& b : buttons) line += " [" + b + "]";
    return line;
}

void showAlert(Engine& engine, const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons, std::function<void(int index)> onClose) {
    // An alert with no button could never be closed.
    std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    if (engine.headless()) {
        engine.log() << alertLine(title, message, labels) << '\n';
        return;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Return takes the first button and Escape the last: with OK and Cancel, one each; a lone
        // OK gets both flags.
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == labels.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The entries point into the strings of labels, which must stay unchanged until the box
        // closes.
        data.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GetKeyboardFocus();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine.log() << "alert \"" << title << "\": cannot show a message box: " << SDL_GetError() << '\n';
        return;
    }
    // Answered like a tap: on the next frame, never inside the call that asked.
    if (chosen >= 0 && onClose)
        engine.timers.after(0, [onClose = std::move(onClose), chosen] { onClose(chosen); });
}

}  // namespace eng
