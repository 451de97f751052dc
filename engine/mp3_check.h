#pragma once

#include <string>

namespace eng {

// Decodes an MP3 file to its end, quietly; empty when it is sound, else what is wrong with it
// ("the MP3 is broken (...)"). For the sound loader and the asset check, which share the verdict.
std::string mp3Fault(const std::string& path);

}  // namespace eng
