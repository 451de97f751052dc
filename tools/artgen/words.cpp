#include "words.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// A word cut from connected speech keeps a breath of its edges where it has silence round it, never
// a piece of the words beside it, and fades in and out.
constexpr double kLeadIn = 0.02, kTail = 0.04, kFade = 0.008;
// Some decoders drop an MP3's last frame (1152 samples at this rate); in a file this short it
// would hold the end of the word.
constexpr size_t kSilentEnd = 1152;

Samples cut(const Samples& from, double start, double end, double after, double before) {
    start = std::max(start - kLeadIn, after);
    end = std::min(end + kTail, before);
    const auto at = [&](double seconds) {
        return std::min(from.size(), static_cast<size_t>(std::max(0.0, seconds) * kRate));
    };
    Samples word(from.begin() + static_cast<std::ptrdiff_t>(at(start)),
                 from.begin() + static_cast<std::ptrdiff_t>(at(end)));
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

// How many samples later the decoded file plays what the samples hold: the MP3 encoder and decoder
// each add a delay, and a word must be lit when it is heard.
size_t playDelay(const Samples& samples, const Samples& heard) {
    constexpr size_t kMost = 4096, kSpan = 8192;
    const auto loud =
        std::find_if(samples.begin(), samples.end(), [](float v) { return std::fabs(v) > 0.05f; });
    const size_t from = static_cast<size_t>(loud - samples.begin());
    size_t best = 0;
    double bestScore = -1;
    for (size_t lag = 0; lag <= kMost; ++lag) {
        double score = 0;
        for (size_t i = from; i < std::min(samples.size(), from + kSpan) && i + lag < heard.size(); ++i)
            score += static_cast<double>(samples[i]) * heard[i + lag];
        if (score > bestScore) best = lag, bestScore = score;
    }
    return best;
}

std::string twoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

bool cardWords(const NarrationCard& card, const std::string& text, const std::string& sound,
               const Speech& speech, const Samples& heard, kuprevi::CardWords* words,
               std::vector<Samples>* wordSounds, std::string* error) {
    const std::vector<PrintedWord> printed = printedWords(text);
    if (printed.size() != speech.words.size()) {
        *error = card.picture + ": the card prints " + std::to_string(printed.size()) +
                 " words and the voice says " + std::to_string(speech.words.size());
        return false;
    }
    const double delay = static_cast<double>(playDelay(speech.samples, heard)) / kRate;
    const double length = static_cast<double>(heard.size()) / kRate;
    // sound/s1/text1.mp3 has its words in sound/s1/text1/
    const std::string folder = sound.substr(0, sound.rfind('.')) + "/";
    *words = {card.picture, sound, {}};
    wordSounds->clear();
    for (size_t i = 0; i < printed.size(); ++i) {
        const WordTime& t = speech.words[i];
        if (t.end + delay > length || t.end <= t.start) {
            *error =
                card.picture + ": the voice's times for \"" + printed[i].text + "\" do not fit its recording";
            return false;
        }
        words->words.push_back({printed[i].text, printed[i].box, std::round((t.start + delay) * 1000),
                                std::round((t.end + delay) * 1000), folder + twoDigits(i) + ".mp3"});
        const double after = i > 0 ? speech.words[i - 1].end : 0;
        const double before = i + 1 < printed.size() ? speech.words[i + 1].start : length;
        wordSounds->push_back(cut(speech.samples, t.start, t.end, after, before));
    }
    return true;
}

}  // namespace art
