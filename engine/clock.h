#pragma once

namespace eng {

// The one clock of the book: milliseconds since start, advanced by the frame loop only.
class Clock {
  public:
    double now() const { return now_; }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

  private:
    double now_ = 0;
};

}  // namespace eng
