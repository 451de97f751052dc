#pragma once

// Sound for the book: effects loaded whole and long recordings, any number playing at once.
//
// Timing. Every play has a completion callback, run on the event thread inside update(), exactly
// once per play. A play that ends during frame k (on the device's thread, or in headless when the
// clock passes its decoded length) is seen by the update() of frame k + 1; in headless that is the
// first update() whose clock time is at or past the play's start plus its length, never earlier.
//
// Stopping. stop() and stopAll() silence their plays at once (isPlaying() turns false), and the
// completions run in the next update() with finished = false, just like natural ends: a page that
// stops all audio as it leaves sees its channel keys cleared by those callbacks one frame later.
//
// Channels. A ChannelId names one play and is never reused, so stopping an old id cannot cut off a
// newer play. Each play has a mixer channel of its own, and more channels are made when all are busy.
//
// The mix. Every channel is summed without clipping, at the book's output gain, under a limiter
// (engine/mixdown.h). A lead play, the reader's voice, is the one heard: while it sounds everything
// else is turned down under it. A stopped play fades out over 100 ms rather than ending mid-sample.
//
// Streams. A stream is decoded whole when it is opened, like a sound: an MP3 decodes at about 0.6 ms
// per second of sound and keeps about 176 KB per second, cheap enough for the book's recordings, and
// it leaves the mixer's single music slot alone so that any number of streams can play together.
//
// Sharing. Loading a path that is already loaded returns the same decoded data; the data lives as long
// as anyone holds it (a playing channel holds it too), or for the whole run once keepForTheRun is set.
//
// Headless. No sound is heard and no device is needed: files are still decoded, so each play lasts
// exactly its decoded length on the clock. Device mode falls back to headless, with one log line,
// when no audio device opens.
//
// One Audio may be open at a time. Completions still pending when it is destroyed are dropped.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/decode_count.h"

namespace eng {

class Sound;  // decoded data, shared by every load of the same path
using SoundRef = std::shared_ptr<Sound>;
using ChannelId = int;  // 0 = no channel

class Audio {
  public:
    enum class Mode { Device, Headless };

    Audio(Mode mode, const Clock& clock, std::ostream& log);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    Mode mode() const;  // Headless also after a failed Device open

    SoundRef loadSound(const std::string& path);   // decoded whole; nullptr and one log line on failure
    SoundRef loadStream(const std::string& path);  // for long recordings; same failure rule
    double lengthMs(const SoundRef& sound) const;  // one pass; 0 for nullptr
    // From now on every sound decoded stays decoded until the Audio closes, so no file is decoded twice.
    void keepForTheRun(bool on);
    // Decodes these files on a worker thread ahead of their first load.
    void prefetch(const std::vector<std::string>& paths);
    bool prefetchIdle() const;
    const DecodeCount& decodes() const;

    // loops: 0 plays once, n plays n more times, -1 loops for ever. Returns 0 for a missing sound,
    // and then onComplete never runs.
    ChannelId play(const SoundRef& sound, int loops, std::function<void(bool finished)> onComplete);
    void stop(ChannelId channel);  // unknown or ended ids are ignored
    void lead(ChannelId channel);  // this play is the voice the rest is turned down under
    void stopAll();
    bool isPlaying(ChannelId channel) const;  // from play() until it is stopped or its end is seen
    int playingCount() const;

    // Holds every play where it is (the book resting) and lets them go on; a headless play is
    // held by the clock, which stands meanwhile. Sounds are not decoded ahead meanwhile.
    void pause(bool on);
    bool paused() const;

    // The master switch: muted, every sound plays on unheard and ends on time.
    void setMuted(bool on);
    bool muted() const;

    // Writes what the device plays, and the lead and the rest apart (see Mixdown::record); false and
    // *why when it cannot, or when no device is open.
    bool recordMix(const std::string& prefix, std::string* why);

    void update();                // once a frame: runs the completions of plays that ended since the last one
    unsigned long plays() const;  // plays started in the run
    unsigned long completions() const;  // completions run

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
