#include <festival/festival.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "sound.h"

namespace art {

namespace {

// Festival would spell a hum out letter by letter.
constexpr char kWords[] = "(lex.add.entry '(\"mmm\" nil (((m m m) 1))))";

// A voice is one of Festival's at a pace (above 1 quicker), then played like tape: `tape` above 1
// raises its pitch and quickens it together, below 1 lowers and slows it.
struct Voice {
    const char* name;
    const char* festival;
    double pace, tape;
};

constexpr Voice kVoices[] = {
    {"narrator", "cmu_us_slt_arctic_hts", 0.87, 1.0},  // unhurried, for small listeners
    {"grandpa", "kal_diphone", 0.9, 0.9},              // a man's voice, lower and slower
    {"grandma", "cmu_us_slt_arctic_hts", 1.04, 0.9},   // the reader's, a little deeper and softer
    {"girl", "cmu_us_slt_arctic_hts", 0.95, 1.2},      // higher and quicker
};

// The statistical voice takes its pace as an engine setting, the diphone ones stretch durations.
std::string setup(const Voice& v) {
    char pace[96];
    if (std::string(v.festival).find("_hts") != std::string::npos) {
        std::snprintf(pace, sizeof pace,
                      "(set! hts_engine_params (append hts_engine_params '((\"-r\" %.3f))))", v.pace);
    } else {
        std::snprintf(pace, sizeof pace, "(Parameter.set 'Duration_Stretch %.3f)", 1 / v.pace);
    }
    return std::string("(begin (voice_") + v.festival + ") " + pace + " " + kWords + ")";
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

// Speaks in this process; Festival starts once per process and keeps what it was set to.
Speech speakHere(const std::string& text, const Voice& voice, std::string* error) {
    festival_initialize(1, 10000000);
    if (!festival_eval_command(setup(voice).c_str())) {
        *error = std::string("Festival could not set up the voice for ") + voice.name + ": " + setup(voice);
        return {};
    }
    eval("(set! kuprevi_utt (SynthText " + quoted(text) + "))");
    LISP waveLisp = eval("(utt.wave kuprevi_utt)");
    EST_Utterance* utt = utterance(eval("kuprevi_utt"));
    EST_Wave* spoken = waveLisp ? wave(waveLisp) : nullptr;
    if (!utt || !spoken || spoken->num_samples() == 0) {
        *error = "Festival spoke nothing";
        return {};
    }
    Speech out;
    const size_t expected = spaceParted(text).size();
    for (EST_Item* t = utt->relation("Token")->head(); t; t = inext(t)) {
        WordTime time;
        if (!tokenTime(t, &time)) {
            *error = "Festival heard no word in \"" + std::string(t->name().str()) + "\"";
            return {};
        }
        time.start /= voice.tape;
        time.end /= voice.tape;
        out.words.push_back(time);
    }
    if (out.words.size() != expected) {
        *error = "Festival read " + std::to_string(out.words.size()) + " words where the text has " +
                 std::to_string(expected);
        return {};
    }
    // Played at kRate, samples made at kRate / tape sound tape times higher and quicker.
    spoken->resample(static_cast<int>(std::lround(kRate / voice.tape)));
    out.samples.resize(static_cast<size_t>(spoken->num_samples()));
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<float>(spoken->a_no_check(static_cast<int>(i))) / 32768.0f;
    return out;
}

bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

template <class T>
bool writeVector(int fd, const std::vector<T>& v) {
    uint64_t count = v.size();
    return writeAll(fd, &count, sizeof count) && writeAll(fd, v.data(), count * sizeof(T));
}

template <class T>
bool readVector(int fd, std::vector<T>* v) {
    uint64_t count = 0;
    if (!readAll(fd, &count, sizeof count) || count > (uint64_t{1} << 32)) return false;
    v->resize(count);
    return readAll(fd, v->data(), count * sizeof(T));
}

const Voice* findVoice(const std::string& name) {
    for (const Voice& v : kVoices)
        if (name == v.name) return &v;
    return nullptr;
}

}  // namespace

int speakChild(const std::string& voiceName, const std::string& text, int fd) {
    const Voice* voice = findVoice(voiceName);
    std::string error = voice ? "" : "unknown voice " + voiceName;
    Speech spoken = voice ? speakHere(text, *voice, &error) : Speech{};
    std::vector<char> why(error.begin(), error.end());
    const bool ok = writeVector(fd, spoken.samples) && writeVector(fd, spoken.words) && writeVector(fd, why);
    close(fd);
    return ok ? 0 : 1;
}

// Each line is spoken by a child process of its own, so a line sounds the same whatever was
// spoken before it in the same run. The child is this program started afresh (artgen --speak), not a
// bare fork: a thread of the font library may hold a lock at the fork that the copy would wait on.
bool speak(const std::string& text, const std::string& voiceName, Speech* out, std::string* error) {
    const Voice* voice = findVoice(voiceName);
    if (!voice) {
        *error = "unknown voice \"" + voiceName + "\" (expected narrator, grandpa, grandma or girl)";
        return false;
    }
    char self[4096];
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    if (selfLength <= 0) {
        *error = "the speech synthesiser could not be started (no /proc/self/exe)";
        return false;
    }
    self[selfLength] = '\0';
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe for the speech synthesiser";
        return false;
    }
    // Everything the child needs is made before the fork: between fork and exec nothing allocates.
    const std::string fd = std::to_string(fds[1]);
    char speakFlag[] = "--speak";
    std::vector<char*> args = {self,
                               speakFlag,
                               const_cast<char*>(voiceName.c_str()),
                               const_cast<char*>(text.c_str()),
                               const_cast<char*>(fd.c_str()),
                               nullptr};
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
        execv(self, args.data());
        _exit(127);
    }
    close(fds[1]);
    std::vector<char> why;
    bool ok =
        readVector(fds[0], &out->samples) && readVector(fds[0], &out->words) && readVector(fds[0], &why);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the speech synthesiser (Festival) stopped before it had spoken";
        return false;
    }
    if (!why.empty()) {
        *error = std::string(why.begin(), why.end());
        return false;
    }
    setLoudness(out->samples, kSpeechRms, kSpeechPeak);
    return true;
}

}  // namespace art
