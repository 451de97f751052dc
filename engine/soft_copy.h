#pragma once

#include <SDL.h>

namespace eng {

// 32-bit pixels, one 8-bit channel a byte, as our own copy reads and writes them.
struct Pixels32 {
    Uint8* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
    Uint32 format = 0;
};

// A part of a picture put on the screen scaled, turned and mirrored about its middle.
struct SoftCopy {
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // degrees clockwise about the middle of dst
    bool mirrored = false;
    SDL_Color colour{255, 255, 255, 255};  // multiplies each pixel; its alpha is the opacity
    bool smooth = false;                   // sampled between pixels, else the nearest one
};

// Whether pictures in FROM's layout can be copied by softCopy into TO's.
bool softCopyable(Uint32 from, Uint32 to);
// Alpha-blends COPY of FROM into TO within CLIP in one pass, where SDL's software renderer would
// scale, turn and blend through pictures of its own. Every pixel gets the same value however CLIP
// cuts the copy.
void softCopy(const Pixels32& from, const Pixels32& to, const SoftCopy& copy, const SDL_Rect& clip);

}  // namespace eng
