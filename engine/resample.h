#pragma once

#include <SDL_pixels.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/workers.h"

struct SDL_Surface;

namespace eng {

class Picture;
struct Cover;

// What can be seen of S (any thread may ask; it only reads the pixels).
Cover coverOf(const SDL_Surface* s);

// The pixels LENGTH content units take on a screen of SCALE pixels a unit: at least one.
int pixelsAt(double length, double scale);
// Past this many pixels a picture is shown from its own pixels, scaled as it is copied.
inline constexpr long kMostScaledPixels = 4096L * 4096L;

// A copy of S made COLS x ROWS cells of CELLW x CELLH pixels, each cell filtered from the matching
// cell of S (a sprite sheet's frames; one cell for a whole picture). Straight alpha, in FORMAT (32 bits);
// nullptr when SDL cannot make it. Filtering is done on premultiplied colour, so transparent
// pixels leave no dark fringe.
SDL_Surface* resampled(SDL_Surface* s, int cols, int rows, int cellW, int cellH, unsigned format);
// Resizing keeps the room of its premultiplied copy on each thread for the next picture, since
// fresh memory costs more to take than to fill; this gives back the calling thread's.
void releaseResizeRoom();

// Makes pictures at the sizes they are shown at on the engine's workers, as drawings first ask for
// them, ahead of the work waiting there; where there are no threads, or before it is started, the
// drawing makes them.
class Resizer {
  public:
    explicit Resizer(std::shared_ptr<Workers> workers) : workers_(std::move(workers)) {}
    ~Resizer() { stop(); }
    Resizer(const Resizer&) = delete;
    Resizer& operator=(const Resizer&) = delete;

    // Until started, asks are refused.
    void start();
    // False when it is not running, and the asker makes the picture itself.
    bool ask(const std::shared_ptr<Picture>& pic, int cols, int rows, int cellW, int cellH);
    // Drops what is queued and waits for the pictures in hand.
    void stop();
    // The layout (ARGB8888 or ABGR8888) pictures are made in from now on: the one the drawing
    // makes its textures from without converting. Any thread may ask.
    void makeIn(std::uint32_t format) { format_ = format; }
    std::uint32_t format() const { return format_; }

  private:
    std::atomic<std::uint32_t> format_{SDL_PIXELFORMAT_ARGB8888};
    std::shared_ptr<Workers> workers_;
    std::mutex mutex_;
    bool started_ = false, stopping_ = false;
};

}  // namespace eng
