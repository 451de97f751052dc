/*
 * Works out the page metrics from the content size and the screen's insets, and writes them with
 * the settings into a table for scripts.
 */
#include "shell/globals.h"

#include "shell/config.h"

namespace shell {

void Globals::computeMetrics(const eng::Screen& screen) {
    W = config::contentW;
    H = config::contentH;
    aW = screen.aW();
    aH = screen.aH();
    cX = W * 0.5;
    cY = H * 0.5;
    sL = screen.sL();
    // The inset comes off both sides: with W 1000 and sL 50, sW is 900 and sR 950. The vertical
    // metrics follow the same pattern.
    sW = W - 2 * sL;
    sR = sL + sW;
    sT = screen.sT();
    sH = H - 2 * sT;
    sB = sT + sH;
    prevbX = 42;
    nextbX = 982;
    navbY = H * 0.5;
    canNavigate = true;
}

void Globals::exportTo(eng::Table& t) const {
    t.set("_W", W);
    t.set("_H", H);
    t.set("_aW", aW);
    t.set("_aH", aH);
    t.set("cX", cX);
    t.set("cY", cY);
    t.set("sL", sL);
    t.set("sW", sW);
    t.set("sR", sR);
    t.set("sT", sT);
    t.set("sH", sH);
    t.set("sB", sB);
    t.set("prevbX", prevbX);
    t.set("nextbX", nextbX);
    t.set("navbY", navbY);
    t.set("transTime", transTime);
    t.set("transEffect", transEffect);
    t.set("soundOn", soundOn);
    t.set("textOn", textOn);
    t.set("canNavigate", canNavigate);
}

}  // namespace shell
