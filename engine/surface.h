#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace eng {

// A surface of 32-bit pixels in FORMAT whose pixels are not cleared first, for a caller that writes
// every one of them: SDL clears what it makes, a pass over memory that decoding and resizing
// pictures would only write over again; SPARE bytes of room follow the pixels, for a caller that
// fills it from a larger form. Freed with SDL_FreeSurface; nullptr when it cannot be made.
SDL_Surface* unclearedSurface(int w, int h, std::uint32_t format, std::size_t spare = 0);

}  // namespace eng
