#pragma once

#include <SDL.h>

#include <compare>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/screen.h"

namespace eng {

class Engine;

// One picture or shape as the renderer puts it on the screen.
struct DrawCall {
    const void* id = nullptr;    // the display object it draws
    SDL_Texture* tex = nullptr;  // none: a filled rectangle in the colour
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // degrees clockwise about the middle of dst
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color colour{255, 255, 255, 255};
    bool triangles = false;   // a sheared box: two triangles over the corners
    SDL_FPoint corners[4]{};  // clockwise from the box's top left
    SDL_FPoint uvMin{}, uvMax{};
    bool clipped = false;  // inside a container
    SDL_Rect clip{};
    SDL_Rect reach{};               // every pixel it may touch
    bool cuttable = true;           // drawn in parts, it puts the same pixels as drawn whole
    bool soft = false;              // scaled or turned by our own copy, not SDL's
    bool opaque = false;            // covers all of dst, hiding what lies below
    bool multiply = false;          // a filled rectangle that multiplies what lies below by its colour
    bool smooth = false;            // sampled between pixels, unless copied pixel for pixel
    double scaleX = 0, scaleY = 0;  // the object's pixels per unit of its box, each way
    int still = 0;                  // frames drawn in a row at that scale
    // A sprite's: where each cell of its sheet differs from the first, and the cell it shows.
    const std::vector<SDL_Rect>* cellChanges = nullptr;
    int cell = 0;
};

// Whether two calls put the same pixels on the screen.
bool sameDrawing(const DrawCall& a, const DrawCall& b);

// Draws the display tree with an SDL renderer, accelerated or software.
class Renderer {
  public:
    // A picture whose texture cannot be made is told on LOG, once, and left undrawn. FORMAT: the
    // pixels of what a software renderer draws into, which its pictures are kept in so that copies
    // need no conversion (the window's own where it has one).
    explicit Renderer(SDL_Renderer* r, std::ostream* log = nullptr, Uint32 format = SDL_PIXELFORMAT_RGBA32);
    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws into, so that its
    // scaled and turned copies are drawn by our own one-pass copy (a window's is found itself).
    void drawsInto(SDL_Surface* target) { target_ = target, givenTarget_ = target != nullptr; }
    // What starts its console lines, the book's to choose.
    void setLogPrefix(std::string prefix) { logPrefix_ = std::move(prefix); }
    // The layout (ARGB8888 or ABGR8888) its textures are made from without converting.
    Uint32 pictureFormat() const { return pictureFormat_; }
    // Whether SDL draws in software (into a surface or a window's own pixels).
    bool software() const { return software_; }
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws the whole screen, margins included, into the current target.
    void draw(Group& root, const Screen& screen);
    // Brings the screen up to the tree, drawing again only where something changed since the last
    // call: false when nothing did, so there is nothing new to show. A software renderer keeps its
    // own pixels; an accelerated one draws again what changed in the last frames as well, since
    // the buffer it draws into may be one shown a frame or two before.
    bool drawChanges(Group& root, const Screen& screen);
    // The next drawChanges draws the whole screen (the window was exposed, or lost its pixels).
    void invalidate() { whole_ = true; }
    // The target keeps what was drawn into it across a present (it is copied out, not swapped),
    // so an accelerated renderer too need only draw each frame's own changes.
    void keptAcrossPresents(bool kept) { buffersBehind_ = kept ? 0 : kBuffersBehind; }
    // What the last draw or drawChanges put on the screen, back to front.
    const std::vector<DrawCall>& lastFrame() const { return lastDrawn_ ? shown_ : frame_; }
    // The pixels the last drawChanges drew again.
    long changedPixels() const { return changedPixels_; }
    // Whether a picture of the last frame is still drawn from its own pixels, until a worker
    // has made it at its size.
    bool provisional() const { return provisional_ > 0; }
    // Until a frame has shown a picture, each frame waits for its pictures at their sizes rather
    // than drawing them from their own pixels first (and making their textures twice).
    void awaitFirstPictures(bool on) { awaiting_ = on; }
    // Whether any frame drawn so far has shown a picture.
    bool picturesShown() const { return picturesShown_; }

  private:
    // A picture made once at the size it is shown at on this screen, so that copies are unscaled.
    struct Cached {
        std::weak_ptr<Picture> pic;
        SDL_Texture* tex = nullptr;
        bool exact = true;
        SDL_Rect seen{};           // the part of the picture that is not fully transparent
        SDL_Rect src{};            // where the seen part lies in the texture, which holds little more
        bool opaque = false;       // every pixel of the seen part is
        bool provisional = false;  // its own pixels, while a worker makes it at its size
        int cellW = 0, cellH = 0;  // one frame of a sprite sheet (the whole picture otherwise)
        std::vector<SDL_Rect> cellChanges;  // a sheet's: each cell's box of pixels unlike the first's
    };
    struct Key {
        const Picture* pic;
        int cols, rows, cellW, cellH;
        bool screen;
        auto operator<=>(const Key&) const = default;  // NOLINT(modernize-use-nullptr)
    };
    // Walks the tree into frame_: what each visible object puts where. ONWARD: a frame that
    // follows the one shown, whose objects' scales have rested a frame longer.
    void collect(Group& root, const Screen& screen, bool onward);
    // The pixels each way of PIC cut in COLS x ROWS, for O's BOX drawn through WORLD: its size on
    // the screen once its scale has rested, else the screen's scale alone (what a tween zooms is
    // scaled as it is copied). Sets the scale and its rest on the call O adds next.
    SDL_Point cellSize(const DisplayObject& o, const Affine& world, const Bounds& box, Picture* pic, int cols,
                       int rows, bool screen);
    // The frame walked is the one shown now; UNSORTED when findChanges has not ordered it.
    void keepShown(bool unsorted);
    // Lets go of the texture at the screen's scale of a picture O now shows at a size of its own,
    // unless another object still shows it.
    void forgetPlain(const DisplayObject& o, const Key& plain);
    // The call the frame shown made for ID, or none.
    const DrawCall* shownFor(const void* id) const;
    void collectObject(DisplayObject& o, const Affine& parentWorld, double parentAlpha);
    // BOX (its own coordinates) through M, textured from SRC of TEX: a plain copy where M only
    // scales, moves, turns or mirrors, else two triangles.
    void addBox(const void* id, SDL_Texture* tex, const Affine& m, const Bounds& box, const SDL_Rect* src,
                SDL_Color c);
    // PIC cut in COLS x ROWS frames, each made CELLW x CELLH pixels; a premultiplied copy that
    // screen-blends when SCREEN (exact false and a plain texture where the renderer cannot).
    const Cached& texture(const PictureRef& pic, int cols, int rows, int cellW, int cellH, bool screen);
    // A whole picture shown in BOX: only its part that is not fully transparent is drawn.
    void addPicture(const void* id, const PictureRef& pic, bool screen, const Affine& m, const Bounds& box,
                    SDL_Color colour, SDL_Point cell);
    // Gives CALL the scale and rest cellSize found for it.
    void rests(DrawCall& call) const;
    // The pixels that LENGTH content units take on this screen.
    int pixels(double length) const;
    void forgetTextures();
    // The topmost call of the frame hiding all of R, or the frame's size when none does.
    std::size_t firstSeen(const SDL_Rect& r) const;
    // Puts CALL on the current target, within AREA when given.
    void execute(const DrawCall& call, const SDL_Rect* area);
    // Sets the sampling of CALL's texture for its copy.
    void sample(const DrawCall& call);
    // The parts of the screen where frame_ differs from shown_.
    void findChanges();
    void addChange(SDL_Rect r);
    // Where an unscaled sprite that only shows another cell changed: the pixels either cell has
    // unlike the first.
    void addCellChange(const DrawCall& was, const DrawCall& now);
    // Widens the changes over every picture that cannot be drawn in parts which they cut.
    void growOverWholes();

    // Whether this frame's scaled and turned copies can be drawn straight into target_ (once
    // pixelForPixel_ is known).
    bool canCopyOwn();
    // A texture of S's pixels; a software renderer's can be read back (streaming).
    SDL_Texture* makeTexture(SDL_Surface* s);

    SDL_Renderer* r_;
    std::ostream* log_;
    SDL_Surface* target_ = nullptr;
    bool givenTarget_ = false;
    bool ownCopies_ = false;  // this frame's scaled and turned copies are ours
    std::string logPrefix_;
    std::set<std::string> untold_;  // pictures whose texture failed, told once each
    bool software_ = false;         // copies go to whole pixels (the software renderer would cut them down)
    bool pixelForPixel_ = false;    // the target's pixels are the screen's, not scaled into a window
    Uint32 format_;                 // what a software renderer's pictures are kept in; 0: as they come
    Uint32 pictureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    double scale_ = 0;  // the screen's pixels per content unit that the textures were made for
    std::map<Key, Cached> textures_;
    std::vector<SDL_Texture*> retired_;  // replaced this frame, freed once it is drawn
    // Frees what was replaced, first taking it out of the frame shown.
    void dropRetired();
    // The frame being walked.
    std::vector<DrawCall> frame_;
    bool onward_ = false;
    bool lastDrawn_ = false;                  // the last frame is shown_, drawn by its changes
    double nextScaleX_ = 0, nextScaleY_ = 0;  // what cellSize found, for the call added next
    int nextStill_ = 0;
    SDL_Rect view_{};  // what can be seen of the screen: its whole, or the clip
    bool clipped_ = false;
    // What the screen (or the canvas) shows, and where the next frame differs from it.
    std::vector<DrawCall> shown_;
    std::vector<int> byIdShown_, byIdFrame_, shownMatch_, shownLeft_;
    std::vector<SDL_Rect> changes_;
    // The changes of the last frames shown, newest first: an accelerated renderer's buffers may
    // hold a frame up to this many frames old (swapped in turn, or three of them).
    static constexpr std::size_t kBuffersBehind = 2;
    std::size_t buffersBehind_ = kBuffersBehind;
    std::vector<std::vector<SDL_Rect>> past_;
    bool whole_ = true;
    long changedPixels_ = 0;
    int provisional_ = 0;  // pictures of the last frame walked still drawn from their own pixels
    struct Awaited {
        PictureRef pic;
        int cols, rows, cellW, cellH;
    };
    bool awaiting_ = false, picturesShown_ = false;
    std::vector<Awaited> awaited_;  // pictures the frame being walked waits for
    // Walks the tree into frame_, waiting first for the pictures it needs while awaiting_.
    void collectAwaiting(Group& root, const Screen& screen);
};

// Renders the screen with the software renderer at the screen's size and writes it as PNG.
bool saveScreenshot(Group& root, const Screen& screen, const std::string& file, std::string* error);

}  // namespace eng
