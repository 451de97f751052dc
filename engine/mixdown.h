#pragma once

// The last stage of the mixer. SDL_mixer cuts each playing channel's samples for a block; here every
// channel is gathered into one of two buses, the lead voice or the rest, and the block is summed:
// the rest turned down while a lead sounds, a stopped play faded out rather than ending mid-sample,
// the book's output gain, and a limiter that holds the sum under its ceiling. The sum is made in
// floating point, so what plays at once never clips on the way.
//
// Threads. The audio thread calls gather() for each channel and then finish(), once a block; the
// event thread says what each channel holds. Both sides take the one lock, briefly.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Mixdown {
  public:
    struct Tuning {
        double gainDb = 0.5;         // the book's output, ahead of the limiter
        double ceilingDb = -2;       // the limiter's, in sample peak: true peaks stay under -1 dBTP
        double lookaheadMs = 5;      // the limiter turns down this long before a peak arrives
        double releaseMs = 80;       // and comes back up over about this long
        double duckDb = -46;         // the rest, while a lead sounds
        double duckAttackMs = 15;    // how quickly the rest goes down under a lead
        double duckReleaseMs = 300;  // and comes back once no lead sounds
        double fadeMs = 100;         // a stopped play
    };

    Mixdown(int rate, int channels, Tuning tuning);
    Mixdown(int rate, int channels) : Mixdown(rate, channels, Tuning{}) {}
    ~Mixdown();
    Mixdown(const Mixdown&) = delete;
    Mixdown& operator=(const Mixdown&) = delete;

    // Event thread. A play starts on a mixer channel, as a lead or among the rest; TAG names it in
    // a record of the mix.
    void begin(int channel, bool lead, const std::string& tag);
    void lead(int channel);
    void fadeOut(int channel);      // from now the play fades to silence over Tuning::fadeMs
    bool faded(int channel) const;  // a play that fadeOut() has brought to silence
    // The master switch, after everything else: muted, the output is silence while the mix runs on.
    void mute(bool on) { muted_ = on; }
    // While the book rests its channels are paused, and the output is silence that is not mixed.
    void rest(bool on) { resting_ = on; }
    // Writes the buses and the output as 16-bit samples (PREFIX.lead.raw, PREFIX.rest.raw,
    // PREFIX.mix.raw, at the rate and channels above) and the plays (PREFIX.plays: "FRAME lead|rest
    // TAG" as each is first heard). False and *why when a file cannot be opened.
    bool record(const std::string& prefix, std::string* why);

    // Audio thread: one channel's samples of this block (signed 16-bit, interleaved), left silent for
    // SDL_mixer's own sum; then the block, summed into STREAM.
    void gather(int channel, void* samples, int bytes);
    void finish(void* stream, int bytes);

    const Tuning& tuning() const { return tuning_; }

  private:
    struct Channel {
        bool lead = false;
        bool fading = false;
        bool silent = false;  // faded all the way
        bool heard = false;
        double fade = 1;
        int at = 0;  // frames of this block gathered so far
        std::string tag;
    };
    Channel& channel(int index);
    void limit(float* frames, int count);
    void writeRecord(int frames, const int16_t* out);

    const int rate_, channels_;
    const Tuning tuning_;
    const float gain_, ceiling_, duck_, duckAttack_, duckRelease_, fadeStep_, release_;
    mutable std::mutex mutex_;
    std::vector<Channel> channelState_;
    std::vector<float> lead_, rest_, sum_;
    std::vector<int16_t> out_;
    std::atomic<bool> muted_{false};
    std::atomic<bool> resting_{false};
    int restBlocks_ = 0;  // blocks finished while resting
    float duckGain_ = 1;
    bool leadHeard_ = false;
    long long frames_ = 0;
    // The limiter: input delayed by its lookahead, the gains each frame needs, their running minimum
    // (a queue of the frames that can still be it) and their running average.
    int look_;
    struct Need {
        long long frame = 0;
        float need = 1;
    };
    std::vector<float> delay_, held_;
    std::vector<Need> minQueue_;
    int minHead_ = 0, minCount_ = 0;
    long long limitAt_ = 0;
    float hold_ = 1;
    double heldSum_ = 0;
    std::FILE* record_[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace eng
