// The voices as the build made them, decoded as the mixer decodes them: each figure a voice a child
// tells from the narrator's, the narration's exclamations livelier than its statements.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "decode.h"
#include "shell/words.h"
#include "voice_measure.h"

namespace {

const std::string kDir = KUPREVI_BUILD_DIR;

nlohmann::json soundList() {
    std::ifstream in(kDir + "/layout/sounds.json");
    return nlohmann::json::parse(in)["sounds"];
}

// The tale's texts by key, as the generator reads them.
std::map<std::string, std::string> tale() {
    std::ifstream in(std::string(KUPREVI_SOURCE_DIR) + "/assets/text/tale.txt");
    std::map<std::string, std::string> texts;
    std::string line, key;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[')
            key = line.substr(1, line.find(']') - 1);
        else
            texts[key] += (texts[key].empty() ? "" : " ") + line;
    }
    return texts;
}

std::vector<std::string> spaceParted(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct Voiced {
    std::string file, voice;
    double medianHz;
    voice::Timbre timbre;
};

// Every spoken file, with how high it is and how it sounds.
std::vector<Voiced> spokenFiles() {
    std::vector<Voiced> out;
    for (const auto& s : soundList()) {
        if (!s.contains("speak")) continue;
        const std::vector<float> samples = decoded(kDir + "/" + s["file"].get<std::string>());
        out.push_back({s["file"], s["voice"], voice::median(voice::voiced(voice::pitchTrack(samples))),
                       voice::timbre(samples)});
    }
    return out;
}

// A figure is told from the narrator by pitch and by timbre: its median pitch at least 2 semitones
// from the narrator's, and its cepstrum farther from the narration's mean than any card of the
// narration is, by half as much again, with no figure's line closer than that.
TEST(BuiltVoices, EachFigureIsToldFromTheNarrator) {
    const std::vector<Voiced> files = spokenFiles();
    std::vector<double> narratorHz;
    voice::Timbre narrator{std::vector<double>(12, 0), 0};
    int cards = 0;
    for (const Voiced& v : files) {
        if (v.voice != "narrator") continue;
        narratorHz.push_back(v.medianHz);
        for (size_t c = 0; c < 12; ++c) narrator.cepstrum[c] += v.timbre.cepstrum[c];
        ++cards;
    }
    ASSERT_EQ(cards, 7);
    for (double& c : narrator.cepstrum) c /= cards;
    const double hz = voice::median(narratorHz);
    double ownFarthest = 0;
    for (const Voiced& v : files)
        if (v.voice == "narrator") ownFarthest = std::max(ownFarthest, voice::distance(v.timbre, narrator));
    std::printf("narrator: median %.0f Hz, its cards within %.1f of their mean timbre\n", hz, ownFarthest);
    for (const Voiced& v : files) {
        if (v.voice == "narrator") continue;
        const double apart = voice::semitones(v.medianHz, hz), far = voice::distance(v.timbre, narrator);
        std::printf("%-8s %-22s median %4.0f Hz (%+5.1f semitones), timbre %.1f from the narrator's\n",
                    v.voice.c_str(), v.file.c_str(), v.medianHz, apart, far);
        EXPECT_GE(std::fabs(apart), 2.0) << v.file;
        EXPECT_GE(far, 1.5 * ownFarthest) << v.file;
    }
}

struct Phrase {
    char end;  // the punctuation that ends it
    double spanSemitones;
};

// The narration's phrases (up to each comma, full stop, exclamation or question mark) with how far
// the tune moves in each, from the card's recording and the word times the read-along uses.
std::vector<Phrase> narrationPhrases() {
    std::map<std::string, std::string> keyOf;
    for (const auto& s : soundList())
        if (s.contains("speak")) keyOf[s["file"]] = s["speak"];
    const auto texts = tale();
    std::string error;
    auto words = kuprevi::WordData::load(kDir + "/" + kuprevi::wordDataFile(), &error);
    EXPECT_TRUE(words) << error;
    std::vector<Phrase> out;
    for (const auto& card : words ? words->all() : std::vector<kuprevi::CardWords>{}) {
        const std::vector<std::string> printed = spaceParted(texts.at(keyOf.at(card.sound)));
        EXPECT_EQ(printed.size(), card.words.size()) << card.sound;
        const std::vector<double> track = voice::pitchTrack(decoded(kDir + "/" + card.sound));
        size_t first = 0;
        for (size_t i = 0; i < printed.size() && i < card.words.size(); ++i) {
            const char last = printed[i].back();
            if (last != ',' && last != '.' && last != '!' && last != '?') continue;
            const auto pitches =
                voice::voiced(track, card.words[first].startMs / 1000, card.words[i].endMs / 1000);
            out.push_back({last, voice::span(pitches)});
            first = i + 1;
        }
    }
    return out;
}

// A child hears an exclamation or a question by its tune: the median phrase among them moves at
// least 1.5 semitones more than the median statement.
TEST(BuiltVoices, ExclamationsAreLivelierThanStatements) {
    std::vector<double> lively, plain;
    for (const Phrase& p : narrationPhrases()) {
        if (p.end == '!' || p.end == '?') lively.push_back(p.spanSemitones);
        if (p.end == '.') plain.push_back(p.spanSemitones);
    }
    ASSERT_GE(lively.size(), 4u);
    ASSERT_GE(plain.size(), 6u);
    const double livelyMedian = voice::median(lively), plainMedian = voice::median(plain);
    std::printf("tune span per phrase: exclamations median %.1f semitones (%zu), statements %.1f (%zu)\n",
                livelyMedian, lively.size(), plainMedian, plain.size());
    EXPECT_GE(livelyMedian, plainMedian + 1.5);
}

// dBFS of each 10 ms of a recording.
std::vector<double> levels(const std::vector<float>& s) {
    constexpr size_t kWindow = voice::kRate / 100;
    std::vector<double> out;
    for (size_t at = 0; at + kWindow <= s.size(); at += kWindow) {
        double sum = 1e-12;
        for (size_t i = at; i < at + kWindow; ++i) sum += static_cast<double>(s[i]) * s[i];
        out.push_back(10 * std::log10(sum / kWindow));
    }
    return out;
}

// A figure's line ends as a voice does: no synthesiser hum after its last sound (at most 200 ms
// from the last 10 ms above -40 dBFS to the end of the file) and no sudden stop (its last 80 ms
// under -60 dBFS).
TEST(BuiltVoices, EachFiguresLineEndsClean) {
    int lines = 0;
    for (const auto& s : soundList()) {
        if (!s.contains("voice") || s["voice"] == "narrator") continue;
        const std::string file = s["file"];
        const std::vector<double> db = levels(decoded(kDir + "/" + file));
        ASSERT_GT(db.size(), 20u) << file;
        size_t last = 0;
        for (size_t i = 0; i < db.size(); ++i)
            if (db[i] > -40) last = i;
        EXPECT_LE((db.size() - 1 - last) * 10, 200u) << file << " goes on after its last sound";
        for (size_t i = db.size() - 8; i < db.size(); ++i)
            EXPECT_LT(db[i], -60) << file << " is still sounding " << (db.size() - i) * 10
                                  << " ms before its end";
        ++lines;
    }
    EXPECT_EQ(lines, 6);
}

// Every spoken line keeps the edge of its consonants: its 8 to 14 kHz band at most 28 dB under its
// 1 to 4 kHz band (the reader's cards, as Festival makes them at 32 kHz, 14.6 to 23.4 dB).
TEST(BuiltVoices, EverySpokenLineReachesFourteenKilohertz) {
    for (const auto& s : soundList()) {
        if (!s.contains("speak")) continue;
        const std::string file = s["file"];
        const std::vector<float> samples = decoded(kDir + "/" + file);
        const double under = voice::bandDb(samples, 1000, 4000) - voice::bandDb(samples, 8000, 14000);
        std::printf("%-22s 8-14 kHz %.1f dB under 1-4 kHz\n", file.c_str(), under);
        EXPECT_LE(under, 28) << file;
    }
}

}  // namespace
