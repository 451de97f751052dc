#pragma once

#include "engine/value.h"

namespace pages {

// Puts an object where the tale places it; nothing for a missing one.
void placeAt(const eng::ObjRef& o, double x, double y);
// Stores a place the tale moves the object to (x0/y0, x1/y1) in its fields FX and FY.
void placeHome(const eng::ObjRef& o, double x, double y, const char* fx, const char* fy);

}  // namespace pages
