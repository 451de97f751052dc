#pragma once
// Sounds of the book: synthesised effects, spoken lines, and their MP3 encoding.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr int kRate = 32000;  // every sound is mono at this rate, the reader's own

using Samples = std::vector<float>;  // -1 .. 1

struct EffectRecipe {
    std::string make;   // kind of effect, e.g. "meow"
    double pitch = 1;   // voice height, for grunts
    unsigned seed = 1;  // fixed, so the same recipe always sounds the same
};

// Synthesises an effect at kEffectRms (the music at kMusicRms); empty when the kind is unknown.
Samples synthesise(const EffectRecipe& recipe);
bool knownEffect(const std::string& make);

// Where a word of a spoken text is heard, in seconds from the recording's start.
struct WordTime {
    double start = 0, end = 0;
};

struct Speech {
    Samples samples;
    std::vector<WordTime> words;  // one for each word of the text, a word being what spaces part
};

// Loudness of every spoken file, so that no voice is louder than another; effects sit below the
// voices, and the music, which no voice speaks over, nearly as loud.
constexpr double kSpeechRms = 0.1;   // -20 dBFS
constexpr double kEffectRms = 0.05;  // -26 dBFS
constexpr double kMusicRms = 0.089;  // -21 dBFS: the title page's own, alone on its page
// and the peaks they are held under
constexpr double kSpeechPeak = 0.5;   // -6 dBFS
constexpr double kEffectPeak = 0.35;  // -9 dBFS
// How loud a sound is: its RMS from the first to the last sample above -60 dBFS, so that the
// silence around it (and an encoder's) does not count; sox reads the same from a file with
// `sox FILE -n silence 1 1 -60d reverse silence 1 1 -60d reverse stat`.
double loudness(const Samples& samples);
// Sets the loudness, then turns down whatever rises above the ceiling.
void setLoudness(Samples& samples, double rms, double ceiling);

// Speaks a text with one of the book's voices ("narrator", "grandpa", "grandma", "girl"); false and
// *error when it cannot.
bool speak(const std::string& text, const std::string& voice, Speech* out, std::string* error);
// The child that speak() starts (artgen --speak VOICE TEXT FD): speaks and writes the result to FD.
int speakChild(const std::string& voice, const std::string& text, int fd);

// Encodes mono samples at kRate as a constant-rate MP3 without tags, as loud as the samples; a spoken
// file keeps its consonants, up to 15 kHz.
std::string encodeMp3(const Samples& samples, std::string* error, bool spoken = false);
// Decodes such a file as the book's mixer does (libmpg123), the decoder's delay included.
Samples decodeMp3(const std::string& bytes);

}  // namespace art
