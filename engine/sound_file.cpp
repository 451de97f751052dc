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

std::uint32_t littleEndian32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
    return v;
}

// A WAV's length from its chunks: the data's bytes over the format's bytes a second.
double wavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, sizeof riff)) return -1;
    std::uint32_t bytesPerSecond = 0;
    char head[8];
    while (in.read(head, sizeof head)) {
        const std::uint32_t size = littleEndian32(head + 4);
        if (std::string(head, 4) == "data")
            return bytesPerSecond ? static_cast<double>(size) / bytesPerSecond : -1;
        if (std::string(head, 4) == "fmt " && size >= 12) {
            char format[12];
            if (!in.read(format, sizeof format)) return -1;
            bytesPerSecond = littleEndian32(format + 8);
            in.seekg(size - 12 + (size & 1), std::ios::cur);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

// The length the decoder tells without decoding it, or below 0 when it cannot tell. An MP3 is
// counted as it is checked where there is an MP3 library, and a WAV read from its chunks, so the
// mixer's decoders are asked only where there is no other way.
double lengthSeconds(const std::string& path, Kind kind) {
    if (kind == Kind::Wav) return wavSeconds(path);
    if (kind == Kind::Mp3 && kMp3FaultTimesIt) return -1;
    Mix_Music* music =
        Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), kind == Kind::Ogg ? MUS_OGG : MUS_MP3, 1);
    if (!music) return -1;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

// Samples already decoded, in the mixer's format: the file is decoded once, without the mixer's
// own MP3 decoder, which holds the sound device locked while it decodes. *PROBLEM says why not.
ChunkPtr mixerChunk(const Mp3Samples& samples, std::string* problem) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (samples.bytes.empty()) return nullptr;
    if (!Mix_QuerySpec(&rate, &format, &channels)) {
        *problem = "the mixer is not open";
        return nullptr;
    }
    auto refused = [&] {
        *problem = std::string("converting it to the mixer's ") + std::to_string(rate) + " Hz, " +
                   std::to_string(channels) + " channel(s): " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(samples.channels), static_cast<int>(samples.rate),
                           format, static_cast<Uint8>(channels), rate),
        SDL_FreeAudioStream);
    const int frame = 2 * samples.channels;
    if (!stream ||
        SDL_AudioStreamPut(stream.get(), samples.bytes.data(),
                           static_cast<int>(samples.bytes.size()) / frame * frame) < 0 ||
        SDL_AudioStreamFlush(stream.get()) < 0)
        return refused();
    const int bytes = SDL_AudioStreamAvailable(stream.get());
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes > 0 ? bytes : 1)));
    if (!chunk || !buffer || bytes <= 0 || SDL_AudioStreamGet(stream.get(), buffer, bytes) != bytes) {
        SDL_free(chunk);
        SDL_free(buffer);
        return refused();
    }
    // Allocated: Mix_FreeChunk frees the samples with the chunk.
    *chunk = {1, buffer, static_cast<Uint32>(bytes), MIX_MAX_VOLUME};
    return ChunkPtr(chunk);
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
    std::string converting;
    // The mixer plays what it can of a broken MP3 and lets its decoder print notes on the console.
    if (kind == Kind::Mp3 || (kind == Kind::Other && namedMp3(path))) {
        Mp3Samples samples;
        if (std::string fault = mp3Fault(path, kMaxSoundSeconds, &samples); !fault.empty())
            return failed(fault);
        if (ChunkPtr chunk = mixerChunk(samples, &converting)) return chunk;
    }
    if (kind != Kind::Other && lengthSeconds(path, kind) > kMaxSoundSeconds) return failed(tooLong());
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        const char* as = kind == Kind::Wav   ? "it is a WAV sound, but "
                         : kind == Kind::Ogg ? "it is an OGG sound, but "
                                             : "";
        std::string reason = std::string(as) + "cannot decode it: " + Mix_GetError();
        if (!converting.empty()) reason += "; nor by its own samples, " + converting;
        return failed(reason);
    }
    return chunk;
}

}  // namespace eng
