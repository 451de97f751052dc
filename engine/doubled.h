#pragma once

#include <string>

namespace eng {

// Where the twin of a picture drawn at twice its size lies: its first folder gains "@2x"
// ("images/s1/a.png" -> "images@2x/s1/a.png"), and a file with no folder its name ("a@2x.png").
inline std::string doubledPath(const std::string& path) {
    if (const auto slash = path.find('/'); slash != std::string::npos)
        return path.substr(0, slash) + "@2x" + path.substr(slash);
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path + "@2x" : path.substr(0, dot) + "@2x" + path.substr(dot);
}

// Pictures are drawn from their twins at this many screen pixels a content unit and more.
inline constexpr double kDoubledFrom = 1.5;

}  // namespace eng
