#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;

// A native alert with a title, a message and buttons, left to right. In the window it is the
// system's message box; onClose gets the index of the button chosen, on the next frame. Headless,
// nobody can answer: it prints one console line and closes without a choice.
void showAlert(Engine& engine, const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons, std::function<void(int index)> onClose = {});

// The headless line: alert "Title": Message [OK] [Cancel]
std::string alertLine(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons);

}  // namespace eng
