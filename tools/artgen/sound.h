#pragma once
// Sounds of the book: synthesised effects, spoken lines, and their MP3 encoding.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr int kRate = 22050;  // every sound is mono at this rate

using Samples = std::vector<float>;  // -1 .. 1

struct EffectRecipe {
    std::string make;   // kind of effect, e.g. "meow"
    double pitch = 1;   // voice height, for grunts
    unsigned seed = 1;  // fixed, so the same recipe always sounds the same
};

// Synthesises an effect; empty when the kind is unknown.
Samples synthesise(const EffectRecipe& recipe);
bool knownEffect(const std::string& make);

// Speaks a text with one of the book's voices ("narrator", "grandpa", "grandma", "girl").
Samples speak(const std::string& text, const std::string& voice, std::string* error);

// Encodes mono samples at kRate as a constant-rate MP3 without tags.
std::string encodeMp3(const Samples& samples, std::string* error);

}  // namespace art
