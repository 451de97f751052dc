/*
 * Takes the smaller of the two screen-to-content ratios as the scale, so neither side overflows,
 * and halves the leftover pixels into offsets.
 */
#include "engine/screen.h"

#include <algorithm>

namespace eng {

Screen Screen::fit(int pw, int ph, double cw, double ch) {
    Screen s;
    s.pixelW = std::max(1, pw);
    s.pixelH = std::max(1, ph);
    s.contentW = cw;
    s.contentH = ch;
    s.scale = std::min(s.pixelW / cw, s.pixelH / ch);
    s.offsetX = (s.pixelW - cw * s.scale) / 2;
    s.offsetY = (s.pixelH - ch * s.scale) / 2;
    return s;
}

}  // namespace eng
