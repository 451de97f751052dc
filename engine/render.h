#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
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
    // A picture whose texture cannot be made is told on LOG, once, and left undrawn.
    explicit Renderer(SDL_Renderer* r, std::ostream* log = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws the whole screen, margins included.
    void draw(Group& root, const Screen& screen);
    // Keeps every picture of the following frames as a draw call in *calls (cleared each frame).
    void record(std::vector<DrawCall>* calls) { calls_ = calls; }

  private:
    struct Cached {
        std::weak_ptr<Picture> pic;
        SDL_Texture* tex;
        bool exact = true;
        SDL_Rect seen{};  // the part of the picture that is not fully transparent
    };
    void drawObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha);
    // Draws BOX (its own coordinates) through M, textured from SRC of TEX (all of it when null):
    // by a plain copy where M only scales, moves, turns or mirrors, else as two triangles.
    void drawBox(SDL_Texture* tex, const Affine& m, const Bounds& box, const SDL_Rect* src, SDL_Color c);
    const Cached& texture(const PictureRef& pic);
    // A premultiplied copy that screen-blends; exact false and a plain texture where the
    // renderer cannot.
    const Cached& screenTexture(const PictureRef& pic);
    // A whole picture: only its part that is not fully transparent is drawn.
    void drawPicture(const Cached& c, const Affine& m, const Bounds& box, SDL_Color colour);

    SDL_Renderer* r_;
    std::ostream* log_;
    std::set<std::string> untold_;  // pictures whose texture failed, told once each
    std::vector<DrawCall>* calls_ = nullptr;
    SDL_FRect view_{};   // what can be seen of the screen: its whole, or the clip
    bool snap_ = false;  // copies go to whole pixels (the software renderer would cut them down)
    std::map<const Picture*, Cached> textures_, screenTextures_;
    const Cached& texture(const PictureRef& pic, std::map<const Picture*, Cached>& cache, bool screen);
};

// Renders the screen with the software renderer at the screen's size and writes it as PNG.
bool saveScreenshot(Group& root, const Screen& screen, const std::string& file, std::string* error);

}  // namespace eng
