#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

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

// Makes pictures at the sizes they are shown at, on worker threads, as drawings first ask for
// them; where there are no threads, or before it is started, the drawing makes them.
class Resizer {
  public:
    Resizer() = default;
    ~Resizer() { stop(); }
    Resizer(const Resizer&) = delete;
    Resizer& operator=(const Resizer&) = delete;

    // Starts the worker; until then asks are ignored.
    void start();
    // False when it is not running, and the asker makes the picture itself.
    bool ask(const std::shared_ptr<Picture>& pic, int cols, int rows, int cellW, int cellH);
    // Drops what is queued and waits for the pictures in hand.
    void stop();

  private:
    struct Job {
        std::weak_ptr<Picture> pic;
        int cols, rows, cellW, cellH;
    };
    void work();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool started_ = false, stopping_ = false;
    std::thread workers_[3];  // a page's first frame waits for all of its pictures
};

}  // namespace eng
