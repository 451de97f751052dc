#pragma once

#include "engine/geometry.h"

namespace eng {

// The content area, scaled uniformly to just fit the screen and centred ("letterbox").
// Everything beyond it on the screen is margin, drawn like the rest.
struct Screen {
    int pixelW = 1024, pixelH = 576;
    double contentW = 1024, contentH = 576;
    double scale = 1;                 // pixels per content unit
    double offsetX = 0, offsetY = 0;  // pixel position of the content origin

    static Screen fit(int pixelW, int pixelH, double contentW = 1024, double contentH = 576);

    double aW() const { return pixelW / scale; }  // whole screen width in content units
    double aH() const { return pixelH / scale; }
    double sL() const { return -offsetX / scale; }  // content x of the screen's left edge
    double sT() const { return -offsetY / scale; }
    Point toContent(double px, double py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
    Point toPixels(Point c) const { return {c.x * scale + offsetX, c.y * scale + offsetY}; }
};

}  // namespace eng
