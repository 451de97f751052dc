#pragma once

namespace eng {

// A phone hides its status bar; on the desktop there is none, so this does nothing.
void hideStatusBar();

// Console output goes out at once, so traces interleave with the book's debug lines.
void setUnbufferedOutput();

}  // namespace eng
