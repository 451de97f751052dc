#pragma once

#include <SDL.h>

#include <map>

#include "engine/display.h"
#include "engine/screen.h"

namespace bench {

// What drawing the book should cost at most, found without the book's renderer: its own walk of
// the display tree drawing every visible picture whole, scaled and turned by SDL as it is copied,
// into a software surface of its own; and the fill of one full screen.
class Limit {
  public:
    Limit(int w, int h);
    ~Limit();
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;
    bool ok() const { return sdl_ != nullptr; }

    // Clears the surface and draws the whole tree; returns the milliseconds it took.
    double draw(eng::Group& root, const eng::Screen& screen);
    // One opaque copy over the whole screen; returns the milliseconds it took.
    double fill();
    // Lets go of its pictures (at the end of a page's window).
    void forget();

  private:
    void walk(eng::DisplayObject& o, const eng::Affine& parent, double parentAlpha);
    void copy(SDL_Texture* tex, const SDL_Rect* src, const eng::Affine& m, const eng::Bounds& box,
              double alpha, const eng::Colour& fill = {});
    SDL_Texture* texture(eng::Picture* pic);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* full_ = nullptr;  // an opaque picture the size of the screen
    std::map<const eng::Picture*, SDL_Texture*> textures_;
};

}  // namespace bench
