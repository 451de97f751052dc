/*
 * Plays sequences of sheet frames by the clock and reports each step as an event. Position is
 * slot_, which counts on through the passes, and playStart_ is the moment slot 0 began or would
 * have begun; update() compares the two to find the slots now due. Control calls bump changes_, by
 * which update() notices that a listener has altered the playback and stops working from old
 * values.
 */
#include "engine/sprite.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kDisplayFrameMs = 1000.0 / 60.0;
const std::string kNoSequence;
}  // namespace

Bounds Sheet::frameRect(int n) const {
    // Frames are numbered from 1, row by row: a picture 100 wide with frames 32 wide has 3
    // columns, so frame 5 is at column 1, row 1.
    int cols = (picture && frameW > 0) ? std::max(1, picture->width() / frameW) : 1;
    int i = std::max(0, n - 1);
    int col = i % cols, row = i / cols;
    double fx = static_cast<double>(col) * frameW, fy = static_cast<double>(row) * frameH;
    return {fx, fy, fx + frameW, fy + frameH};
}

Sprite::Sprite(const Clock& clock, SheetRef sheet, std::vector<Sequence> sequences)
    : DisplayObject(Kind::Sprite), clock_(clock), sheet_(std::move(sheet)), seqs_(std::move(sequences)) {}

const Sequence* Sprite::current() const { return seq_ < seqs_.size() ? &seqs_[seq_] : nullptr; }

int Sprite::slotsPerPass() const {
    auto* s = current();
    if (!s || s->frames.empty()) return 1;
    int n = static_cast<int>(s->frames.size());
    // A bounce plays both end frames once at each turn: 4 frames take 7 slots, 1 2 3 4 3 2 1.
    return (s->bounce && n > 1) ? 2 * n - 1 : n;
}

double Sprite::slotMs() const {
    auto* s = current();
    if (!s || !s->time || *s->time <= 0) return kDisplayFrameMs;
    // The time covers a whole pass, the way back included: 700 ms over 7 slots is 100 ms each.
    return *s->time / slotsPerPass();
}

void Sprite::play() {
    if (playing_ || !current()) return;
    if (finished_) {
        slot_ = 0;
        finished_ = false;
    }
    // Backdated so that a paused sprite resumes where it stood: at 5000 ms, slot 3 of 100 ms gives
    // 4700.
    playStart_ = clock_.now() - slot_ * slotMs();
    playing_ = true;
    beganPending_ = true;
    ++changes_;
}

void Sprite::pause() {
    if (!playing_) return;
    playing_ = false;
    beganPending_ = false;
    ++changes_;
}

void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < seqs_.size(); ++i)
        if (seqs_[i].name == name) {
            seq_ = i;
            break;
        }
    // Runs for an unknown name too: the sequence stays, but it is rewound and stopped.
    slot_ = 0;
    playing_ = false;
    finished_ = false;
    beganPending_ = false;
    ++changes_;
}

void Sprite::setFrame(int n) {
    auto* s = current();
    if (!s || s->frames.empty()) return;
    int count = static_cast<int>(s->frames.size());
    // Lands in the first pass, so loops already played no longer count toward loopCount.
    slot_ = std::clamp(n, 1, count) - 1;
    finished_ = false;
    if (playing_) playStart_ = clock_.now() - slot_ * slotMs();
    ++changes_;
}

const std::string& Sprite::sequence() const {
    const Sequence* s = current();
    return s ? s->name : kNoSequence;
}

int Sprite::frame() const {
    auto* s = current();
    if (!s || s->frames.empty()) return 1;
    int n = static_cast<int>(s->frames.size());
    long k = slot_ % slotsPerPass();
    // On the way back the index mirrors: with 4 frames, slot 4 gives 2 and so frame 3.
    return static_cast<int>((k < n ? k : 2 * n - 2 - k) + 1);
}

int Sprite::sheetFrame() const {
    auto* s = current();
    if (!s || s->frames.empty()) return 1;
    return s->frames[frame() - 1];
}

std::optional<Value> Sprite::property(const std::string& p) const {
    if (p == "sequence") return Value(sequence());
    if (p == "frame") return Value(frame());
    if (p == "sheetFrame") return Value(sheetFrame());
    if (p == "isPlaying") return Value(isPlaying());
    return DisplayObject::property(p);
}

void Sprite::report(Clock& clock, SpritePhase phase, double at) {
    double frameTime = clock.now();
    // Listeners see the time the step was due, not the later time of the frame.
    clock.set(at);
    Event e{.kind = EventKind::Sprite, .target = ref(), .spritePhase = phase};
    dispatch(e);
    clock.set(frameTime);
}

void Sprite::update(Clock& clock) {
    if (!playing_ || removed()) return;
    // A listener may drop the last other reference to this sprite.
    auto keep = shared_from_this();
    unsigned mine = changes_;
    bool justBegan = beganPending_;
    if (beganPending_) {
        beganPending_ = false;
        report(clock, SpritePhase::Began, playStart_ + slot_ * slotMs());
        if (changes_ != mine || removed()) return;
    }
    const Sequence* s = current();
    int perPass = slotsPerPass();
    int n = static_cast<int>(s->frames.size());
    double ms = slotMs();
    long target = static_cast<long>(std::floor((clock.now() - playStart_) / ms + 1e-9));
    // The slot at which playback ends, or -1 for endless looping.
    long last = s->loopCount > 0 ? static_cast<long>(s->loopCount) * perPass : -1;
    if (target - slot_ > 10000) slot_ = target - 1;  // after a long stall, skip the backlog
    // The end is never reported on the frame that reported the beginning.
    if (justBegan && last >= 0) target = std::min(target, last - 1);
    while (slot_ < target) {
        long next = slot_ + 1;
        double at = playStart_ + next * ms;
        if (last >= 0 && next >= last) {
            // The last loop is done: stay on its final frame.
            playing_ = false;
            // Set before the report, so that a listener calling play() starts again from slot 0.
            // slot_ stays at last - 1, the final frame.
            finished_ = true;
            ++changes_;
            report(clock, SpritePhase::Ended, at);
            return;
        }
        slot_ = next;
        // Slot n is the first on the way back, and a multiple of perPass opens a new pass.
        const SpritePhase phase = (next % perPass == 0)                         ? SpritePhase::Loop
                                  : (s->bounce && n > 1 && next % perPass == n) ? SpritePhase::Bounce
                                                                                : SpritePhase::Next;
        report(clock, phase, at);
        if (changes_ != mine || removed()) return;
    }
}

}  // namespace eng
