#include "words.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// A word cut from connected speech keeps a breath of its edges, and fades in and out.
constexpr double kLeadIn = 0.02, kTail = 0.04, kFade = 0.008;
// Some decoders drop an MP3's last frame (576 samples at this rate); in a file this short it
// would hold the end of the word.
constexpr size_t kSilentEnd = 576;

Samples cut(const Samples& from, double start, double end) {
    const auto at = [&](double seconds) {
        return std::min(from.size(), static_cast<size_t>(std::max(0.0, seconds) * kRate));
    };
    Samples word(from.begin() + static_cast<std::ptrdiff_t>(at(start - kLeadIn)),
                 from.begin() + static_cast<std::ptrdiff_t>(at(end + kTail)));
    const size_t fade = std::min(word.size() / 2, static_cast<size_t>(kFade * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        word[i] *= g;
        word[word.size() - 1 - i] *= g;
    }
    setLoudness(word, kSpeechRms, kSpeechPeak);
    word.resize(word.size() + kSilentEnd, 0);
    return word;
}

std::string twoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

bool cardWords(const NarrationCard& card, const std::string& text, const std::string& sound,
               const Speech& speech, kuprevi::CardWords* words, std::vector<Samples>* wordSounds,
               std::string* error) {
    const std::vector<PrintedWord> printed = printedWords(text);
    if (printed.size() != speech.words.size()) {
        *error = card.picture + ": the card prints " + std::to_string(printed.size()) +
                 " words and the voice says " + std::to_string(speech.words.size());
        return false;
    }
    const double length = static_cast<double>(speech.samples.size()) / kRate;
    // sound/s1/text1.mp3 has its words in sound/s1/text1/
    const std::string folder = sound.substr(0, sound.rfind('.')) + "/";
    *words = {card.picture, sound, {}};
    wordSounds->clear();
    for (size_t i = 0; i < printed.size(); ++i) {
        const WordTime& t = speech.words[i];
        if (t.end > length + 1e-3 || t.end <= t.start) {
            *error =
                card.picture + ": the voice's times for \"" + printed[i].text + "\" do not fit its recording";
            return false;
        }
        words->words.push_back({printed[i].text, printed[i].box, std::round(t.start * 1000),
                                std::round(t.end * 1000), folder + twoDigits(i) + ".mp3"});
        wordSounds->push_back(cut(speech.samples, t.start, t.end));
    }
    return true;
}

}  // namespace art
