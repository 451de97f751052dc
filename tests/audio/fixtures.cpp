/*
 * Writes small audio files into a private temporary folder that lasts as long as the object that
 * made it. The WAV and MP3 writers both take their samples from one generated sine tone, so the
 * two formats carry the same sound. Each writer returns the full path of its file, which stays
 * usable only until the destructor removes the folder.
 */
#include "fixtures.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Interleaves the channels by pushing one value per channel for each frame, so 100 stereo frames
// give 200 samples. The peak of 8000 is about a quarter of the 16-bit range.
std::vector<int16_t> tone(int frames, int rate, int channels) {
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(value);
    }
    return samples;
}

// Shifts the lowest byte out first, because WAV header numbers are little-endian whatever the
// host's order.
void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

SoundFiles::SoundFiles() {
    std::random_device seed;
    // The random suffix keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("kuprevi-audio-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
}

SoundFiles::~SoundFiles() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(dir_, ignored);
}

std::string SoundFiles::wav(const std::string& name, int frames, int rate, int channels) const {
    const auto samples = tone(frames, rate, channels);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path(name), std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36. With 100
    // mono frames, dataBytes is 200 and this field is 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return path(name);
}

std::string SoundFiles::mp3(const std::string& name, int ms) const {
    constexpr int rate = 44100;
    const int frames = rate * ms / 1000;
    auto samples = tone(frames, rate, 1);
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");
    // The extra room beyond the per-frame share also has to hold what the flush below appends.
    std::vector<unsigned char> encoded(frames * 5 / 4 + 7200 * 2);
    int size = lame_encode_buffer(lame, samples.data(), nullptr, frames, encoded.data(),
                                  static_cast<int>(encoded.size()));
    // The encoder holds back samples until it has whole MP3 frames, so without the flush the end
    // of the tone would be lost.
    size += lame_encode_flush(lame, encoded.data() + size, static_cast<int>(encoded.size()) - size);
    lame_close(lame);
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(encoded.data()), size);
    return path(name);
}

std::string SoundFiles::bytes(const std::string& name, const std::string& content) const {
    std::ofstream out(path(name), std::ios::binary);
    out << content;
    return path(name);
}
