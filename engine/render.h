#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/screen.h"

namespace eng {

class Engine;

// One picture as the renderer put it on the screen, so that a bare loop can draw the same.
struct DrawCall {
    SDL_Texture* tex = nullptr;  // none: a filled rectangle in the colour
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // degrees clockwise about the middle of dst
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color colour{255, 255, 255, 255};
};

// Draws the display tree with an SDL renderer, accelerated or software.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* r) : r_(r) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws the whole screen, margins included.
    void draw(Group& root, const Screen& screen);
    // Keeps every picture of the following frames as a draw call in *calls (cleared each frame).
    void record(std::vector<DrawCall>* calls) { calls_ = calls; }

  private:
    void drawObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha);
    // Draws BOX (its own coordinates) through M, textured from SRC of TEX (all of it when null):
    // by a plain copy where M only scales, moves, turns or mirrors, else as two triangles.
    void drawBox(SDL_Texture* tex, const Affine& m, const Bounds& box, const SDL_Rect* src, SDL_Color c);
    SDL_Texture* texture(const PictureRef& pic);
    // A premultiplied copy that screen-blends; *exact false and a plain texture where the
    // renderer cannot.
    SDL_Texture* screenTexture(const PictureRef& pic, bool* exact);

    SDL_Renderer* r_;
    std::vector<DrawCall>* calls_ = nullptr;
    SDL_FRect view_{};  // what can be seen of the screen: its whole, or the clip
    struct Cached {
        std::weak_ptr<Picture> pic;
        SDL_Texture* tex;
        bool exact = true;
    };
    std::map<const Picture*, Cached> textures_, screenTextures_;
    SDL_Texture* texture(const PictureRef& pic, std::map<const Picture*, Cached>& cache, bool* exact);
};

// Renders the screen with the software renderer at the screen's size and writes it as PNG.
bool saveScreenshot(Group& root, const Screen& screen, const std::string& file, std::string* error);

}  // namespace eng
