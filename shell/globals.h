#pragma once

#include <string>

#include "engine/screen.h"
#include "engine/value.h"

namespace shell {

// The screen metrics and settings every page reads, set once at start-up. Scripts read them as
// global._W, global._aW and so on; in C++ the leading underscore is dropped (`_W` is a reserved name).
struct Globals {
    double W = 0, H = 0;    // _W, _H: the content area
    double aW = 0, aH = 0;  // _aW, _aH: the whole screen in content units
    double cX = 0, cY = 0;
    double sL = 0, sW = 0, sR = 0;
    double sT = 0, sH = 0, sB = 0;
    double prevbX = 0, nextbX = 0, navbY = 0;

    double transTime = 100;
    std::string transEffect = "crossFade";
    bool soundOn = true;
    bool textOn = true;
    bool canNavigate = true;
    std::string appId;

    // The metrics of a letterboxed screen, in the order each one builds on the ones before.
    void computeMetrics(const eng::Screen& screen);

    // Every global under its script name.
    void exportTo(eng::Table& table) const;
};

}  // namespace shell
