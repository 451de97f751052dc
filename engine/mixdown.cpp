/*
 * Mixes channels of 16-bit samples into a lead bus and a rest bus, turns the rest down while a
 * lead sounds, and limits the sum. For each block, gather() adds the channels' samples, then
 * finish() writes the mix and resets the buses and channel positions for the next one. Fades are
 * asked for by a flag and carried out in gather(), sample frame by sample frame. mutex_ guards the
 * channel and bus state that these calls share.
 */
#include "engine/mixdown.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Amplitude decibels: 0 gives 1 and -20 gives 0.1.
float fromDb(double db) { return static_cast<float>(std::pow(10.0, db / 20)); }

// The share of the way to its target a smoothed gain goes in one frame, for a time constant in ms.
float perFrame(double ms, int rate) {
    // After one time constant about 63% of the way is covered; a time of zero or less jumps there
    // in one frame.
    return ms <= 0 ? 1.0f : static_cast<float>(1 - std::exp(-1000.0 / (ms * rate)));
}

int16_t toSample(float v) {
    // The upper bound is one step below 1, because 1.0 * 32768 would not fit in 16 bits.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
}

}  // namespace

Mixdown::Mixdown(int rate, int channels, Tuning tuning)
    : rate_(rate),
      channels_(std::max(1, channels)),
      tuning_(tuning),
      gain_(fromDb(tuning.gainDb)),
      ceiling_(fromDb(tuning.ceilingDb)),
      duck_(fromDb(tuning.duckDb)),
      duckAttack_(perFrame(tuning.duckAttackMs, rate)),
      duckRelease_(perFrame(tuning.duckReleaseMs, rate)),
      fadeStep_(tuning.fadeMs <= 0 ? 1.0f : static_cast<float>(1000.0 / (tuning.fadeMs * rate))),
      release_(perFrame(tuning.releaseMs, rate)),
      look_(std::max(1, static_cast<int>(std::lround(tuning.lookaheadMs * rate / 1000)))) {
    delay_.assign(static_cast<size_t>(look_) * static_cast<size_t>(channels_), 0.0f);
    // Full gain in every slot, which is why heldSum_ starts at look_; the two must always agree.
    held_.assign(static_cast<size_t>(look_), 1.0f);
    // One slot more than the lookahead, since limit() adds the new need before it drops the
    // expired one.
    minQueue_.assign(static_cast<size_t>(look_) + 1, Need{});
    heldSum_ = look_;
}

Mixdown::~Mixdown() {
    for (std::FILE*& f : record_)
        if (f) std::fclose(f);
}

// Grows the list on demand. Callers hold mutex_ and have turned away negative indices, which the
// cast would make huge.
Mixdown::Channel& Mixdown::channel(int index) {
    if (index >= static_cast<int>(channelState_.size())) channelState_.resize(static_cast<size_t>(index) + 1);
    return channelState_[static_cast<size_t>(index)];
}

void Mixdown::begin(int index, bool lead, const std::string& tag) {
    if (index < 0) return;
    const std::lock_guard lock(mutex_);
    Channel& c = channel(index);
    // Clears the fade, silence and position left by the channel's previous sound.
    c = Channel{};
    c.lead = lead;
    c.tag = tag;
}

void Mixdown::lead(int index) {
    if (index < 0) return;
    const std::lock_guard lock(mutex_);
    channel(index).lead = true;
}

void Mixdown::fadeOut(int index) {
    if (index < 0) return;
    const std::lock_guard lock(mutex_);
    // Only a request: faded() turns true once gather() has brought the gain to zero.
    channel(index).fading = true;
}

bool Mixdown::faded(int index) const {
    const std::lock_guard lock(mutex_);
    return index >= 0 && index < static_cast<int>(channelState_.size()) &&
           channelState_[static_cast<size_t>(index)].silent;
}

bool Mixdown::record(const std::string& prefix, std::string* why) {
    const std::lock_guard lock(mutex_);
    const char* suffixes[] = {".lead.raw", ".rest.raw", ".mix.raw", ".plays"};
    for (int i = 0; i < 4; ++i) {
        // A file already open is kept, so a later call does not redirect it.
        if (record_[i]) continue;
        record_[i] = std::fopen((prefix + suffixes[i]).c_str(), i == 3 ? "w" : "wb");
        if (!record_[i]) {
            if (why) *why = prefix + suffixes[i] + ": cannot be written";
            return false;
        }
    }
    return true;
}

void Mixdown::gather(int index, void* samples, int bytes) {
    if (index < 0 || bytes <= 0) return;
    const std::lock_guard lock(mutex_);
    Channel& c = channel(index);
    auto* in = static_cast<int16_t*>(samples);
    const int count = bytes / static_cast<int>(sizeof(int16_t));
    const int frames = count / channels_;
    // c.at is how far this channel has got in the current block, so a block may arrive in several
    // pieces. With two channels, c.at = 256 continues at sample 512.
    const size_t from = static_cast<size_t>(c.at) * static_cast<size_t>(channels_);
    const size_t needed = from + static_cast<size_t>(count);
    if (lead_.size() < needed) {
        lead_.resize(needed, 0.0f);
        rest_.resize(needed, 0.0f);
    }
    // Logs a sound when it is first heard, and again as its fade starts, while the gain is still
    // 1.
    if (record_[3] && (!c.heard || (c.fading && c.fade == 1))) {
        const char* what = c.heard ? "fade" : c.lead ? "lead" : "rest";
        std::fprintf(record_[3], "%lld %s %s\n", frames_ + c.at, what, c.tag.c_str());
    }
    c.heard = true;
    float* bus = (c.lead ? lead_ : rest_).data() + from;
    for (int f = 0; f < frames; ++f) {
        // Lowered once per frame, so all channels of a frame share one gain. A 100 ms fade at
        // 48000 Hz takes 4800 frames.
        if (c.fading) c.fade = std::max(0.0f, static_cast<float>(c.fade) - fadeStep_);
        const auto g = static_cast<float>(c.fade) / 32768.0f;
        for (int k = 0; k < channels_; ++k) {
            const size_t i = static_cast<size_t>(f) * static_cast<size_t>(channels_) + static_cast<size_t>(k);
            bus[i] += static_cast<float>(in[i]) * g;
        }
    }
    // Tested before silent is set below, so the block in which a lead fades out still ducks the
    // rest.
    if (c.lead && !c.silent) leadHeard_ = true;
    if (c.fading && c.fade <= 0) c.silent = true;
    c.at += frames;
    // The sound is in the bus now; left here as well, it could be heard twice.
    std::memset(samples, 0, static_cast<size_t>(bytes));
}

void Mixdown::finish(void* stream, int bytes) {
    const std::lock_guard lock(mutex_);
    const int count = bytes / static_cast<int>(sizeof(int16_t));
    const int frames = count / channels_;
    // Nothing may have been gathered for this block, so the buses may still be too short.
    if (lead_.size() < static_cast<size_t>(count)) {
        lead_.resize(static_cast<size_t>(count), 0.0f);
        rest_.resize(static_cast<size_t>(count), 0.0f);
    }
    auto* out = static_cast<int16_t*>(stream);
    // Resting, one block of silence lets the limiter's lookahead play out; after it the blocks are
    // silence without mixing, so a book nobody sees costs its sound thread next to nothing.
    const bool quiet = resting_ && !record_[0] && restBlocks_++ > 0;
    // Resetting the count gives the next rest its one mixed block again.
    if (!resting_) restBlocks_ = 0;
    if (quiet) {
        std::fill(out, out + count, int16_t{0});
    } else {
        sum_.resize(static_cast<size_t>(count));
        const float target = leadHeard_ ? duck_ : 1.0f;
        for (int f = 0; f < frames; ++f) {
            // Attack applies while the gain falls and release while it rises.
            duckGain_ += (target - duckGain_) * (target < duckGain_ ? duckAttack_ : duckRelease_);
            for (int k = 0; k < channels_; ++k) {
                const size_t i =
                    static_cast<size_t>(f) * static_cast<size_t>(channels_) + static_cast<size_t>(k);
                // The gains are applied in place, so the recorded buses include them.
                lead_[i] *= gain_;
                rest_[i] *= gain_ * duckGain_;
                sum_[i] = lead_[i] + rest_[i];
            }
        }
        limit(sum_.data(), frames);
        // Muting comes after the limiter, which thus keeps running. The mix recording then holds
        // silence, while the lead and rest recordings keep their sound.
        const bool muted = muted_;
        for (int i = 0; i < count; ++i) out[i] = muted ? int16_t{0} : toSample(sum_[static_cast<size_t>(i)]);
        if (record_[0]) writeRecord(count, out);
    }
    // gather() adds to what is there, so the buses must be zero before the next block, and may be
    // cleared only after writeRecord() has read them.
    std::fill(lead_.begin(), lead_.end(), 0.0f);
    std::fill(rest_.begin(), rest_.end(), 0.0f);
    for (Channel& c : channelState_) c.at = 0;
    leadHeard_ = false;
    // Counted in quiet blocks too, so the times in the log follow the stream.
    frames_ += frames;
}

// A look-ahead limiter: each frame is played one lookahead late, at the average over the lookahead
// of the gains the frames around it need, so the gain is down before a peak arrives and never steps.
void Mixdown::limit(float* frames, int count) {
    const auto look = static_cast<long long>(look_);
    for (int f = 0; f < count; ++f, ++limitAt_) {
        float* x = frames + static_cast<ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int k = 0; k < channels_; ++k) peak = std::max(peak, std::fabs(x[k]));
        // With a ceiling of 0.5, a peak of 0.8 needs a gain of 0.625.
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const auto slot = static_cast<size_t>(limitAt_ % look);
        // The running minimum of the last lookahead's needs: a queue of the frames whose need can
        // still be the lowest, oldest first, their needs rising.
        const auto at = [&](int i) -> Need& {
            return minQueue_[static_cast<size_t>((minHead_ + i) % (look_ + 1))];
        };
        while (minCount_ > 0 && at(minCount_ - 1).need >= need) --minCount_;
        at(minCount_++) = {limitAt_, need};
        // One frame enters per turn, so at most one can expire.
        if (at(0).frame <= limitAt_ - look) {
            minHead_ = (minHead_ + 1) % (look_ + 1);
            --minCount_;
        }
        const float lowest = at(0).need;
        // Drops at once to the lowest need but climbs back gradually, never above that need.
        hold_ = std::min(lowest, hold_ + (1 - hold_) * release_);
        // The slot still holds the gain from one lookahead ago, so it must be subtracted before it
        // is overwritten.
        heldSum_ += hold_ - held_[slot];
        held_[slot] = hold_;
        const auto gain = static_cast<float>(heldSum_ / look_);
        float* delayed = delay_.data() + slot * static_cast<size_t>(channels_);
        // With look_ 4 and limitAt_ 9, the frame goes into slot 1 and frame 6 is read from slot 2.
        // The gains held at frames 6 to 9 all allowed for frame 6, so their average does too.
        // Storing before reading lets a lookahead of 1 work, where both slots are the same.
        const size_t oldest = static_cast<size_t>((limitAt_ + 1) % look) * static_cast<size_t>(channels_);
        for (int k = 0; k < channels_; ++k) delayed[k] = x[k];
        for (int k = 0; k < channels_; ++k) x[k] = delay_[oldest + static_cast<size_t>(k)] * gain;
    }
}

void Mixdown::writeRecord(int count, const int16_t* out) {
    out_.resize(static_cast<size_t>(count));
    // These buses are taken before the limiter, so they lack its gain and its delay.
    for (int bus = 0; bus < 2; ++bus) {
        const std::vector<float>& from = bus == 0 ? lead_ : rest_;
        for (int i = 0; i < count; ++i) out_[static_cast<size_t>(i)] = toSample(from[static_cast<size_t>(i)]);
        std::fwrite(out_.data(), sizeof(int16_t), out_.size(), record_[bus]);
    }
    std::fwrite(out, sizeof(int16_t), static_cast<size_t>(count), record_[2]);
}

}  // namespace eng
