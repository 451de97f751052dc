// Measures a recording of the book's mix (kuprevi --record-mix PREFIX): the narration as the voice
// bus heard it and the rest of the mix beside it. Fails when a card is read faster or slower than
// small listeners follow, when a sentence end or a comma gets too short a breath, or when the rest of
// the mix comes within 12 dB of the voice in the 1-4 kHz band in a 250 ms block where it speaks
// (over the part of the block where it speaks).
//   mix_measure PREFIX SOURCE_ASSETS BUILT_ASSETS
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/words.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSilenceDb = -45, kSentenceMs = 500, kCommaMs = 250, kMarginDb = 12;
constexpr double kSlowest = 110, kFastest = 140;

// The recording: the book's mixer plays mono.
std::vector<float> readMono(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> mono(bytes.size() / sizeof(int16_t));
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<float>(s[i]) / 32768.0f;
    return mono;
}

double rmsDb(const std::vector<float>& x, size_t from, size_t to) {
    to = std::min(to, x.size());
    if (from >= to) return -200;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return sum > 0 ? 10 * std::log10(sum / static_cast<double>(to - from)) : -200;
}

// A second-order Butterworth section (RBJ's cookbook), run twice over for each edge of the band.
struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    Biquad(bool high, double hz) {
        const double w = 2 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        b0 = (high ? (1 + c) / 2 : (1 - c) / 2) / a0;
        b1 = (high ? -(1 + c) : (1 - c)) / a0;
        b2 = b0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

std::vector<float> band(const std::vector<float>& x) {
    Biquad f[] = {{true, 1000}, {true, 1000}, {false, 4000}, {false, 4000}};
    std::vector<float> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        double v = x[i];
        for (Biquad& b : f) v = b.run(v);
        y[i] = static_cast<float>(v);
    }
    return y;
}

// The longest stretch below the silence level between two times, in 5 ms steps.
double longestSilenceMs(const std::vector<float>& x, double fromMs, double toMs) {
    const size_t step = kRate / 200;
    double longest = 0, run = 0;
    for (double ms = std::max(0.0, fromMs); ms + 5 <= toMs; ms += 5) {
        const auto at = static_cast<size_t>(ms * kRate / 1000);
        run = rmsDb(x, at, at + step) < kSilenceDb ? run + 5 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::map<std::string, std::string> taleTexts(const std::string& file) {
    std::ifstream in(file);
    std::map<std::string, std::string> texts;
    std::string line, key;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            key = line.substr(1, line.find(']') - 1);
        } else if (!key.empty()) {
            texts[key] += " " + line;
        }
    }
    return texts;
}

struct Heard {
    long long frame;
    std::string kind, path;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mix_measure PREFIX SOURCE_ASSETS BUILT_ASSETS\n");
        return 2;
    }
    const std::string prefix = argv[1], src = argv[2], built = argv[3];
    const std::vector<float> lead = readMono(prefix + ".lead.raw"), rest = readMono(prefix + ".rest.raw");
    std::vector<Heard> heard;
    {
        std::ifstream in(prefix + ".plays");
        for (Heard h; in >> h.frame >> h.kind >> h.path;) heard.push_back(h);
    }
    std::string error;
    auto words = kuprevi::WordData::load(built + "/" + kuprevi::wordDataFile(), &error);
    std::ifstream soundsIn(src + "/sounds.json");
    const nlohmann::json sounds = nlohmann::json::parse(soundsIn, nullptr, false);
    if (lead.empty() || !words || sounds.is_discarded()) {
        std::fprintf(stderr,
                     "mix_measure: cannot read the recording %s.*, the word data or the sounds (%s)\n",
                     prefix.c_str(), error.c_str());
        return 2;
    }
    const auto texts = taleTexts(src + "/text/tale.txt");
    int failures = 0;

    // Pace and breaths of every card heard.
    for (size_t h = 0; h < heard.size(); ++h) {
        const std::string path = heard[h].path.substr(built.size() + 1);
        const kuprevi::CardWords* card = nullptr;
        for (const auto& c : words->all())
            if (c.sound == path) card = &c;
        if (!card || heard[h].kind == "fade") continue;
        std::string key;
        for (const auto& s : sounds["sounds"])
            if (s.value("file", "") == path) key = s.value("speak", "");
        std::istringstream tokens(texts.count(key) ? texts.at(key) : "");
        std::vector<std::string> printed;
        for (std::string t; tokens >> t;) printed.push_back(t);
        // Heard until it faded, or whole.
        double heardMs = 1e12;
        for (size_t k = h + 1; k < heard.size(); ++k)
            if (heard[k].kind == "fade" && heard[k].path == heard[h].path) {
                heardMs = static_cast<double>(heard[k].frame - heard[h].frame) * 1000 / kRate;
                break;
            }
        const double startMs = static_cast<double>(heard[h].frame) * 1000 / kRate;
        const auto& w = card->words;
        const double spanMs = w.back().endMs - w.front().startMs;
        const double pace = static_cast<double>(w.size()) / (spanMs / 60000);
        double sentence = 1e9, comma = 1e9;
        for (size_t i = 0; i + 1 < w.size() && i < printed.size(); ++i) {
            const char last = printed[i].back();
            const bool ends = last == '.' || last == '!' || last == '?';
            if ((!ends && last != ',') || w[i + 1].startMs > heardMs) continue;
            const double quiet =
                longestSilenceMs(lead, startMs + w[i].endMs - 60, startMs + w[i + 1].startMs + 60);
            (ends ? sentence : comma) = std::min(ends ? sentence : comma, quiet);
        }
        const bool fast = pace > kFastest || pace < kSlowest;
        const bool shortBreath = sentence < kSentenceMs || comma < kCommaMs;
        std::printf(
            "%s at %.2f s: %zu words in %.2f s, %.0f words a minute; shortest breath %.0f ms at a "
            "sentence end, %.0f ms at a comma%s\n",
            path.c_str(), startMs / 1000, w.size(), spanMs / 1000, pace, sentence > 1e8 ? 0 : sentence,
            comma > 1e8 ? 0 : comma, heardMs < 1e11 ? " (cut by the next)" : "");
        if (fast)
            std::printf("FAIL: %s is read at %.0f words a minute (expected %.0f to %.0f)\n", path.c_str(),
                        pace, kSlowest, kFastest);
        if (shortBreath)
            std::printf(
                "FAIL: %s breathes too briefly (expected %.0f ms at a sentence end, %.0f at a comma, below "
                "%.0f dBFS)\n",
                path.c_str(), kSentenceMs, kCommaMs, kSilenceDb);
        failures += fast + shortBreath;
    }

    // The voice over the rest, block by block.
    const std::vector<float> leadBand = band(lead), restBand = band(rest);
    const size_t block = kRate / 4, step = kRate / 200;
    int voiced = 0, close = 0, louder = 0;
    double lowest = 1e9, lowestAt = 0;
    // Each block is weighed where the voice speaks in it (its 5 ms steps above the silence level),
    // the voice and the rest over the same steps.
    const auto energy = [](const std::vector<float>& x, size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
        return sum;
    };
    for (size_t at = 0; at + block <= lead.size(); at += block) {
        int spoken = 0;
        double voice = 0, others = 0;
        for (size_t s = at; s < at + block; s += step) {
            if (rmsDb(lead, s, s + step) < kSilenceDb) continue;
            ++spoken;
            voice += energy(leadBand, s, s + step);
            others += energy(restBand, s, s + step);
        }
        if (spoken * 5 < 50) continue;  // at least 50 ms of the block is voice
        ++voiced;
        const double margin = 10 * std::log10((voice + 1e-30) / (others + 1e-12 * voice + 1e-30));
        if (margin < lowest) lowest = margin, lowestAt = static_cast<double>(at) / kRate;
        close += margin < kMarginDb;
        louder += margin < 0;
    }
    std::printf(
        "voice over the rest, 1-4 kHz: %d voiced 250 ms blocks, lowest margin %.1f dB (at %.2f s), %d "
        "under %.0f dB, %d where the rest is louder\n",
        voiced, voiced ? lowest : 0, lowestAt, close, kMarginDb, louder);
    if (close > 0) {
        std::printf("FAIL: the rest of the mix must stay %.0f dB under the voice in every block it speaks\n",
                    kMarginDb);
        ++failures;
    }
    return failures ? 1 : 0;
}
