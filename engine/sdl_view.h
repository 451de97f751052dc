#pragma once
// What the window and the browser's canvas share of SDL: the window and its renderer, the drawing
// of a display frame, the line that describes them and the screenshot read back from them.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render.h"

namespace eng {

class Engine;

class SdlView {
  public:
    explicit SdlView(Engine& engine) : e_(engine) {}
    ~SdlView();
    SdlView(const SdlView&) = delete;
    SdlView& operator=(const SdlView&) = delete;

    // Opens a window TITLE of the screen's size with FLAGS and a renderer (RENDERERFLAGS, or
    // else SDL's software one); false and one console line when either cannot be had.
    bool open(const std::string& title, Uint32 flags, Uint32 rendererFlags);
    SDL_Window* window() const { return win_; }
    SDL_Renderer* renderer() const { return sdl_; }

    // Learns from the frames drawChanges shows whether the window keeps its pixels across a
    // present (a software GL copies them out) and tells the renderer, which until then draws as
    // if it did not; a window's present is done when it returns, which a browser's canvas is not,
    // so only the window asks.
    void learnWhetherPresentsKeepPixels() { learn_.on = true; }
    // "1024x576, video x11, renderer opengl, audio pulseaudio"
    std::string describe() const;
    // Draws the book as it is now and shows it.
    void draw();
    // Draws only what changed since the last frame, and shows it where anything did; false when
    // nothing had. The window's way: from then on its screenshots go through it too.
    bool drawChanges();
    // The next drawChanges draws the whole screen (the window was exposed, or lost its pixels).
    void invalidate();
    long changedPixels() const;
    // Whether a frame shown so far has shown a picture (the first page, not the black before it).
    bool picturesShown() const { return renderer_ && renderer_->picturesShown(); }
    // Whether the window is drawn by SDL's software renderer.
    bool drawsInSoftware() const { return renderer_ && renderer_->software(); }
    // Makes the engine's screen the renderer's output size as it is now; false where it was that
    // size already or the output cannot tell.
    bool fitScreenToOutput();
    // Draws the book as it is now and writes what the window holds, its letterbox included, in
    // the display's own pixels, as a PNG.
    bool screenshot(const std::string& file, std::string* error);

  private:
    Engine& e_;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::optional<Renderer> renderer_;  // its textures go before the SDL renderer
    bool changesOnly_ = false;
    // A pixel of the frame about to be shown, read back; false when it cannot be.
    bool probe(Uint32* pixel) const;
    // Compares the pixel read back after a present with BEFORE, what the frame shown drew there.
    void learnFrom(Uint32 before);
    struct {
        bool on = false;
        int kept = 0, frames = 0;
        std::optional<Uint32> last;  // the probe's pixel in the frame shown before
    } learn_;
};

}  // namespace eng
