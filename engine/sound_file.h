#pragma once
// Sound files as the mixer is given them: each checked and bounded before it is decoded whole, apart
// from the mixing itself.

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace eng {

// The longest sound decoded whole: the book's are seconds long, and ten minutes would be a
// hundred megabytes in memory.
inline constexpr double kMaxSoundSeconds = 120;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// A sound file decoded for the mixer (opened before), or nullptr and *why (when asked) says what
// is wrong. The file's first bytes tell its kind, whatever its name says.
ChunkPtr decodeSound(const std::string& path, std::string* why);

}  // namespace eng
