#pragma once

#include <memory>
#include <string>

#include "engine/display.h"

namespace eng {

class Engine;

// The banner advertisement. No ad network is reachable, so it shows a house banner of its own in
// the top layer, kept within the visible screen. Like a native ad view it takes the taps that land
// on it. Failures (no ad unit, an unknown kind) get one console line and leave the book alone; the
// ad unit identifier is an account's and is never printed or shown.
class Banner {
  public:
    static constexpr double kWidth = 320, kHeight = 50;  // a "banner", in content units

    explicit Banner(Engine& engine);
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void init(const std::string& provider, const std::string& adUnitId);
    // (x, y) is the top-left corner asked for; a place beyond an edge of the screen puts the
    // banner against that edge.
    void show(const std::string& kind, double x, double y);
    void hide();
    bool shown() const;
    // The drawn banner, for looking at; missing until the first show.
    Ref<Group> view() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eng
