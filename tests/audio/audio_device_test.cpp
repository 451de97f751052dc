#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "fixtures.h"

namespace {

using namespace std::chrono_literals;

// SDL's dummy driver is a real device to the mixer: it mixes on its own thread, in real time.
class DeviceAudio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    static void TearDownTestSuite() { unsetenv("SDL_AUDIODRIVER"); }

    // Frames in real time until the condition holds or two seconds pass.
    template <class Done>
    bool frames(Done done) {
        const auto limit = std::chrono::steady_clock::now() + 2s;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(5ms);
            audio.update();
        }
        return done();
    }

    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    eng::Audio audio{eng::Audio::Mode::Device, clock, log};
};

TEST_F(DeviceAudio, FiftyPlaysAtOnceCompleteOnTheEventThread) {
    ASSERT_EQ(audio.mode(), eng::Audio::Mode::Device) << log.str();
    const std::string path = files.wav("short.wav", 4410);
    const auto eventThread = std::this_thread::get_id();
    int finished = 0;
    int elsewhere = 0;
    for (int i = 0; i < 50; ++i) {
        const eng::ChannelId channel = audio.play(audio.loadSound(path), 0, [&](bool done) {
            finished += done;
            elsewhere += std::this_thread::get_id() != eventThread;
        });
        ASSERT_NE(channel, 0);
    }
    EXPECT_EQ(audio.playingCount(), 50);
    EXPECT_TRUE(frames([&] { return finished == 50; })) << finished << " of 50 completed";
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(audio.playingCount(), 0);
}

// Muted, what plays still ends, and reports its end, on time.
TEST_F(DeviceAudio, AMutedSoundStillEndsOnTime) {
    ASSERT_EQ(audio.mode(), eng::Audio::Mode::Device) << log.str();
    audio.setMuted(true);
    EXPECT_TRUE(audio.muted());
    bool finished = false;
    audio.play(audio.loadSound(files.wav("short.wav", 4410)), 0, [&](bool done) { finished = done; });
    EXPECT_TRUE(frames([&] { return finished; })) << "a muted sound plays to its end";
    audio.setMuted(false);
    EXPECT_FALSE(audio.muted());
}

TEST_F(DeviceAudio, StopAndStopAllCompleteUnfinishedInTheNextUpdate) {
    auto sound = audio.loadStream(files.wav("long.wav", 44100 * 10));
    std::vector<bool> one, others;
    const eng::ChannelId channel = audio.play(sound, 0, [&](bool done) { one.push_back(done); });
    for (int i = 0; i < 3; ++i) audio.play(sound, -1, [&](bool done) { others.push_back(done); });
    audio.update();
    audio.stop(channel);
    EXPECT_TRUE(one.empty());
    EXPECT_FALSE(audio.isPlaying(channel));
    audio.update();
    EXPECT_EQ(one, std::vector<bool>{false});
    audio.stopAll();
    EXPECT_TRUE(others.empty());
    audio.update();
    EXPECT_EQ(others, std::vector<bool>(3, false));
    // Freed channels serve new plays, and an old id stops nothing new.
    std::vector<bool> fresh;
    const eng::ChannelId next = audio.play(sound, 0, [&](bool done) { fresh.push_back(done); });
    audio.stop(channel);
    audio.update();
    EXPECT_TRUE(audio.isPlaying(next));
    EXPECT_TRUE(fresh.empty());
}

TEST(AudioFallback, DeviceThatCannotOpenPlaysOnTheClockWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    eng::Audio audio(eng::Audio::Mode::Device, clock, log);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio.mode(), eng::Audio::Mode::Headless);
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("no sound device"), std::string::npos) << text;
    bool finished = false;
    audio.play(audio.loadSound(files.wav("tone.wav", 4410)), 0, [&](bool done) { finished = done; });
    clock.advance(99);
    audio.update();
    EXPECT_FALSE(finished);
    clock.advance(1);
    audio.update();
    EXPECT_TRUE(finished);
}

}  // namespace
