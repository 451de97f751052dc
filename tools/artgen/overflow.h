#pragma once
// How far a picture's drawing reaches past the edges of its frame, where the picture cuts it off.

#include <string>

#include "kit.h"

namespace art {

struct Overflow {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels of drawing beyond each edge
    bool any() const { return left || top || right || bottom; }
};

// Frame f of the picture, drawn with its origin at (ox, oy) of its coordinates as the generator does.
// Faint antialiased pixels and a little of the outline (a pixel or two) do not count.
Overflow overflow(const Picture& p, int frame, double ox, double oy);

// "drawn 12 px past its right edge, 3 px past its bottom edge"
std::string describe(const Overflow& o);

}  // namespace art
