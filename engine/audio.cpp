#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/mixdown.h"
#include "engine/prefetch.h"
#include "engine/sound_file.h"
#include "engine/workers.h"

namespace eng {

namespace {

constexpr int kRate = 44100;
constexpr int kFirstChannels = 16;
// A channel stopped while it still fades out: busy, but no play's any more.
constexpr ChannelId kFading = -1;
constexpr char kExpected[] = "expected an MP3, OGG or WAV sound";

// The mixer reports ends through a plain function on its own thread; this is where they wait.
std::mutex finishedMutex;
std::vector<int>* finishedQueue = nullptr;
bool audioOpen = false;

void channelFinished(int channel) {
    const std::lock_guard lock(finishedMutex);
    if (finishedQueue) finishedQueue->push_back(channel);
}

// An output device lost or one appearing, heard as SDL posts it (on whichever thread finds it) and
// acted on in the next update().
std::atomic<bool> outputLost{false}, outputAdded{false};

int SDLCALL deviceEvent(void*, SDL_Event* ev) {
    if (ev->type == SDL_AUDIODEVICEREMOVED && !ev->adevice.iscapture) outputLost = true;
    if (ev->type == SDL_AUDIODEVICEADDED && !ev->adevice.iscapture) outputAdded = true;
    return 0;
}

void gatherChannel(int channel, void* samples, int bytes, void* mixdown) {
    static_cast<Mixdown*>(mixdown)->gather(channel, samples, bytes);
}

void finishMix(void* mixdown, Uint8* stream, int bytes) {
    static_cast<Mixdown*>(mixdown)->finish(stream, bytes);
}

}  // namespace

class Sound {
  public:
    Sound(std::string path, ChunkPtr chunk, double lengthMs)
        : path_(std::move(path)), chunk_(std::move(chunk)), lengthMs_(lengthMs) {}
    const std::string& path() const { return path_; }
    Mix_Chunk* chunk() const { return chunk_.get(); }
    double lengthMs() const { return lengthMs_; }

  private:
    std::string path_;
    ChunkPtr chunk_;
    double lengthMs_;
};

class Audio::Impl {
  public:
    Impl(Mode requested, const Clock& clock, std::ostream& log);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SoundRef load(const std::string& path);
    void ask(const std::vector<std::string>& paths);
    ChannelId play(const SoundRef& sound, int loops, std::function<void(bool)> onComplete);
    void stop(ChannelId channel);
    void stopAll();
    bool isPlaying(ChannelId channel) const;
    int playingCount() const;
    void mute(bool on) {
        muted = on;
        if (mixdown_) mixdown_->mute(on);
    }
    // The channels paused before the mix rests, and it wakes before they play again.
    void holdChannels(bool on) {
        if (on) {
            Mix_Pause(-1);
            mixdown_->rest(true);
        } else {
            mixdown_->rest(false);
            Mix_Resume(-1);
        }
    }
    void update();
    void lead(ChannelId channel);
    bool record(const std::string& prefix, std::string* why);

    Mode mode;
    const bool wantsDevice;
    bool mixerOpen = false;
    Prefetch<ChunkPtr> prefetch{[](const std::string& path) { return decodeSound(path, nullptr); }};
    bool keepForTheRun = false;
    bool paused = false;
    bool muted = false;
    DecodeCount decodes;
    unsigned long completions = 0;
    ChannelId nextId = 1;

  private:
    struct Play {
        SoundRef sound;  // keeps the data alive while the mixer reads it
        std::function<void(bool)> onComplete;
        int mixChannel = -1;  // none: timed on the clock (headless, or while no device is open)
        int loops = 0;
        ChunkPtr rest;       // the part still to play, after a device came back in the middle
        double startMs = 0;  // startMs and endMs are on the clock, for headless
        double endMs = 0;
        bool stopped = false;
    };

    bool openMixer(bool silent, std::string& why);
    void closeMixer();
    void startDevice();
    void followDevice();
    void watchDevices();
    void loseDevice();
    void regainDevice();
    SoundRef fail(const std::string& path, const std::string& why);
    int freeChannel();
    void collectEnded(std::vector<ChannelId>& done);

    const Clock& clock_;
    std::ostream& log_;
    double bytesPerMs_ = 0;
    std::unordered_map<std::string, std::weak_ptr<Sound>> loaded_;
    std::unordered_set<std::string> reported_;
    std::map<ChannelId, Play> plays_;
    std::vector<ChannelId> channelOwner_;  // by mixer channel; 0 = free
    std::vector<ChannelId> stoppedPending_;
    std::vector<int> finished_;  // guarded by finishedMutex
    std::vector<SoundRef> kept_;
    std::unique_ptr<Mixdown> mixdown_;  // device mode only
};

Audio::Impl::Impl(Mode requested, const Clock& clock, std::ostream& log)
    : mode(requested), wantsDevice(requested == Mode::Device), clock_(clock), log_(log) {
    {
        const std::lock_guard lock(finishedMutex);
        if (audioOpen) throw std::logic_error("eng::Audio: only one may be open at a time");
        audioOpen = true;
    }
    std::string why;
    if (requested == Mode::Device && !openMixer(false, why)) {
        log_ << "audio: no sound device (" << why << "); sounds stay silent and are timed on the clock\n";
        mode = Mode::Headless;
    }
    if (!mixerOpen && !openMixer(true, why)) {
        log_ << "audio: cannot start the sound decoder (" << why << "); every sound will be missing\n";
        return;
    }
    if (mode == Mode::Device) startDevice();
    outputLost = outputAdded = false;
    watchDevices();
}

void Audio::Impl::watchDevices() {
    if (!wantsDevice) return;
    // SDL forgets its watchers when its last subsystem closes, as the mixer's may have.
    SDL_DelEventWatch(deviceEvent, nullptr);
    SDL_AddEventWatch(deviceEvent, nullptr);
}

void Audio::Impl::startDevice() {
    channelOwner_.assign(Mix_AllocateChannels(kFirstChannels), 0);
    {
        const std::lock_guard lock(finishedMutex);
        finishedQueue = &finished_;
        finished_.clear();
    }
    Mix_ChannelFinished(channelFinished);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    mixdown_ = std::make_unique<Mixdown>(rate, channels);
    mixdown_->mute(muted);
    Mix_SetPostMix(finishMix, mixdown_.get());
    if (paused) holdChannels(true);
}

void Audio::Impl::closeMixer() {
    Mix_ChannelFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    {
        const std::lock_guard lock(finishedMutex);
        finishedQueue = nullptr;
        finished_.clear();
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

void Audio::Impl::followDevice() {
    if (!wantsDevice) return;
    const bool lost = outputLost.exchange(false) && mode == Mode::Device;
    if (lost) loseDevice();
    const bool added = outputAdded.exchange(false) && mode == Mode::Headless;
    if (added) regainDevice();
    if (lost || added) watchDevices();
}

// What was playing goes on, timed on the clock, so that every completion still comes; the
// silent mixer keeps decoding.
void Audio::Impl::loseDevice() {
    const char* driver = SDL_GetCurrentAudioDriver();
    log_ << "audio: the sound device (" << (driver ? driver : "?")
         << ") was lost; sounds stay silent until one comes back\n";
    for (auto& [id, play] : plays_) play.mixChannel = -1;
    channelOwner_.clear();
    closeMixer();
    mode = Mode::Headless;
    std::string why;
    if (!openMixer(true, why))
        log_ << "audio: cannot start the sound decoder (" << why << "); every sound will be missing\n";
}

void Audio::Impl::regainDevice() {
    if (mixerOpen) closeMixer();
    std::string why;
    if (!openMixer(false, why)) {
        // The device that appeared will not open: silent as before, and nothing more to say.
        openMixer(true, why);
        return;
    }
    mode = Mode::Device;
    startDevice();
    log_ << "audio: a sound device (" << SDL_GetCurrentAudioDriver() << ") is here; sounds are heard again\n";
    // Each play goes on from where the clock has brought it: a loop from its start, a single pass
    // from the part not yet played.
    const double now = clock_.now();
    for (auto& [id, play] : plays_) {
        if (play.stopped || !play.sound || !play.sound->chunk()) continue;
        Mix_Chunk* chunk = play.sound->chunk();
        int loops = play.loops;
        if (loops >= 0) {
            const double length = play.sound->lengthMs();
            if (length <= 0 || now >= play.endMs) continue;
            const double into = std::fmod(now - play.startMs, length);
            const Uint32 frame = 4, skip = static_cast<Uint32>(into * bytesPerMs_) / frame * frame;
            if (skip >= chunk->alen) continue;
            play.rest.reset(Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip));
            if (!play.rest) continue;
            chunk = play.rest.get();
            // The rest of this pass is heard; a pass of a few it may still owe is not.
            loops = 0;
        }
        const int channel = freeChannel();
        mixdown_->begin(channel, false, play.sound->path());
        Mix_RegisterEffect(channel, gatherChannel, nullptr, mixdown_.get());
        if (Mix_PlayChannel(channel, chunk, loops) < 0) {
            Mix_UnregisterAllEffects(channel);
            continue;
        }
        channelOwner_[channel] = id;
        play.mixChannel = channel;
        if (paused) Mix_Pause(channel);
    }
}

Audio::Impl::~Impl() {
    if (wantsDevice) SDL_DelEventWatch(deviceEvent, nullptr);
    prefetch.stop();
    kept_.clear();
    if (mixerOpen) {
        Mix_ChannelFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        plays_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const std::lock_guard lock(finishedMutex);
    finishedQueue = nullptr;
    audioOpen = false;
}

// silent: SDL's dummy driver, which needs no hardware yet lets the mixer decode files.
bool Audio::Impl::openMixer(bool silent, std::string& why) {
    // Before SDL's own sound thread starts.
    learnCpuBeforeThreads();
    if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Mono: every sound of the book is, and decoded sounds take half the memory they would in stereo.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    bytesPerMs_ = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000.0;
    mixerOpen = true;
    return true;
}

SoundRef Audio::Impl::fail(const std::string& path, const std::string& why) {
    // A path loaded many times (one click for seven little roots) is reported once.
    if (reported_.insert(path).second)
        log_ << "audio: cannot load \"" << path << "\": " << why << " (" << kExpected << ")\n";
    return nullptr;
}

SoundRef Audio::Impl::load(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        if (SoundRef shared = it->second.lock()) return shared;
    }
    if (!mixerOpen) return fail(path, "the sound decoder did not start");
    ChunkPtr chunk;
    if (auto early = prefetch.take(path)) chunk = std::move(*early);
    // One that failed early is tried again here, where the reason can be read.
    std::string why;
    if (!chunk) chunk = decodeSound(path, &why);
    if (!chunk) return fail(path, why);
    const double lengthMs = bytesPerMs_ > 0 ? chunk->alen / bytesPerMs_ : 0;
    auto sound = std::make_shared<Sound>(path, std::move(chunk), lengthMs);
    decodes.note(path);
    loaded_[path] = sound;
    if (keepForTheRun) kept_.push_back(sound);
    reported_.erase(path);
    return sound;
}

void Audio::Impl::ask(const std::vector<std::string>& paths) {
    if (!mixerOpen) return;
    std::vector<std::string> wanted;
    for (const auto& p : paths) {
        auto it = loaded_.find(p);
        if (it == loaded_.end() || it->second.expired()) wanted.push_back(p);
    }
    prefetch.ask(wanted);
}

int Audio::Impl::freeChannel() {
    auto it = std::find(channelOwner_.begin(), channelOwner_.end(), 0);
    if (it != channelOwner_.end()) return static_cast<int>(it - channelOwner_.begin());
    const int first = static_cast<int>(channelOwner_.size());
    // Growing leaves the busy channels playing.
    channelOwner_.resize(Mix_AllocateChannels(std::max(kFirstChannels, first * 2)), 0);
    return first;
}

ChannelId Audio::Impl::play(const SoundRef& sound, int loops, std::function<void(bool)> onComplete) {
    if (!sound) return 0;
    if (loops < -1) throw std::invalid_argument("eng::Audio::play: loops must be -1 (for ever) or more");
    const ChannelId id = nextId++;
    Play play{sound, std::move(onComplete)};
    play.loops = loops;
    play.startMs = clock_.now();
    play.endMs =
        loops < 0 ? std::numeric_limits<double>::infinity() : clock_.now() + sound->lengthMs() * (loops + 1);
    if (mode == Mode::Device) {
        const int channel = freeChannel();
        channelOwner_[channel] = id;
        // Gathered from its first sample on, so nothing of it reaches the mix unturned.
        mixdown_->begin(channel, false, sound->path());
        Mix_RegisterEffect(channel, gatherChannel, nullptr, mixdown_.get());
        if (Mix_PlayChannel(channel, sound->chunk(), loops) < 0) {
            log_ << "audio: cannot play \"" << sound->path() << "\": " << Mix_GetError() << "\n";
            Mix_UnregisterAllEffects(channel);
            channelOwner_[channel] = 0;
            play.stopped = true;
            stoppedPending_.push_back(id);
        } else {
            play.mixChannel = channel;
            if (paused) Mix_Pause(channel);
        }
    }
    plays_.emplace(id, std::move(play));
    return id;
}

void Audio::Impl::stop(ChannelId channel) {
    auto it = plays_.find(channel);
    if (it == plays_.end() || it->second.stopped) return;
    it->second.stopped = true;
    // The play is over for the book at once; its sound fades out on a channel kept busy until then.
    const int mixChannel = it->second.mixChannel;
    if (mixChannel >= 0 && mixChannel < static_cast<int>(channelOwner_.size()) &&
        channelOwner_[mixChannel] == channel) {
        mixdown_->fadeOut(mixChannel);
        channelOwner_[mixChannel] = kFading;
    }
    stoppedPending_.push_back(channel);
}

void Audio::Impl::lead(ChannelId channel) {
    auto it = plays_.find(channel);
    if (it != plays_.end() && !it->second.stopped && it->second.mixChannel >= 0)
        mixdown_->lead(it->second.mixChannel);
}

bool Audio::Impl::record(const std::string& prefix, std::string* why) {
    if (!mixdown_) {
        *why = "no sound device is open";
        return false;
    }
    return mixdown_->record(prefix, why);
}

void Audio::Impl::stopAll() {
    std::vector<ChannelId> live;
    for (const auto& [id, play] : plays_) {
        if (!play.stopped) live.push_back(id);
    }
    for (ChannelId id : live) stop(id);
}

bool Audio::Impl::isPlaying(ChannelId channel) const {
    auto it = plays_.find(channel);
    return it != plays_.end() && !it->second.stopped;
}

int Audio::Impl::playingCount() const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [](const auto& p) { return !p.second.stopped; }));
}

void Audio::Impl::collectEnded(std::vector<ChannelId>& done) {
    if (mode == Mode::Device) {
        std::vector<int> finished;
        {
            const std::lock_guard lock(finishedMutex);
            finished.swap(finished_);
        }
        for (int channel : finished) {
            if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) continue;
            if (const ChannelId id = channelOwner_[channel]) done.push_back(id);
            channelOwner_[channel] = 0;
        }
    }
    // Headless, and the plays a lost device left behind: their ends come on the clock.
    std::vector<std::pair<double, ChannelId>> ended;
    const double now = clock_.now();
    for (const auto& [id, play] : plays_) {
        // An end is seen in a later frame than the start, even for a sound of no length.
        if (play.mixChannel < 0 && !play.stopped && play.endMs <= now && play.startMs < now)
            ended.emplace_back(play.endMs, id);
    }
    std::sort(ended.begin(), ended.end());
    for (const auto& entry : ended) done.push_back(entry.second);
}

void Audio::Impl::update() {
    followDevice();
    for (size_t c = 0; c < channelOwner_.size(); ++c)
        if (channelOwner_[c] == kFading && mixdown_ && mixdown_->faded(static_cast<int>(c)))
            Mix_HaltChannel(static_cast<int>(c));
    std::vector<ChannelId> done;
    done.swap(stoppedPending_);
    collectEnded(done);
    // Callbacks may play or stop sounds, so the books are settled before any of them runs.
    std::vector<std::pair<std::function<void(bool)>, bool>> calls;
    for (ChannelId id : done) {
        auto it = plays_.find(id);
        if (it == plays_.end()) continue;
        calls.emplace_back(std::move(it->second.onComplete), !it->second.stopped);
        plays_.erase(it);
    }
    for (auto& [onComplete, finished] : calls) {
        ++completions;
        if (onComplete) onComplete(finished);
    }
}

Audio::Audio(Mode mode, const Clock& clock, std::ostream& log)
    : impl_(std::make_unique<Impl>(mode, clock, log)) {}
Audio::~Audio() = default;

Audio::Mode Audio::mode() const { return impl_->mode; }

void Audio::setMuted(bool on) { impl_->mute(on); }

bool Audio::muted() const { return impl_->muted; }
SoundRef Audio::loadSound(const std::string& path) { return impl_->load(path); }
SoundRef Audio::loadStream(const std::string& path) { return impl_->load(path); }
double Audio::lengthMs(const SoundRef& sound) const { return sound ? sound->lengthMs() : 0; }
void Audio::keepForTheRun(bool on) { impl_->keepForTheRun = on; }
void Audio::prefetch(const std::vector<std::string>& paths) { impl_->ask(paths); }
bool Audio::prefetchIdle() const { return impl_->prefetch.idle(); }
const DecodeCount& Audio::decodes() const { return impl_->decodes; }
unsigned long Audio::plays() const { return static_cast<unsigned long>(impl_->nextId - 1); }
unsigned long Audio::completions() const { return impl_->completions; }

ChannelId Audio::play(const SoundRef& sound, int loops, std::function<void(bool finished)> onComplete) {
    return impl_->play(sound, loops, std::move(onComplete));
}
void Audio::stop(ChannelId channel) { impl_->stop(channel); }
void Audio::stopAll() { impl_->stopAll(); }
bool Audio::isPlaying(ChannelId channel) const { return impl_->isPlaying(channel); }
int Audio::playingCount() const { return impl_->playingCount(); }
void Audio::update() { impl_->update(); }
void Audio::pause(bool on) {
    if (on == impl_->paused) return;
    impl_->paused = on;
    impl_->prefetch.hold(on);
    if (impl_->mode != Mode::Device || !impl_->mixerOpen) return;
    impl_->holdChannels(on);
}
bool Audio::paused() const { return impl_->paused; }
void Audio::lead(ChannelId channel) { impl_->lead(channel); }
bool Audio::recordMix(const std::string& prefix, std::string* why) { return impl_->record(prefix, why); }

}  // namespace eng
