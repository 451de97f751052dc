#pragma once
// Screenshots of the book played headless from a few lines of script, and what can be read off them.

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace shot {

struct Image {
    int w = 0, h = 0;
    std::vector<Uint8> rgb;  // three bytes a pixel, row by row
    const Uint8* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

inline Image load(const std::filesystem::path& file) {
    Image img;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return img;
    img.w = s->w, img.h = s->h;
    img.rgb.resize(static_cast<size_t>(s->w) * s->h * 3);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgb[static_cast<size_t>(y) * s->w * 3],
                    static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 3);
    SDL_FreeSurface(s);
    return img;
}

// Plays SCRIPT (lines; its screenshots named as plain file names) on a headless book of SCREEN
// pixels with ARGS, in a folder of its own; returns that folder, or an empty path when it failed.
inline std::filesystem::path play(const std::string& name, const std::string& script,
                                  const std::string& screen, const std::string& args = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kuprevi_picture_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "shot.story") << script;
    const std::string command = "cd \"" + dir.string() + "\" && \"" + KUPREVI_BOOK +
                                "\" --headless --script shot.story --screen " + screen + " " + args +
                                " >out.txt 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return dir;
}

}  // namespace shot
