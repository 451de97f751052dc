#include "engine/mixdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 44100, kBlock = 1024;

// Feeds blocks of a steady tone on the given channels, as SDL_mixer would, and keeps what comes out.
struct Bench {
    eng::Mixdown mix{kRate, 2};
    std::vector<int16_t> out;  // left channel only

    void blocks(int count, const std::vector<std::pair<int, double>>& tones) {
        for (int b = 0; b < count; ++b) {
            for (auto [channel, level] : tones) {
                std::vector<int16_t> samples(2 * kBlock);
                for (int f = 0; f < kBlock; ++f) {
                    const double t = static_cast<double>(out.size() + f) / kRate;
                    samples[2 * f] = samples[2 * f + 1] =
                        static_cast<int16_t>(std::lround(level * 32767 * std::sin(2 * M_PI * 1000 * t)));
                }
                mix.gather(channel, samples.data(), static_cast<int>(samples.size() * 2));
                EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }))
                    << "a gathered channel is left silent for SDL_mixer's own sum";
            }
            std::vector<int16_t> stream(2 * kBlock);
            mix.finish(stream.data(), static_cast<int>(stream.size() * 2));
            for (int f = 0; f < kBlock; ++f) out.push_back(stream[2 * f]);
        }
    }
    // Peak of the left channel over [fromMs, toMs) of what came out, in dBFS.
    double peakDb(double fromMs, double toMs) const {
        int peak = 0;
        for (auto i = static_cast<size_t>(fromMs * kRate / 1000);
             i < static_cast<size_t>(toMs * kRate / 1000); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(out.at(i))));
        return peak ? 20 * std::log10(peak / 32768.0) : -200;
    }
};

TEST(Mixdown, FourLoudChannelsAtOnceStayUnderTheCeilingWithoutClipping) {
    Bench b;
    for (int c = 0; c < 4; ++c) b.mix.begin(c, false, "tone");
    b.blocks(40, {{0, 0.9}, {1, 0.9}, {2, 0.9}, {3, 0.9}});
    const double ceiling = b.mix.tuning().ceilingDb;
    EXPECT_LE(b.peakDb(0, 900), ceiling + 0.01);
    // Held at the ceiling, not far below it, once the limiter has settled.
    EXPECT_GE(b.peakDb(500, 900), ceiling - 0.5);
}

TEST(Mixdown, QuietSoundsPassAtTheOutputGainUntouched) {
    Bench b;
    b.mix.begin(0, false, "tone");
    b.blocks(20, {{0, 0.1}});
    EXPECT_NEAR(b.peakDb(100, 400), 20 * std::log10(0.1) + b.mix.tuning().gainDb, 0.1);
}

// The mute silences the output at once and gives it back as it was, the limiter and ducking
// running on meanwhile.
TEST(Mixdown, MuteSilencesTheOutputAndGivesItBackUntouched) {
    Bench b;
    b.mix.begin(0, false, "tone");
    b.blocks(10, {{0, 0.1}});
    b.mix.mute(true);
    b.blocks(10, {{0, 0.1}});
    b.mix.mute(false);
    b.blocks(10, {{0, 0.1}});
    const double level = 20 * std::log10(0.1) + b.mix.tuning().gainDb;
    EXPECT_NEAR(b.peakDb(100, 230), level, 0.1);
    EXPECT_EQ(b.peakDb(235, 460), -200) << "silence while muted";
    EXPECT_NEAR(b.peakDb(470, 690), level, 0.1);
}

// Resting, the paused channels' last lookahead plays out and then the output is silence, which
// leaves nothing behind for when the book wakes: its first samples are the new sound's, at its level.
TEST(Mixdown, RestingPlaysOutTheLookaheadThenWakesWithNothingOfBefore) {
    Bench b;
    b.mix.begin(0, false, "tone");
    b.blocks(10, {{0, 0.1}});
    const double restMs = static_cast<double>(b.out.size()) * 1000 / kRate;
    b.mix.rest(true);
    b.blocks(8, {});
    b.blocks(1, {{0, 0.3}});  // a play begun as the book went to rest, before its channel paused
    b.mix.rest(false);
    const double wakeMs = static_cast<double>(b.out.size()) * 1000 / kRate;
    b.blocks(10, {{0, 0.1}});
    const double level = 20 * std::log10(0.1) + b.mix.tuning().gainDb, look = b.mix.tuning().lookaheadMs;
    EXPECT_NEAR(b.peakDb(restMs, restMs + look - 1), level, 0.1) << "the lookahead played out";
    EXPECT_EQ(b.peakDb(restMs + look, wakeMs + look - 0.1), -200) << "silence while resting";
    EXPECT_NEAR(b.peakDb(wakeMs + look, wakeMs + 200), level, 0.1);
}

TEST(Mixdown, TheRestDucksUnderALeadAndComesBackAfterIt) {
    Bench b;
    b.mix.begin(0, false, "rest");
    b.mix.begin(1, true, "voice");
    b.blocks(20, {{0, 0.1}});  // about 464 ms of the rest alone
    const double alone = b.peakDb(200, 460);
    const size_t leadFrom = b.out.size();
    b.blocks(40, {{0, 0.1}, {1, 0.0}});  // a lead that is heard, silent here, so only the rest sounds
    const double leadMs = static_cast<double>(leadFrom) * 1000 / kRate;
    EXPECT_NEAR(b.peakDb(leadMs + 200, leadMs + 900) - alone, b.mix.tuning().duckDb, 0.5);
    const double afterMs = static_cast<double>(b.out.size()) * 1000 / kRate;
    b.blocks(80, {{0, 0.1}});
    EXPECT_NEAR(b.peakDb(afterMs + 1500, afterMs + 1800), alone, 0.2);
}

TEST(Mixdown, AStoppedPlayFadesOutOverAboutAHundredMilliseconds) {
    Bench b;
    b.mix.begin(0, true, "card");
    b.blocks(10, {{0, 0.2}});
    const double stopMs = static_cast<double>(b.out.size()) * 1000 / kRate;
    b.mix.fadeOut(0);
    EXPECT_FALSE(b.mix.faded(0));
    b.blocks(8, {{0, 0.2}});  // 186 ms more of the channel's samples
    const double full = b.peakDb(stopMs - 50, stopMs);
    const double fade = b.mix.tuning().fadeMs, look = b.mix.tuning().lookaheadMs;
    // Halfway through it is about 6 dB down, and at its end it is silent: no step, no cut mid-sample.
    EXPECT_NEAR(b.peakDb(stopMs + look + fade / 2 - 5, stopMs + look + fade / 2 + 5) - full, -6, 1.5);
    EXPECT_LT(b.peakDb(stopMs + look + fade + 2, stopMs + 180), -90);
    EXPECT_TRUE(b.mix.faded(0));
}

}  // namespace
