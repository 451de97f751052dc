#pragma once

#include <optional>
#include <string_view>

namespace eng {

// Where a finger is in its touch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };
// What a sprite reports: play started, a frame changed, a bounce turned, a loop or the last loop ended.
enum class SpritePhase { Began, Next, Bounce, Loop, Ended };

// The phase's own word (began, moved, ...), for what a person reads.
inline const char* phaseName(TouchPhase p) {
    constexpr const char* words[] = {"began", "moved", "ended", "cancelled"};
    return words[static_cast<int>(p)];
}
inline const char* phaseName(SpritePhase p) {
    constexpr const char* words[] = {"began", "next", "bounce", "loop", "ended"};
    return words[static_cast<int>(p)];
}

// The touch phase a word names; nothing for another word.
inline std::optional<TouchPhase> touchPhaseNamed(std::string_view word) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled})
        if (word == phaseName(p)) return p;
    return std::nullopt;
}

}  // namespace eng
