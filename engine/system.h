#pragma once

#include <string>

namespace eng {

// A phone hides its status bar; on the desktop there is none, so this does nothing.
void hideStatusBar();

// Console output goes out at once, so traces interleave with the book's debug lines.
void setUnbufferedOutput();

// The folder of the running executable: from the system, else from argv[0] and the PATH.
std::string executableDir(const char* argv0);

}  // namespace eng
