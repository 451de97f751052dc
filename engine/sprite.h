#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"

namespace eng {

// A picture cut into equal frames, left to right, top to bottom.
struct Sheet {
    PictureRef picture;
    int frameW = 0, frameH = 0, count = 0;
    // Rectangle of frame n (from 1) in the picture, in its content units.
    Bounds frameRect(int n) const;
};
using SheetRef = std::shared_ptr<Sheet>;

struct Sequence {
    std::string name;
    std::vector<int> frames;     // sheet frames from 1, in play order
    std::optional<double> time;  // one pass in ms; unset: one displayed frame per frame
    int loopCount = 0;           // 0: for ever
    bool bounce = false;         // forward then back, the whole pass lasting `time`
};

// Plays named sequences and reports began, next, bounce, loop and ended as sprite events (EventKind::Sprite).
// Reports come from update(), never from inside play(), each stamped with its exact time.
class Sprite : public DisplayObject {
  public:
    Sprite(const Clock& clock, SheetRef sheet, std::vector<Sequence> sequences);

    void play();
    void pause();
    // Leaves it on the sequence's first frame, not playing.
    void setSequence(const std::string& name);
    // By number within the current sequence (from 1).
    void setFrame(int n);

    const std::string& sequence() const;
    int frame() const;       // within the current sequence, from 1
    int sheetFrame() const;  // frame of the sheet now shown, from 1
    bool isPlaying() const { return playing_; }
    const SheetRef& sheet() const { return sheet_; }
    const std::vector<Sequence>& sequences() const { return seqs_; }

    double width() const override { return sheet_ ? sheet_->frameW : 0; }
    double height() const override { return sheet_ ? sheet_->frameH : 0; }
    std::optional<Value> property(const std::string& prop) const override;

    // Advances to the clock's time, reporting every phase passed on the way.
    void update(Clock& clock);

  private:
    const Sequence* current() const;
    int slotsPerPass() const;
    double slotMs() const;
    void report(Clock& clock, SpritePhase phase, double at);

    const Clock& clock_;
    SheetRef sheet_;
    std::vector<Sequence> seqs_;
    std::size_t seq_ = 0;
    long slot_ = 0;  // slots since the start of the first loop
    bool playing_ = false;
    bool finished_ = false;
    bool beganPending_ = false;
    double playStart_ = 0;  // clock time at which slot 0 began
    unsigned changes_ = 0;  // bumped by every play/pause/set, so update() notices listeners' changes
};

}  // namespace eng
