#include "engine/sound_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/input_file.h"
#include "engine/mp3_check.h"

namespace eng {

namespace {

// Far past any sound the book plays, yet short of what would fill memory read whole.
constexpr std::uintmax_t kMaxSoundBytes = 32 * 1024 * 1024;

enum class Kind { Mp3, Ogg, Wav, Other };

Kind kindOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto got = in.gcount();
    auto is = [&](std::size_t at, const char* word) {
        for (std::size_t i = 0; word[i]; ++i)
            if (static_cast<std::size_t>(got) <= at + i ||
                head[at + i] != static_cast<unsigned char>(word[i]))
                return false;
        return true;
    };
    if (is(0, "RIFF") && is(8, "WAVE")) return Kind::Wav;
    if (is(0, "OggS")) return Kind::Ogg;
    if (is(0, "ID3") || (got >= 2 && head[0] == 0xff && (head[1] & 0xe0) == 0xe0)) return Kind::Mp3;
    return Kind::Other;
}

bool namedMp3(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".mp3";
}

std::string tooLong() {
    return "it lasts more than " + std::to_string(static_cast<long>(kMaxSoundSeconds)) +
           " seconds, the longest a sound may be";
}

// The length the decoder reads from the file without decoding it, or below 0 when it cannot tell.
double lengthSeconds(const std::string& path, Kind kind) {
    const Mix_MusicType type = kind == Kind::Wav ? MUS_WAV : kind == Kind::Ogg ? MUS_OGG : MUS_MP3;
    Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), type, 1);
    if (!music) return -1;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

}  // namespace

ChunkPtr decodeSound(const std::string& path, std::string* why) {
    auto failed = [why](std::string w) {
        if (why) *why = std::move(w);
        return ChunkPtr();
    };
    if (std::string fault = inputFault(path, kMaxSoundBytes); !fault.empty()) return failed(fault);
    std::error_code error;
    if (std::filesystem::file_size(path, error) == 0) return failed("the file is empty");
    const Kind kind = kindOf(path);
    // The mixer plays what it can of a broken MP3 and lets its decoder print notes on the console.
    if (kind == Kind::Mp3 || (kind == Kind::Other && namedMp3(path))) {
        if (std::string fault = mp3Fault(path, kMaxSoundSeconds); !fault.empty()) return failed(fault);
    }
    if (kind != Kind::Other && lengthSeconds(path, kind) > kMaxSoundSeconds) return failed(tooLong());
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        const char* as = kind == Kind::Wav   ? "it is a WAV sound, but "
                         : kind == Kind::Ogg ? "it is an OGG sound, but "
                                             : "";
        return failed(std::string(as) + "cannot decode it: " + Mix_GetError());
    }
    return chunk;
}

}  // namespace eng
