// The book's sounds as the build made them, decoded as the mixer decodes them (libmpg123): every
// spoken file at one loudness, the effects below it, and the words timed as they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "decode.h"
#include "shell/words.h"

namespace {

constexpr int kRate = 32000;  // the generator's

// RMS in dBFS from the first to the last sample above -60 dBFS: the silence around a sound, and
// the codec's own, are not part of how loud it is.
double loudness(const std::string& file) {
    const std::vector<short> pcm = decode(file);
    const auto sounding = [](short v) { return std::abs(static_cast<int>(v)) > 33; };  // -60 dBFS
    auto first = std::find_if(pcm.begin(), pcm.end(), sounding);
    auto last = std::find_if(pcm.rbegin(), pcm.rend(), sounding).base();
    if (first >= last) return -INFINITY;
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += static_cast<double>(*it) * *it;
    return 10 * std::log10(sum / static_cast<double>(last - first)) - 20 * std::log10(32768.0);
}

TEST(BuiltAssets, SpokenFilesShareOneLoudnessAndTheEffectsSitBelow) {
    const std::string dir = KUPREVI_BUILD_DIR;
    std::ifstream in(dir + "/layout/sounds.json");
    nlohmann::json sounds = nlohmann::json::parse(in)["sounds"];
    std::vector<std::pair<double, std::string>> spoken, others;
    for (const auto& s : sounds) {
        const std::string file = s["file"];
        (s.contains("speak") ? spoken : others).emplace_back(loudness(dir + "/" + file), file);
    }
    std::string error;
    auto words = kuprevi::WordData::load(dir + "/" + kuprevi::wordDataFile(), &error);
    ASSERT_TRUE(words) << error;
    for (const auto& card : words->all())
        for (const auto& w : card.words) spoken.emplace_back(loudness(dir + "/" + w.sound), w.sound);
    ASSERT_GT(spoken.size(), 100u);
    std::sort(spoken.begin(), spoken.end());
    EXPECT_LE(spoken.back().first - spoken.front().first, 1.0)
        << spoken.front().second << " at " << spoken.front().first << " dBFS, " << spoken.back().second
        << " at " << spoken.back().first << " dBFS";
    std::sort(others.begin(), others.end());
    std::printf("%zu spoken files from %.1f to %.1f dBFS; effects and music from %.1f to %.1f dBFS\n",
                spoken.size(), spoken.front().first, spoken.back().first, others.front().first,
                others.back().first);
    // The music is the title page's alone, where nothing is spoken over it.
    for (const auto& [db, file] : others)
        if (file != "sound/s0/musika.mp3") {
            EXPECT_LT(db, spoken.front().first - 3) << file << " at " << db << " dBFS";
        }
}

// The words are timed as each card's file plays: the voice is first heard (above -50 dBFS) within
// 90 ms after the first word starts (the word may open with a quiet sound, such as the closure of
// a "G", which the unhurried reading draws out), not before, and the last word ends within the file.
TEST(BuiltAssets, EachCardsWordsAreTimedAsItsFilePlays) {
    const std::string dir = KUPREVI_BUILD_DIR;
    std::string error;
    auto words = kuprevi::WordData::load(dir + "/" + kuprevi::wordDataFile(), &error);
    ASSERT_TRUE(words) << error;
    ASSERT_EQ(words->all().size(), 7u);
    for (const auto& card : words->all()) {
        const std::vector<short> pcm = decode(dir + "/" + card.sound);
        const auto heard = std::find_if(pcm.begin(), pcm.end(), [](short v) { return std::abs(v) > 100; });
        const double onsetMs = static_cast<double>(heard - pcm.begin()) * 1000 / kRate;
        EXPECT_GE(onsetMs, card.words.front().startMs) << card.sound;
        EXPECT_LE(onsetMs, card.words.front().startMs + 90) << card.sound;
        EXPECT_LE(card.words.back().endMs * kRate / 1000, static_cast<double>(pcm.size())) << card.sound;
    }
}

// Where a word's file sits in its card's: the offset, in samples, at which 100 ms round the word
// file's loudest moment (long enough that no run of the voice's periods matches elsewhere) match the
// card best, looked for from 60 ms before the word's start to 40 ms after.
long offsetInCard(const std::vector<float>& word, const std::vector<float>& card, double startMs) {
    const size_t kChunk = std::min<size_t>(kRate / 10, word.size());
    size_t loudest = 0;
    double most = -1;
    for (size_t at = 0; at + kChunk <= word.size(); at += kChunk / 4) {
        double e = 0;
        for (size_t i = at; i < at + kChunk; ++i) e += static_cast<double>(word[i]) * word[i];
        if (e > most) most = e, loudest = at;
    }
    const long expected = std::lround(startMs * kRate / 1000);
    long best = expected;
    double bestScore = -2;
    for (long lag = expected - kRate * 60 / 1000; lag <= expected + kRate * 40 / 1000; ++lag) {
        double xy = 0, yy = 0;
        for (size_t i = loudest; i < loudest + kChunk; ++i) {
            const long j = lag + static_cast<long>(i);
            const double y = j >= 0 && j < static_cast<long>(card.size()) ? card[static_cast<size_t>(j)] : 0;
            xy += word[i] * y, yy += y * y;
        }
        const double score = yy > 0 ? xy / std::sqrt(yy * most) : -1;
        if (score > bestScore) bestScore = score, best = lag;
    }
    return best;
}

// dBFS of the word file between two times of its card, -inf where the file holds nothing of them.
double levelAt(const std::vector<float>& word, long offset, double fromMs, double toMs) {
    const long from = std::max(0L, std::lround(fromMs * kRate / 1000) - offset);
    const long to = std::min(static_cast<long>(word.size()), std::lround(toMs * kRate / 1000) - offset);
    double sum = 0;
    for (long i = from; i < to; ++i)
        sum += static_cast<double>(word[static_cast<size_t>(i)]) * word[static_cast<size_t>(i)];
    return to > from && sum > 0 ? 10 * std::log10(sum / static_cast<double>(to - from)) : -INFINITY;
}

// A tapped word is the word alone: in the 40 ms of its card after the next word starts, and in the
// 20 ms before the word before it ends, its file is at least 10 dB under the word's own level.
TEST(BuiltAssets, EachTappedWordCarriesNoPieceOfItsNeighbours) {
    const std::string dir = KUPREVI_BUILD_DIR;
    std::string error;
    auto words = kuprevi::WordData::load(dir + "/" + kuprevi::wordDataFile(), &error);
    ASSERT_TRUE(words) << error;
    int edges = 0, heard = 0;
    for (const auto& card : words->all()) {
        const std::vector<float> whole = decoded(dir + "/" + card.sound);
        for (size_t i = 0; i < card.words.size(); ++i) {
            const auto& w = card.words[i];
            const std::vector<float> alone = decoded(dir + "/" + w.sound);
            const double own = loudness(dir + "/" + w.sound);
            const long offset = offsetInCard(alone, whole, w.startMs);
            std::vector<std::pair<const char*, double>> neighbours;
            if (i + 1 < card.words.size()) {
                const double next = card.words[i + 1].startMs;
                neighbours.emplace_back("the next word", levelAt(alone, offset, next, next + 40));
            }
            if (i > 0) {
                const double before = card.words[i - 1].endMs;
                neighbours.emplace_back("the word before", levelAt(alone, offset, before - 20, before));
            }
            for (const auto& [which, db] : neighbours) {
                ++edges;
                if (db < own - 10) continue;
                ++heard;
                ADD_FAILURE() << w.sound << " (\"" << w.text << "\") holds " << which << " at " << db
                              << " dBFS, the word itself at " << own;
            }
        }
    }
    std::printf("%d of %d word edges hold a piece of a neighbour\n", heard, edges);
    EXPECT_GT(edges, 200);
}

}  // namespace
