/*
 * Runs the audio engine in device mode on SDL's dummy driver, and once on a driver that does not
 * exist. Sounds are written as files, loaded and played, and their completions are collected by
 * callbacks that come out of update(), on the thread that calls it. While a device is open, the
 * mixer plays in real time and the tests wait for it; once it is lost or could not be opened,
 * plays end on the eng::Clock, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio.h"
#include "fixtures.h"

namespace {

using namespace std::chrono_literals;

// SDL's dummy driver is a real device to the mixer: it mixes on its own thread, in real time.
class DeviceAudio : public ::testing::Test {
  protected:
    // Set before the first fixture is built, since its Audio member opens the device in its
    // constructor.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    static void TearDownTestSuite() { unsetenv("SDL_AUDIODRIVER"); }

    // Frames in real time until the condition holds or two seconds pass.
    template <class Done>
    bool frames(Done done) {
        const auto limit = std::chrono::steady_clock::now() + 2s;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(5ms);
            // Completions are handed over here, so a wait that only slept would run to its limit.
            audio.update();
        }
        // Asked once more, so a condition that came true in the last update counts even when the
        // time is up.
        return done();
    }

    // The order matters: audio is built from clock and log, so it comes after them and is
    // destroyed before them.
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
            // Adds 1 only for a play that reached its end, so one cut short keeps the count under
            // 50 and the wait fails.
            finished += done;
            elsewhere += std::this_thread::get_id() != eventThread;
        });
        // 0 is what play() gives when nothing plays. SDL_mixer starts with 8 channels, so fifty at
        // once need more to be allocated.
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
    // Ten seconds long, so that no play here ends by itself and each completion comes from a stop.
    auto sound = audio.loadStream(files.wav("long.wav", 44100 * 10));
    std::vector<bool> one, others;
    const eng::ChannelId channel = audio.play(sound, 0, [&](bool done) { one.push_back(done); });
    for (int i = 0; i < 3; ++i) audio.play(sound, -1, [&](bool done) { others.push_back(done); });
    audio.update();
    audio.stop(channel);
    // Stopping counts at once for isPlaying, but the callback waits for the next update().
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

// Queues the event SDL sends when a sound device goes or comes; iscapture 0 makes it an output
// device. Its effect is looked for after the next update().
void postDeviceEvent(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    ev.adevice.iscapture = 0;
    SDL_PushEvent(&ev);
}

// The sound server restarting: what plays goes on on the clock, silent, with one line; a device
// coming back takes up the plays still going, with one line; every completion still comes once.
TEST_F(DeviceAudio, ALostDeviceIsReopenedWhenOneComesBack) {
    ASSERT_EQ(audio.mode(), eng::Audio::Mode::Device) << log.str();
    std::vector<bool> once, loop, later;
    // One play has an end to be timed on the clock; the other loops for ever, so it is still there
    // to be taken up when a device comes back.
    audio.play(audio.loadSound(files.wav("second.wav", 44100)), 0, [&](bool done) { once.push_back(done); });
    const eng::ChannelId music = audio.play(audio.loadSound(files.wav("music.wav", 4410)), -1,
                                            [&](bool done) { loop.push_back(done); });
    audio.update();
    log.str("");
    postDeviceEvent(SDL_AUDIODEVICEREMOVED);
    audio.update();
    EXPECT_EQ(audio.mode(), eng::Audio::Mode::Headless);
    EXPECT_EQ(log.str(),
              "audio: the sound device (dummy) was lost; sounds stay silent until one comes back\n");
    // The clock has not moved since the play began, and 44100 samples last 1000 ms: at 999 it
    // still plays, and 1 more ends it.
    clock.advance(999);
    audio.update();
    EXPECT_TRUE(once.empty()) << "a play ends on the clock at its length, not when its device goes";
    clock.advance(1);
    audio.update();
    EXPECT_EQ(once, std::vector<bool>{true});
    EXPECT_TRUE(audio.isPlaying(music));
    // Sounds still load and play meanwhile, on the clock.
    audio.play(audio.loadSound(files.wav("tap.wav", 441)), 0, [&](bool done) { later.push_back(done); });
    // 441 samples last 10 ms, so one step of 20 is past the end.
    clock.advance(20);
    audio.update();
    EXPECT_EQ(later, std::vector<bool>{true});

    log.str("");
    postDeviceEvent(SDL_AUDIODEVICEADDED);
    audio.update();
    EXPECT_EQ(audio.mode(), eng::Audio::Mode::Device);
    EXPECT_EQ(log.str(), "audio: a sound device (dummy) is here; sounds are heard again\n");
    // -1 asks for the number of channels playing. Only the music is left, as the other two plays
    // ended on the clock while there was no device.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music plays on the device again";
    // A second device arriving while one is already open must change nothing and add no line.
    postDeviceEvent(SDL_AUDIODEVICEADDED);
    audio.update();
    EXPECT_EQ(log.str(), "audio: a sound device (dummy) is here; sounds are heard again\n") << "said once";
    audio.stopAll();
    EXPECT_TRUE(frames([&] { return !loop.empty(); }));
    EXPECT_EQ(loop, std::vector<bool>{false});
    // The first play ended while the device was away; its return must not complete it again.
    EXPECT_EQ(once.size(), 1u);
}

TEST(AudioFallback, DeviceThatCannotOpenPlaysOnTheClockWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    eng::Audio audio(eng::Audio::Mode::Device, clock, log);
    // The driver's name matters only while the Audio is being built, so it is cleared at once and
    // does not reach later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio.mode(), eng::Audio::Mode::Headless);
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("no sound device"), std::string::npos) << text;
    bool finished = false;
    audio.play(audio.loadSound(files.wav("tone.wav", 4410)), 0, [&](bool done) { finished = done; });
    // 4410 samples last 100 ms, so the play must outlast 99 and end at 100.
    clock.advance(99);
    audio.update();
    EXPECT_FALSE(finished);
    clock.advance(1);
    audio.update();
    EXPECT_TRUE(finished);
}

}  // namespace
