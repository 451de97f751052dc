#pragma once

#include <sstream>

#include "engine/engine.h"

// An engine with no assets and a captured console.
struct EngineFixture {
    std::ostringstream log;
    eng::Engine e{eng::Engine::Options{.log = &log}};

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame();
    }
    // Runs frames until the clock has advanced by at least ms.
    void wait(double ms) {
        double until = e.clock.now() + ms - 1e-9;
        while (e.clock.now() < until) e.frame();
    }
    eng::Ref<eng::Rect> rect(eng::Group& parent, double x, double y, double w, double h) {
        auto r = e.newRect(parent, w, h);
        r->x = x;
        r->y = y;
        return r;
    }
};
