#pragma once
// The quick reader of the book's own kind of PNG: 8-bit RGBA or RGB, not interlaced, no
// transparent colour. Their deflate streams are long runs of flat colour, which zlib inflates
// about ten times slower than libdeflate does.

#include <string_view>

struct SDL_Surface;

namespace eng {

// Whether this build has the quick reader (the browser's has not).
bool quickPngReader();

// DATA decoded as a 32-bit RGBA surface (the caller frees it); nullptr for any other kind of PNG,
// and for any fault (a chunk cut short or damaged, pixels that do not inflate to the picture's
// size, an unknown row filter), which the general decoder then reads and names.
SDL_Surface* readPlainPng(std::string_view data);

}  // namespace eng
