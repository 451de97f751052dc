#pragma once
// What the X server the window opens on can do, asked on a connection of its own: kept apart so
// that Xlib's names stay out of the rest of the window's code.

namespace eng {

// An X server offering none of the ways a GPU's driver draws into its windows (DRI3, DRI2,
// NVIDIA's own GLX), as Xvfb or a remote desktop: OpenGL there is drawn by the CPU as well.
// False where no X server answers.
bool xServerWithoutGpu();

}  // namespace eng
