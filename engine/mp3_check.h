#pragma once

#include <string>

namespace eng {

// Decodes an MP3 file to its end, quietly; empty when it is sound, else what is wrong with it
// ("the MP3 is broken (...)"). For the sound loader and the asset check, which share the verdict.
// A sound longer than MAX_SECONDS (when above 0) is a fault too, found before it is all decoded.
std::string mp3Fault(const std::string& path, double maxSeconds = 0);

// Whether mp3Fault bounds the length itself: the browser's check only reads the file's first bytes.
#ifdef __EMSCRIPTEN__
inline constexpr bool kMp3FaultTimesIt = false;
#else
inline constexpr bool kMp3FaultTimesIt = true;
#endif

}  // namespace eng
