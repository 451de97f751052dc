#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/screen.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Engine;

// Draws the display tree with an SDL renderer, accelerated or software.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* r) : r_(r) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws the whole screen, margins included.
    void draw(Group& root, const Screen& screen);

  private:
    void drawObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha);
    SDL_Texture* texture(const PictureRef& pic);
    // A premultiplied copy that screen-blends; *exact false and a plain texture where the
    // renderer cannot.
    SDL_Texture* screenTexture(const PictureRef& pic, bool* exact);

    SDL_Renderer* r_;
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
