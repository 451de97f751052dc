#pragma once

#include <functional>
#include <utility>

#include "engine/display.h"

namespace eng {

// A call from one object of the page to whoever listens on it: typed where a custom event is
// looked up by its name. It reaches its listener only while the object it is on is on stage, and
// the listener runs to its end before emit() returns.
class Signal {
  public:
    void connect(const ObjRef& on, std::function<void()> listener) {
        if (!on) return;
        on_ = on;
        listener_ = std::move(listener);
    }
    void disconnect() { listener_ = nullptr; }
    void emit() {
        if (!on_ || !listener_) return;
        auto listener = listener_;  // a listener may disconnect itself
        listener();
    }

  private:
    ObjRef on_;
    std::function<void()> listener_;
};

}  // namespace eng
