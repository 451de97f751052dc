#pragma once

#include <string>
#include <vector>

namespace eng {

// What an MP3 decodes to: signed 16-bit samples in the machine's byte order, channels interleaved.
struct Mp3Samples {
    std::vector<unsigned char> bytes;
    long rate = 0;
    int channels = 0;
};

// Decodes an MP3 file to its end, quietly; empty when it is sound, else what is wrong with it
// ("the MP3 is broken (...)"). For the sound loader and the asset check, which share the verdict.
// A sound longer than MAX_SECONDS (when above 0) is a fault too, found before it is all decoded.
// Given SAMPLES, a sound file's samples are kept there, so the loader need not decode it again (the
// browser's check decodes nothing and keeps nothing).
std::string mp3Fault(const std::string& path, double maxSeconds = 0, Mp3Samples* samples = nullptr);

// Whether mp3Fault bounds the length itself: the browser's check only reads the file's first bytes.
#ifdef __EMSCRIPTEN__
inline constexpr bool kMp3FaultTimesIt = false;
#else
inline constexpr bool kMp3FaultTimesIt = true;
#endif

}  // namespace eng
