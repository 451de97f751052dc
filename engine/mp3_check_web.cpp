#include <fstream>

#include "engine/mp3_check.h"

namespace eng {

// The browser build has no MP3 library of its own: the mixer's decoder judges the sound as it loads,
// and this only turns away a file that does not begin like an MP3 (a tag or a frame's sync word).
// The length is bounded by the loader, from what the mixer's decoder tells of it.
std::string mp3Fault(const std::string& path, double /*maxSeconds*/, Mp3Samples* /*samples*/) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open it as an MP3";
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 2) return "it holds no MP3 sound";
    const bool tag = in.gcount() == 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool sync = head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return tag || sync ? "" : "it holds no MP3 sound";
}

}  // namespace eng
