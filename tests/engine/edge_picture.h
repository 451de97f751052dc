#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

// An 8x8 picture under DIR, black on its left half and white on its right: a hard edge that
// smooth sampling shades; its name for the engine.
inline std::string writeEdge(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "images");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect left{0, 0, 4, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    IMG_SavePNG(s, (dir / "images/edge.png").c_str());
    SDL_FreeSurface(s);
    return "images/edge.png";
}
