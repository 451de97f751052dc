#include "engine/system.h"

#include <cstdio>
#include <iostream>

namespace eng {

void hideStatusBar() {}

void setUnbufferedOutput() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout.setf(std::ios::unitbuf);
}

}  // namespace eng
