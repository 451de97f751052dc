/*
 * Opens the SDL window and its renderer, shows the book's stage in them and reads pixels back.
 * open must succeed before anything is drawn, since the drawing calls use renderer_ unchecked.
 * draw repaints everything, while drawChanges paints only differences and sets changesOnly_, which
 * sends later screenshots the same way. While learning is on, drawChanges probes a pixel before
 * the present and learnFrom compares it afterwards.
 */
#include "engine/sdl_view.h"

#include <SDL_image.h>

#include "engine/engine.h"

namespace eng {

SdlView::~SdlView() {
    // Members are destroyed only after this body has run, so renderer_ must be reset by hand
    // before the SDL renderer it draws with. Either pointer may be null if open failed.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (win_) SDL_DestroyWindow(win_);
}

bool SdlView::open(const std::string& title, Uint32 flags, Uint32 rendererFlags) {
    win_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, e_.screen.pixelW,
                            e_.screen.pixelH, flags);
    if (!win_) {
        e_.say() << "cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    sdl_ = SDL_CreateRenderer(win_, -1, rendererFlags);
    if (!sdl_) sdl_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        e_.say() << "cannot draw in the window: " << SDL_GetError() << '\n';
        // The window stays in win_ and is closed by the destructor.
        return false;
    }
    renderer_.emplace(sdl_, &e_.log());
    e_.setPictureFormat(renderer_->pictureFormat());
    renderer_->setLogPrefix(e_.logPrefix());
    renderer_->awaitFirstPictures(true);
    return true;
}

bool SdlView::fitScreenToOutput() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w < 1 || h < 1) return false;
    if (w == e_.screen.pixelW && h == e_.screen.pixelH) return false;
    e_.setScreen(w, h);
    return true;
}

bool SdlView::probe(Uint32* pixel) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
    const SDL_Rect middle{w / 2, h / 2, 1, 1};
    // The pitch of 4 is one row of a single ARGB8888 pixel.
    return SDL_RenderReadPixels(sdl_, &middle, SDL_PIXELFORMAT_ARGB8888, pixel, 4) == 0;
}

void SdlView::learnFrom(Uint32 before) {
    // Only a pixel unlike the last frame's tells: still the one just drawn, the buffer was kept;
    // anything else, it was swapped for an older one. Kept is believed once it is seen twice.
    Uint32 after = 0;
    // If the last frame's pixel was A and this one's is B, reading B after the present means kept,
    // and A means swapped. With equal pixels both cases would look alike.
    if (learn_.last && *learn_.last != before && probe(&after)) {
        if (after != before) {
            // One mismatch ends the learning for good, even after an earlier match.
            learn_.on = false;
        } else if (++learn_.kept == 2) {
            learn_.on = false;
            renderer_->keptAcrossPresents(true);
        }
    }
    learn_.last = before;
    // Frames too alike to tell, for long: it goes on drawing as if nothing were kept.
    if (++learn_.frames > 600) learn_.on = false;
}

std::string SdlView::describe() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    const char* audio = SDL_GetCurrentAudioDriver();
    return std::to_string(e_.screen.pixelW) + "x" + std::to_string(e_.screen.pixelH) + ", video " +
           SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") + ", audio " +
           (audio ? audio : "none");
}

void SdlView::draw() {
    renderer_->draw(e_.stage.root(), e_.screen);
    SDL_RenderPresent(sdl_);
}

bool SdlView::drawChanges() {
    changesOnly_ = true;
    const bool drawn = renderer_->drawChanges(e_.stage.root(), e_.screen);
    // Nothing is presented when nothing changed, so the window keeps showing the last frame.
    if (!drawn) return false;
    Uint32 before = 0;
    // The probe has to come before the present, whose effect on the pixels is the thing in
    // question. Once learning is off, no frame pays for a read-back.
    const bool learning = learn_.on && probe(&before);
    SDL_RenderPresent(sdl_);
    if (learning) learnFrom(before);
    return true;
}

void SdlView::invalidate() {
    if (renderer_) renderer_->invalidate();
}

long SdlView::changedPixels() const { return renderer_ ? renderer_->changedPixels() : 0; }

bool SdlView::screenshot(const std::string& file, std::string* error) {
    if (changesOnly_) {
        // What the window shows: the whole screen brought up to date through its own canvas.
        renderer_->invalidate();
        renderer_->drawChanges(e_.stage.root(), e_.screen);
    } else {
        renderer_->draw(e_.stage.root(), e_.screen);
    }
    int lw = 0, lh = 0, w = 0, h = 0;
    SDL_RenderGetLogicalSize(sdl_, &lw, &lh);
    if (lw > 0) {
        // With a logical size set, a read without a rectangle covers only the viewport, which
        // would leave the letterbox out of the picture.
        SDL_RenderSetLogicalSize(sdl_, 0, 0);
        SDL_RenderSetViewport(sdl_, nullptr);
    }
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surf(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    const bool ok =
        surf && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels, surf->pitch) == 0 &&
        IMG_SavePNG(surf.get(), file.c_str()) == 0;
    // The error is fetched before the logical size is restored, as that call could replace it. The
    // restoring happens on failure too.
    if (!ok && error) *error = SDL_GetError();
    if (lw > 0) SDL_RenderSetLogicalSize(sdl_, lw, lh);
    return ok;
}

}  // namespace eng
