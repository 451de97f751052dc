/*
 * Asks the X server, over a connection closed again before returning, for three extensions; true
 * only when it answers and offers none.
 */
#include "engine/x_server.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace eng {

bool xServerWithoutGpu() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    bool gpu = false;
    for (const char* way : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        gpu = gpu || XQueryExtension(x, way, &opcode, &event, &error);
    }
    XCloseDisplay(x);
    return !gpu;
}

}  // namespace eng
