#include "engine/surface.h"

#include <SDL.h>

#include <cstddef>

namespace eng {

SDL_Surface* unclearedSurface(int w, int h, std::uint32_t format, std::size_t spare) {
    if (w <= 0 || h <= 0 || SDL_BYTESPERPIXEL(format) != 4)
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    const std::size_t pitch = static_cast<std::size_t>(w) * 4;
    void* pixels = SDL_SIMDAlloc(pitch * static_cast<std::size_t>(h) + spare);
    if (!pixels) {
        SDL_OutOfMemory();
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, static_cast<int>(pitch), format);
    if (!s) {
        SDL_SIMDFree(pixels);
        return nullptr;
    }
    // From here the surface owns its pixels, as if SDL had made them itself.
    s->flags = (s->flags & ~SDL_PREALLOC) | SDL_SIMD_ALIGNED;
    return s;
}

}  // namespace eng
