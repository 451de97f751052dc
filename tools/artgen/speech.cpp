#include <festival/festival.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>

#include "pipe_io.h"
#include "sound.h"
#include "tune.h"

namespace art {

namespace {

// The reader is one of Festival's voices at a pace (above 1 quicker), then played like tape: `tape`
// above 1 raises its pitch and quickens it together. `presence` lifts the band round 2.5 kHz, where a
// voice is told from what plays under it.
struct Voice {
    const char* name;
    const char* festival;
    double pace, tape, presence;
};

constexpr Voice kNarrator = {"narrator", "cmu_us_slt_arctic_hts", 0.87, 1.0,
                             8};  // unhurried, for small listeners

// Each figure is another of flite's speakers than the reader's, set to a pitch (mean and spread in
// Hz; 0 leaves the voice's own) and a length (`stretch` above 1 slower), then played like tape, which
// moves the voice's formants with its pitch, so `tape` makes it sound a smaller or larger person.
// `quaver` wobbles the pitch by that many semitones five and a half times a second, as an old voice does.
struct Figure {
    const char* name;
    const char* flite;
    double f0Mean, f0Spread, stretch, tape, quaver;
};

constexpr Figure kFigures[] = {
    // a man's voice, an octave under the reader's, deep and slow
    {"grandpa", "rms", 0, 0, 1.15, 0.94, 0},
    // a Scots speaker's lively tune, raised to a woman's pitch and shortened a little, slow and quavering
    {"grandma", "awb", 145, 30, 1.3, 1.15, 0.3},
    // a child: higher than the reader by most of an octave, smaller, quick and bright
    {"girl", "slt", 250, 45, 1.12, 1.18, 0},
};

// A second-order filter from RBJ's cookbook.
struct Biquad {
    double b0, b1, b2, a1, a2;

    void run(Samples& s) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& v : s) {
            const double x = v, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            v = static_cast<float>(y);
        }
    }
};

// GAIN dB at HZ, OCTAVES wide.
Biquad peaking(double hz, double gainDb, double octaves) {
    const double a = std::pow(10.0, gainDb / 40), w = 2 * M_PI * hz / kRate;
    const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * octaves * w / std::sin(w));
    const double a0 = 1 + alpha / a, b0 = (1 + alpha * a) / a0, b1 = -2 * std::cos(w) / a0,
                 b2 = (1 - alpha * a) / a0, a1 = b1, a2 = (1 - alpha / a) / a0;
    return {b0, b1, b2, a1, a2};
}

Biquad highPass(double hz) {
    const double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / std::sqrt(2.0), a0 = 1 + alpha;
    return {(1 + std::cos(w)) / 2 / a0, -(1 + std::cos(w)) / a0, (1 + std::cos(w)) / 2 / a0,
            -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

// Lifts the band round 2.5 kHz by GAIN dB, an octave and a half wide.
void lift(Samples& s, double gainDb) {
    if (gainDb != 0) peaking(2500, gainDb, 1.5).run(s);
}

double rms(const Samples& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// A voice made at a low rate stops at TOP Hz, where a consonant's hiss goes on: the octave under
// it, rectified, gives the air above it, laid 6 dB under that octave.
void brighten(Samples& s, double top) {
    Samples band = s;
    for (int i = 0; i < 2; ++i) highPass(top / 2).run(band);
    Samples air(band.size());
    std::transform(band.begin(), band.end(), air.begin(), [](float v) { return std::fabs(v); });
    for (int i = 0; i < 3; ++i) highPass(top).run(air);
    const double heard = rms(air);
    if (heard <= 0) return;
    const auto gain = static_cast<float>(0.5 * rms(band) / heard);
    for (size_t i = 0; i < s.size(); ++i) s[i] += gain * air[i];
}

// The synthesiser may leave a low hum after the last word and then stop dead: the line ends 40 ms
// after its last sound above -40 dBFS, faded out, with 100 ms of silence after it.
void endCleanly(Samples& s) {
    const size_t window = kRate / 100;
    size_t last = 0;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
        if (sum / static_cast<double>(window) > 1e-4) last = at + window;
    }
    const size_t fade = 4 * window, end = std::min(s.size(), last + fade);
    for (size_t i = last; i < end; ++i) s[i] *= static_cast<float>(end - i) / static_cast<float>(fade);
    s.resize(end);
    s.resize(end + 10 * window, 0.0f);
}

// The statistical voice takes its pace as an engine setting.
std::string setup(const Voice& v, double pace) {
    char setting[96];
    std::snprintf(setting, sizeof setting,
                  "(set! hts_engine_params (append hts_engine_params '((\"-r\" %.3f))))", pace);
    return std::string("(begin (voice_") + v.festival + ") " + setting + ")";
}

LISP eval(const std::string& scheme) { return leval(read_from_string(scheme.c_str()), NIL); }

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') q += '\\';
        q += c == '\n' ? ' ' : c;
    }
    return q + "\"";
}

std::vector<std::string> spaceParted(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Band-limited resampling: each output sample is a windowed sinc over the input round it, cut off
// below the lower of the two rates; a quaver moves the reading point ahead and back a little.
Samples resample(const Samples& in, double from, double to, double quaver) {
    constexpr int kTaps = 16;
    constexpr double kQuaverHz = 5.5;
    const double step = from / to, cutoff = 0.95 * std::min(1.0, to / from / std::pow(2.0, quaver / 12));
    Samples out(static_cast<size_t>(static_cast<double>(in.size()) / step));
    double drift = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double at = static_cast<double>(n) * step + drift;
        if (quaver != 0)
            drift +=
                step *
                (std::pow(2.0, quaver / 12 * std::sin(2 * M_PI * kQuaverHz * static_cast<double>(n) / to)) -
                 1);
        const auto centre = static_cast<long>(at);
        const double reach = kTaps / cutoff;
        double sum = 0;
        for (long i = centre - static_cast<long>(reach); i <= centre + static_cast<long>(reach); ++i) {
            if (i < 0 || i >= static_cast<long>(in.size())) continue;
            const double x = (static_cast<double>(i) - at) * cutoff;
            const double sinc = std::fabs(x) < 1e-9 ? 1 : std::sin(M_PI * x) / (M_PI * x);
            const double w = 0.42 + 0.5 * std::cos(M_PI * x / kTaps) + 0.08 * std::cos(2 * M_PI * x / kTaps);
            if (std::fabs(x) <= kTaps) sum += in[static_cast<size_t>(i)] * sinc * w * cutoff;
        }
        out[n] = static_cast<float>(sum);
    }
    return out;
}

// The first and last of a token's words that are heard (punctuation has no time of its own).
bool tokenTime(EST_Item* token, WordTime* time) {
    bool any = false;
    for (EST_Item* d = daughter1(token); d; d = inext(d)) {
        EST_Item* word = d->as_relation("Word");
        if (!word) continue;
        if (!any) time->start = ffeature(word, "word_start").Float();
        time->end = ffeature(word, "word_end").Float();
        any = true;
    }
    return any;
}

// The narration is read a phrase at a time, so that each comma and sentence end gets a breath of
// its own length, and an exclamation is said a little higher than a statement.
struct Phrase {
    std::string text;
    size_t words = 0;
    double pauseAfter = 0;  // seconds of silence after it
    double tune = 1;        // played this much quicker and higher
    double lively = 1;      // its tune moves this much farther about its middle
};

constexpr double kLeadSilence = 0.15, kSentencePause = 0.6, kCommaPause = 0.3, kEndSilence = 0.15;
constexpr double kExclaimed = 1.09;  // about a semitone and a half
constexpr double kExclaimedTune = 1.7;
constexpr double kWordsAMinute = 130;

std::vector<Phrase> phrasesOf(const std::string& text) {
    std::vector<Phrase> out;
    Phrase p;
    for (const std::string& w : spaceParted(text)) {
        p.text += (p.text.empty() ? "" : " ") + w;
        ++p.words;
        const char last = w.back();
        if (last != ',' && last != '.' && last != '!' && last != '?') continue;
        p.pauseAfter = last == ',' ? kCommaPause : kSentencePause;
        p.tune = last == '!' || last == '?' ? kExclaimed : 1;
        p.lively = last == '!' || last == '?' ? kExclaimedTune : 1;
        out.push_back(p);
        p = {};
    }
    if (!p.text.empty()) out.push_back(p);
    if (!out.empty()) out.back().pauseAfter = kEndSilence;
    return out;
}

struct Said {
    Samples samples;
    std::vector<WordTime> words;  // from the first sample
};

// From the first to the last 5 ms above -50 dBFS.
std::pair<size_t, size_t> soundingSpan(const Samples& s) {
    const size_t window = kRate / 200;
    size_t first = s.size(), last = 0;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
        if (sum / static_cast<double>(window) < 1e-5) continue;
        first = std::min(first, at);
        last = at + window;
    }
    return {first, last};
}

// One utterance in the voice set up, cut to its sound, played TAPE times quicker and higher, its tune
// LIVELY times as wide.
bool say(const std::string& text, double tape, double lively, Said* out, std::string* error) {
    eval("(set! kuprevi_utt (SynthText " + quoted(text) + "))");
    LISP waveLisp = eval("(utt.wave kuprevi_utt)");
    EST_Utterance* utt = utterance(eval("kuprevi_utt"));
    EST_Wave* spoken = waveLisp ? wave(waveLisp) : nullptr;
    if (!utt || !spoken || spoken->num_samples() == 0) {
        *error = "Festival spoke nothing";
        return false;
    }
    std::vector<WordTime> words;
    for (EST_Item* t = utt->relation("Token")->head(); t; t = inext(t)) {
        WordTime time;
        if (!tokenTime(t, &time)) {
            *error = "Festival heard no word in \"" + std::string(t->name().str()) + "\"";
            return false;
        }
        words.push_back({time.start / tape, time.end / tape});
    }
    Samples made(static_cast<size_t>(spoken->num_samples()));
    for (size_t i = 0; i < made.size(); ++i)
        made[i] = static_cast<float>(spoken->a_no_check(static_cast<int>(i))) / 32768.0f;
    // Played at kRate, samples made at kRate / tape sound tape times higher and quicker.
    Samples s = resample(made, spoken->sample_rate() * tape, kRate, 0);
    livenTune(s, lively);
    size_t from = 0, to = s.size();
    if (!words.empty()) {
        auto [first, last] = soundingSpan(s);
        const auto at = [](double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); };
        from = at(std::min(static_cast<double>(first) / kRate, words.front().start) - 0.015);
        to = std::min(s.size(), at(std::max(static_cast<double>(last) / kRate, words.back().end) + 0.04));
        from = std::min(from, to);
        const size_t fade = std::min((to - from) / 2, static_cast<size_t>(kRate / 200));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            s[from + i] *= g;
            s[to - 1 - i] *= g;
        }
    }
    out->samples.assign(s.begin() + static_cast<std::ptrdiff_t>(from),
                        s.begin() + static_cast<std::ptrdiff_t>(to));
    const double shift = static_cast<double>(from) / kRate;
    out->words.clear();
    for (const WordTime& w : words) out->words.push_back({w.start - shift, w.end - shift});
    return true;
}

// The phrases one after another with their pauses between them.
bool sayAll(const std::vector<Phrase>& phrases, const Voice& voice, double pace, Speech* out,
            std::string* error) {
    if (!festival_eval_command(setup(voice, pace).c_str())) {
        *error =
            std::string("Festival could not set up the voice for ") + voice.name + ": " + setup(voice, pace);
        return false;
    }
    *out = {};
    out->samples.assign(static_cast<size_t>(kLeadSilence * kRate), 0.0f);
    for (const Phrase& p : phrases) {
        Said said;
        if (!say(p.text, voice.tape * p.tune, p.lively, &said, error)) return false;
        if (said.words.size() != p.words) {
            *error = "Festival read " + std::to_string(said.words.size()) + " words where \"" + p.text +
                     "\" has " + std::to_string(p.words);
            return false;
        }
        const double at = static_cast<double>(out->samples.size()) / kRate;
        for (const WordTime& w : said.words) out->words.push_back({w.start + at, w.end + at});
        out->samples.insert(out->samples.end(), said.samples.begin(), said.samples.end());
        out->samples.resize(out->samples.size() + static_cast<size_t>(p.pauseAfter * kRate), 0.0f);
    }
    return true;
}

double wordsAMinute(const Speech& s) {
    return s.words.empty()
               ? 0
               : static_cast<double>(s.words.size()) * 60 / (s.words.back().end - s.words.front().start);
}

// Reads in this process; Festival starts once per process and keeps what it was set to. The
// narration is read again at a corrected pace until it comes to about kWordsAMinute.
Speech readHere(const std::string& text, std::string* error) {
    festival_initialize(1, 10000000);
    const std::vector<Phrase> phrases = phrasesOf(text);
    Speech out;
    double pace = kNarrator.pace;
    for (int pass = 0; pass < 4; ++pass) {
        if (!sayAll(phrases, kNarrator, pace, &out, error)) return {};
        const double wpm = wordsAMinute(out);
        if (std::fabs(wpm - kWordsAMinute) < 4) break;
        // The pauses stay as they are, so the speech itself must move further than the whole.
        pace *= std::pow(kWordsAMinute / wpm, 1.3);
    }
    lift(out.samples, kNarrator.presence);
    return out;
}

const Figure* findFigure(const std::string& name) {
    for (const Figure& f : kFigures)
        if (name == f.name) return &f;
    return nullptr;
}

// Starts PROGRAM with ARGS and its end of a pipe as the last argument, lets READ take what it
// writes, and waits for it.
bool runChild(const std::string& program, std::vector<std::string> args, const std::function<bool(int)>& read,
              std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe for the speech synthesiser";
        return false;
    }
    // Everything the child needs is made before the fork: between fork and exec nothing allocates.
    args.insert(args.begin(), program);
    args.push_back(std::to_string(fds[1]));
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        *error = "the speech synthesiser could not be started";
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    const bool ok = read(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the speech synthesiser (" + program + ") stopped before it had spoken";
        return false;
    }
    return true;
}

std::string self() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

}  // namespace

int speakChild(const std::string& voiceName, const std::string& text, int fd) {
    std::string error = voiceName == kNarrator.name ? "" : "unknown voice " + voiceName;
    Speech spoken = error.empty() ? readHere(text, &error) : Speech{};
    std::vector<char> why(error.begin(), error.end());
    const bool ok = writeVector(fd, spoken.samples) && writeVector(fd, spoken.words) && writeVector(fd, why);
    close(fd);
    return ok ? 0 : 1;
}

// Each line is spoken by a child process of its own, so a line sounds the same whatever was spoken
// before it in the same run. The reader's child is this program started afresh (artgen --speak), not
// a bare fork: a thread of the font library may hold a lock at the fork that the copy would wait on.
// The figures' child is artgen_voice, beside it.
bool speak(const std::string& text, const std::string& voiceName, Speech* out, std::string* error) {
    const Figure* figure = findFigure(voiceName);
    if (!figure && voiceName != kNarrator.name) {
        *error = "unknown voice \"" + voiceName + "\" (expected narrator, grandpa, grandma or girl)";
        return false;
    }
    const std::string program = self();
    if (program.empty()) {
        *error = "the speech synthesiser could not be started (no /proc/self/exe)";
        return false;
    }
    std::vector<char> why;
    *out = {};
    if (!figure) {
        const auto take = [&](int fd) {
            return readVector(fd, &out->samples) && readVector(fd, &out->words) && readVector(fd, &why);
        };
        if (!runChild(program, {"--speak", voiceName, text}, take, error)) return false;
    } else {
        Samples made;
        std::vector<double> rate;
        const auto take = [&](int fd) {
            return readVector(fd, &made) && readVector(fd, &rate) && readVector(fd, &why);
        };
        const auto number = [](double v) { return std::to_string(v); };
        if (!runChild(program.substr(0, program.rfind('/') + 1) + "artgen_voice",
                      {figure->flite, number(figure->f0Mean), number(figure->f0Spread),
                       number(figure->stretch), text},
                      take, error))
            return false;
        // Played at kRate, samples made at rate / tape sound tape times higher and quicker.
        if (why.empty() && rate.size() == 1) {
            out->samples = resample(made, rate[0] * figure->tape, kRate, figure->quaver);
            brighten(out->samples, 0.95 * rate[0] / 2 * figure->tape);
        }
    }
    if (!why.empty()) {
        *error = std::string(why.begin(), why.end());
        return false;
    }
    setLoudness(out->samples, kSpeechRms, kSpeechPeak);
    // The narration's end is the card's, which the read-along times; the figures' lines end clean.
    if (figure) {
        endCleanly(out->samples);
        setLoudness(out->samples, kSpeechRms, kSpeechPeak);
    }
    return true;
}

}  // namespace art
