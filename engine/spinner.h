#pragma once

#include <memory>

#include "engine/display.h"

namespace eng {

class Engine;

// The busy indicator: a ring of bars whose highlight goes round once a second while it spins.
// Spinning and showing are separate: view()->visible shows it, start() and stop() turn it.
// The view's origin is the ring's top-left corner; its scale is the view's xScale and yScale.
class Spinner {
  public:
    static constexpr int kBars = 12;
    static constexpr double kSize = 36;  // the ring's box at scale 1, in content units

    Spinner(Engine& engine, Group& parent);
    ~Spinner();
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;

    Ref<Group> view() const;
    void start();
    void stop();
    bool spinning() const;
    // The bar now brightest, 0 to kBars - 1; it stays put while stopped.
    int head() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eng
