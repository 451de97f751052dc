/*
 * Tests the audio engine without a device, where plays end by the eng::Clock alone. Most tests
 * write a small sound file, load it, play it with a callback that records how it ended, and then
 * step clock and engine together frame by frame. Since time moves only when a test moves it, the
 * end of a play can be checked to within one frame. The rest covers how decoded sounds are shared,
 * kept and released, how bad files are reported, and what opening a second Audio does.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "fixtures.h"

namespace {

// About 16.67 ms, so 6 frames make 100 ms.
constexpr double kFrameMs = 1000.0 / 60;

class HeadlessAudio : public ::testing::Test {
  protected:
    // The clock moves first, so that update() already sees the new time and ends what is due in
    // this frame.
    void frame() {
        clock.advance(kFrameMs);
        audio.update();
    }
    // Counts line ends, so a message without a final newline would not be counted.
    int logLines() const {
        const std::string text = log.str();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // Runs frames until the play has called back; returns the clock time of that frame.
    template <class Ends>
    double untilCalled(const Ends& ends, double limitMs = 10'000) {
        while (ends.calls.empty() && clock.now() < limitMs) frame();
        // Also reached at the limit with nothing recorded, so a caller has to check the calls or
        // the time it gets.
        return clock.now();
    }

    // audio is built from clock and log, so it must stay below them.
    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    eng::Audio audio{eng::Audio::Mode::Headless, clock, log};
};

// Collects the completions of one play: true for an end reached, false for a stop. The recorder
// holds a pointer to this object, so the object must stay where it is for as long as a completion
// may still come.
struct Ends {
    std::vector<bool> calls;
    std::function<void(bool)> record() {
        return [this](bool finished) { calls.push_back(finished); };
    }
};

TEST_F(HeadlessAudio, PlayEndsAtItsLengthOnTheClock) {
    struct Case {
        // A frame here is one sample for each channel, so the length is frames / rate whatever the
        // channels: 11025 / 44100 is 250 ms in stereo too.
        int frames, rate, channels;
        double lengthMs;
        int framesBeforePlay;
    };
    // With frames of 16.67 ms, a play of 100 ms ends on the 6th, just on time, while one of 100.5
    // ms has to wait for the 7th, at 116.67, and ends some 16.2 ms late.
    const Case cases[] = {
        {4410, 44100, 1, 100, 0},    // ends on a frame boundary
        {4432, 44100, 1, 100.5, 0},  // a frame falls just before its end
        {11025, 44100, 2, 250, 5},   // between boundaries, started mid-run
        {22050, 22050, 1, 1000, 3},  // resampled to the mixer's rate
        {0, 44100, 1, 0, 2},         // no length at all: ends in the next frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengthMs);
        auto sound = audio.loadSound(files.wav("tone.wav", c.frames, c.rate, c.channels));
        ASSERT_TRUE(sound);
        EXPECT_NEAR(audio.lengthMs(sound), c.lengthMs, 0.1);
        for (int i = 0; i < c.framesBeforePlay; ++i) frame();
        const double start = clock.now();
        Ends ends;
        const eng::ChannelId channel = audio.play(sound, 0, ends.record());
        ASSERT_NE(channel, 0);
        // No time has passed in this update, so not even the sound of no length may end in it. Had
        // it done so, late would be 0 and miss its lower bound of one frame.
        audio.update();
        while (ends.calls.empty() && clock.now() < start + 5000) {
            ASSERT_TRUE(audio.isPlaying(channel));
            frame();
        }
        ASSERT_EQ(ends.calls, std::vector<bool>{true});
        const double late = clock.now() - (start + audio.lengthMs(sound));
        // A play may not end early and must end less than one frame late; the sound of no length
        // ends exactly one frame after its start. The 1e-9 allows for the rounding of summed frame
        // times.
        EXPECT_GE(late, c.lengthMs > 0 ? -1e-9 : kFrameMs - 1e-9);
        EXPECT_LT(late, kFrameMs + 1e-9);
        EXPECT_FALSE(audio.isPlaying(channel));
        // One more frame, to see that the completion does not come twice.
        frame();
        EXPECT_EQ(ends.calls.size(), 1U);
        // The next case writes its own tone.wav under the same name. A path whose sound is still
        // held gives back the one already decoded, so this one has to be let go before the next
        // load.
        sound.reset();
    }
}

TEST_F(HeadlessAudio, LoopsPlayTheirCountAndForeverNeverEnds) {
    auto sound = audio.loadSound(files.wav("beat.wav", 4410));
    Ends thrice, forever;
    // The count is of repeats after the first time through: 2 gives three times 100 ms, an end at
    // 300.
    audio.play(sound, 2, thrice.record());
    const eng::ChannelId endless = audio.play(sound, -1, forever.record());
    const double end = untilCalled(thrice);
    EXPECT_GE(end, 300 - 1e-9);
    EXPECT_LT(end, 300 + kFrameMs);
    while (clock.now() < 60'000) frame();
    EXPECT_TRUE(forever.calls.empty());
    EXPECT_TRUE(audio.isPlaying(endless));
    EXPECT_EQ(audio.playingCount(), 1);
    // -1, for ever, is the lowest count taken; below it play() throws instead of playing.
    EXPECT_THROW(audio.play(sound, -2, nullptr), std::invalid_argument);
}

TEST_F(HeadlessAudio, StoppedPlayCompletesUnfinishedInTheNextUpdate) {
    auto sound = audio.loadSound(files.wav("long.wav", 44100 * 3));
    Ends ends, other;
    const eng::ChannelId channel = audio.play(sound, 0, ends.record());
    const eng::ChannelId untouched = audio.play(sound, 0, other.record());
    frame();
    audio.stop(channel);
    EXPECT_TRUE(ends.calls.empty()) << "stop must not call back at once";
    EXPECT_FALSE(audio.isPlaying(channel));
    EXPECT_TRUE(audio.isPlaying(untouched));
    // A second stop, the id 0 and an id that was never given out must all pass quietly, and add no
    // second completion.
    audio.stop(channel);
    audio.stop(0);
    audio.stop(12345);
    audio.update();
    EXPECT_EQ(ends.calls, std::vector<bool>{false});
    while (clock.now() < 4000) frame();
    // The clock is now past the 3000 ms at which the stopped play would have ended by itself, and
    // still nothing was added. The play left alone has ended as finished.
    EXPECT_EQ(ends.calls, std::vector<bool>{false});
    EXPECT_EQ(other.calls, std::vector<bool>{true});
    // Stopping a play that has already ended must not report it again as unfinished.
    audio.stop(untouched);
    audio.update();
    EXPECT_EQ(other.calls, std::vector<bool>{true});
}

// A page keeps each playing channel under a key that its completion removes; leaving stops all.
TEST_F(HeadlessAudio, StopAllClearsEveryChannelKeyInTheNextUpdate) {
    auto music = audio.loadStream(files.wav("music.wav", 44100 * 10));
    auto cat = audio.loadSound(files.wav("cat.wav", 44100));
    std::map<std::string, eng::ChannelId> sound;
    auto keep = [&](const std::string& key, const eng::SoundRef& ref, int loops) {
        // The key is copied into the callback because the caller's string is gone by the time it
        // runs. The map entry is written after play() returns, so a completion from inside play()
        // would erase nothing and leave a stale key behind.
        sound[key] = audio.play(ref, loops, [&sound, key](bool) { sound.erase(key); });
    };
    keep("musikaPlay", music, -1);
    keep("kataPlay", cat, 0);
    keep("text1Play", music, 0);
    frame();
    audio.stopAll();
    // The channels are silent at once, but the keys stay until update() runs the completions.
    EXPECT_EQ(sound.size(), 3U);
    EXPECT_EQ(audio.playingCount(), 0);
    audio.update();
    EXPECT_TRUE(sound.empty());
}

TEST_F(HeadlessAudio, CompletionsMayPlayAndStopAgain) {
    auto beat = audio.loadSound(files.wav("beat.wav", 4410));
    auto loop = audio.loadSound(files.wav("loop.wav", 4410));
    Ends first, second, looped;
    const eng::ChannelId endless = audio.play(loop, -1, looped.record());
    // Runs inside update(), so the engine must bear a new play and a stop while it is handing out
    // completions.
    audio.play(beat, 0, [&](bool finished) {
        first.calls.push_back(finished);
        audio.play(beat, 0, second.record());
        audio.stop(endless);
    });
    const double firstEnd = untilCalled(first);
    // The endless play was stopped during this same update, yet its completion waits for the next
    // one.
    EXPECT_TRUE(looped.calls.empty());
    frame();
    EXPECT_EQ(looped.calls, std::vector<bool>{false});
    const double secondEnd = untilCalled(second);
    EXPECT_EQ(second.calls, std::vector<bool>{true});
    // The second play counts from the frame in which the first one ended: started at 100, it ends
    // at 200.
    EXPECT_GE(secondEnd - firstEnd, 100 - 1e-9);
    EXPECT_LT(secondEnd - firstEnd, 100 + kFrameMs);
}

TEST_F(HeadlessAudio, LoadingAPathAgainSharesTheDecodedSound) {
    const std::string path = files.wav("click.wav", 2205);
    auto first = audio.loadSound(path);
    // With the file gone, a load can succeed only from what is already in memory.
    std::filesystem::remove(path);
    auto again = audio.loadSound(path);
    auto asStream = audio.loadStream(path);
    EXPECT_EQ(first, again) << "a second load decoded the file again";
    EXPECT_EQ(first, asStream);
    Ends ends;
    audio.play(first, 0, ends.record());
    first.reset();
    again.reset();
    asStream.reset();
    // The three references are dropped, so only the play still holds the data. The 2205 samples
    // last 50 ms and the clock has not moved, so it is still playing.
    EXPECT_TRUE(audio.loadSound(path)) << "a playing sound must keep its data";
    while (clock.now() < 100) frame();
    EXPECT_EQ(ends.calls, std::vector<bool>{true});
    // Once the play has ended nothing holds the data, and with no file to read the load has to
    // fail.
    EXPECT_FALSE(audio.loadSound(path)) << "data nobody holds must be released";
}

TEST_F(HeadlessAudio, KeptForTheRunAndPrefetchedEachFileIsDecodedOnce) {
    audio.keepForTheRun(true);
    const std::string early = files.wav("early.wav", 2205), kept = files.wav("kept.wav", 2205);
    audio.prefetch({early});
    while (!audio.prefetchIdle()) std::this_thread::yield();
    // Removed only after the worker is idle; earlier, it might not have read the file yet.
    std::filesystem::remove(early);
    EXPECT_TRUE(audio.loadSound(early)) << "the worker's decode was not used";
    // The result is dropped at once, so only keepForTheRun keeps the sound in memory.
    audio.loadSound(kept);
    audio.prefetch({early, kept});  // both loaded: nothing more to do
    EXPECT_TRUE(audio.prefetchIdle());
    EXPECT_TRUE(audio.loadSound(kept)) << "a kept sound was released";
    // kept.wav is still on disk, so its second load would succeed by decoding again as well. The
    // total of 2, one for each file, shows that it did not.
    EXPECT_EQ(audio.decodes().total(), 2);
    EXPECT_EQ(audio.decodes().repeats(), 0);
}

TEST_F(HeadlessAudio, BadFilesGiveNothingAndOneLineEach) {
    struct Case {
        std::string name, path, reason;
    };
    // A real recording whose frames give way to bytes that are no sound: the mixer would play its
    // start and the decoder would print notes of its own.
    std::ifstream voice(files.mp3("voice.mp3", 500), std::ios::binary);
    std::string start(2048, '\0');
    voice.read(start.data(), static_cast<std::streamsize>(start.size()));
    std::string noise;
    // Worked out rather than random, so the broken file is the same in each run.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 251);
    // The header row gives its length, 10, because its zero bytes would otherwise end the string
    // early. The last row is one second over the limit: 121 s of 44100 samples.
    const Case cases[] = {
        {"missing", files.path("nothere.mp3"), "no such file"},
        {"cut into noise", files.bytes("noise.mp3", start + noise), "the MP3 is broken"},
        {"corrupt", files.bytes("corrupt.mp3", "\x13\x37 not a sound, just bytes \x02\x9a\xc4"),
         "it holds no MP3 sound"},
        {"header only", files.bytes("header.mp3", std::string("ID3\x03\0\0\0\0\0\x0a", 10) + "garbage!"),
         "it holds no MP3 sound"},
        {"empty", files.bytes("empty.mp3", ""), "the file is empty"},
        {"not an mp3", files.bytes("text.wav", "a text, no sound at all\n"), "cannot decode"},
        {"folder", files.path(""), "it is a folder"},
        {"too long", files.wav("long.wav", 44100 * 121), "it lasts more than 120 seconds"},
    };
    auto good = audio.loadSound(files.wav("good.wav", 4410));
    // Its kind is in its bytes: a WAV named .mp3 is the WAV it is.
    std::filesystem::copy_file(files.wav("real.wav", 4410), files.path("named.mp3"));
    EXPECT_TRUE(audio.loadSound(files.path("named.mp3")));
    EXPECT_EQ(log.str(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.str("");
        // Two failing loads, one line: a path that fails again is not reported a second time.
        EXPECT_FALSE(audio.loadSound(c.path));
        EXPECT_FALSE(audio.loadStream(c.path));
        EXPECT_EQ(logLines(), 1) << log.str();
        EXPECT_NE(log.str().find(c.path), std::string::npos) << log.str();
        EXPECT_NE(log.str().find(c.reason), std::string::npos) << log.str();
    }
    bool called = false;
    // A load that failed gives a null sound, and playing it must be harmless: the id is 0 and the
    // callback does not run, as the check after 120 ms confirms.
    EXPECT_EQ(audio.play(nullptr, 0, [&](bool) { called = true; }), 0);
    Ends ends;
    audio.play(good, 0, ends.record());
    while (clock.now() < 120) frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(ends.calls, std::vector<bool>{true});
}

TEST_F(HeadlessAudio, FiftyPlaysAtOnceAllComplete) {
    const std::string path = files.wav("many.wav", 4410);
    std::vector<eng::SoundRef> sounds;
    // Both ways of loading are mixed over one path, so the fifty plays share the same decoded
    // data.
    for (int i = 0; i < 50; ++i) sounds.push_back(i % 2 ? audio.loadSound(path) : audio.loadStream(path));
    int finished = 0;
    for (const auto& sound : sounds) audio.play(sound, 0, [&](bool done) { finished += done; });
    EXPECT_EQ(audio.playingCount(), 50);
    while (clock.now() < 120) frame();
    EXPECT_EQ(finished, 50);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(HeadlessAudio, Mp3DecodesToItsLength) {
    auto sound = audio.loadStream(files.mp3("voice.mp3", 500));
    ASSERT_TRUE(sound) << log.str();
    // The encoder pads a little at both ends; the play lasts what was decoded.
    EXPECT_NEAR(audio.lengthMs(sound), 500, 80);
    Ends ends;
    audio.play(sound, 0, ends.record());
    // The play started at clock time 0, so the time of its end less its length is how late it was.
    const double late = untilCalled(ends) - audio.lengthMs(sound);
    EXPECT_EQ(ends.calls, std::vector<bool>{true});
    EXPECT_GE(late, -1e-9);
    EXPECT_LT(late, kFrameMs);
}

// The book decodes its MP3s itself, once: a sound loads even where the mixer's own MP3 decoder
// is switched off (as it was, now and then, for a whole run).
TEST(Audio, AnMp3LoadsWithoutTheMixersOwnDecoder) {
    // Set before the Audio opens the mixer and cleared after it has closed, so that other tests
    // are not affected.
    setenv("SDL_MIXER_DISABLE_MPG123", "1", 1);
    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    {
        eng::Audio audio(eng::Audio::Mode::Headless, clock, log);
        const std::string path = files.mp3("voice.mp3", 500);
        // Closed here: the mixer leaves the file open when it has no decoder for it.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        Mix_Chunk* mixers = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
        EXPECT_FALSE(mixers) << "the mixer's decoder is still on";
        // Mix_FreeChunk accepts null, so this has work to do only when the check above has failed.
        Mix_FreeChunk(mixers);
        auto sound = audio.loadSound(path);
        ASSERT_TRUE(sound) << log.str();
        EXPECT_NEAR(audio.lengthMs(sound), 500, 80);
        EXPECT_EQ(log.str(), "");
    }
    unsetenv("SDL_MIXER_DISABLE_MPG123");
}

TEST(Audio, OneOpenAtATimeAndSoundsMayOutliveIt) {
    SoundFiles files;
    eng::Clock clock;
    std::ostringstream log;
    eng::SoundRef kept;
    {
        eng::Audio audio(eng::Audio::Mode::Headless, clock, log);
        // The refused second Audio must also leave the first one working, as the load and play
        // after it show.
        EXPECT_THROW(eng::Audio(eng::Audio::Mode::Headless, clock, log), std::logic_error);
        kept = audio.loadSound(files.wav("kept.wav", 4410));
        // Still looping when its Audio is destroyed, so closing has to cope with a play under way.
        audio.play(kept, -1, nullptr);
    }
    // Opens only if the first Audio has given up its place. kept is declared before it and so is
    // destroyed after it, when no Audio is open any more.
    eng::Audio reopened(eng::Audio::Mode::Headless, clock, log);
    EXPECT_TRUE(reopened.loadSound(files.wav("again.wav", 4410)));
    EXPECT_TRUE(log.str().empty()) << log.str();
}

}  // namespace
