#pragma once
// The keyboard's way to what answers a tap: Tab and Shift+Tab move a ring through the stops of the
// display tree in reading order, and Space or Enter gives the one it is on a finger's tap. With
// switch scanning the ring moves on by itself, and any key or any tap taps what it is on.

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/timer.h"

namespace eng {

class Engine;

class FocusRing {
  public:
    // How long the ring rests on each stop while scanning.
    static constexpr double kScanMs = 1500;

    explicit FocusRing(Engine& engine);
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // A key by its name (keys.h); true when the ring took it.
    bool key(const std::string& name);
    // A finger on the stage: hides the ring, or, while scanning with the ring on something, taps
    // that. True when the ring took the finger, so that it reaches nothing else.
    bool pointer(bool tap);

    void next();
    void previous();
    // The tap a finger gives the focused stop at its point; false where there is none, or where
    // that tap would not reach it (hidden, covered, gone).
    bool press();
    void clear();

    // The object the ring is on (the largest piece of its stop), or missing when none.
    ObjRef focused() const;
    bool shown() const { return shown_ && focused(); }
    void setScanning(bool on);
    bool scanning() const { return scanning_; }

    // Once a frame: the ring follows its stop as it moves, and goes with it.
    void update();

  private:
    // What one tap answers: the pieces that share a tap listener and touch each other.
    struct Stop {
        std::vector<ObjRef> members;
        ObjRef aim;      // the largest piece, which the tap aims at
        EventKind kind;  // taps, or touches for what answers a touch only (the page buttons)
        Bounds bounds;
    };
    std::vector<Stop> stops() const;
    void move(int step);
    void draw(const Bounds& b);

    Engine& e_;
    Stop focus_;
    bool shown_ = false;
    bool delivering_ = false;
    bool scanning_ = false;
    TimerId scanTimer_ = 0;
    Ref<Group> ring_;
};

}  // namespace eng
