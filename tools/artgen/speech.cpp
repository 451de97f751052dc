#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "sound.h"

namespace art {

namespace {

struct Voice {
    const char* name;
    const char* espeak;
    int rate, pitch, range;
};

constexpr Voice kVoices[] = {
    {"narrator", "en+f3", 150, 48, 60},
    {"grandpa", "en+m3", 140, 22, 50},
    {"grandma", "en+f5", 145, 52, 70},
    {"girl", "en-us+f4", 165, 92, 80},
};

Samples* collecting = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && collecting) {
        for (int i = 0; i < count; ++i) collecting->push_back(static_cast<float>(wav[i]) / 32768.0f);
    }
    return 0;
}

// Resamples linearly; espeak speaks at its own rate.
Samples resample(const Samples& in, int from) {
    if (from == kRate || in.empty()) return in;
    size_t n = static_cast<size_t>(static_cast<double>(in.size()) * kRate / from);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) * from / kRate;
        size_t a = static_cast<size_t>(t);
        size_t b = std::min(a + 1, in.size() - 1);
        double f = t - static_cast<double>(a);
        out[i] = static_cast<float>(in[a] * (1 - f) + in[b] * f);
    }
    return out;
}

// Speaks in this process; espeak-ng starts once per process and remembers earlier lines.
Samples speakHere(const std::string& text, const Voice& voice, std::string* error) {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        *error = "the speech synthesiser (espeak-ng) could not start; its voice data is in espeak-ng-data";
        return {};
    }
    if (espeak_SetVoiceByName(voice.espeak) != EE_OK) {
        *error = std::string("espeak-ng has no voice ") + voice.espeak;
        return {};
    }
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    espeak_SetSynthCallback(collect);
    Samples spoken;
    collecting = &spoken;
    std::string plain = text;
    for (char& c : plain)
        if (c == '\n') c = ' ';
    espeak_Synth(plain.c_str(), plain.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    collecting = nullptr;
    if (spoken.empty()) *error = "espeak-ng spoke nothing";
    Samples out = resample(spoken, rate);
    for (float& s : out) s *= 1.4f;  // espeak speaks softly next to the effects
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

}  // namespace

// Each line is spoken by a child process of its own, so a line sounds the same whatever was
// spoken before it in the same run.
Samples speak(const std::string& text, const std::string& voiceName, std::string* error) {
    const Voice* voice = nullptr;
    for (const Voice& v : kVoices)
        if (voiceName == v.name) voice = &v;
    if (!voice) {
        *error = "unknown voice \"" + voiceName + "\" (expected narrator, grandpa, grandma or girl)";
        return {};
    }
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe for the speech synthesiser";
        return {};
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        *error = "the speech synthesiser could not be started";
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        std::string childError;
        Samples spoken = speakHere(text, *voice, &childError);
        uint64_t count = spoken.size(), length = childError.size();
        bool ok = writeAll(fds[1], &count, sizeof count) &&
                  writeAll(fds[1], spoken.data(), count * sizeof(float)) &&
                  writeAll(fds[1], &length, sizeof length) && writeAll(fds[1], childError.data(), length);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    Samples spoken;
    uint64_t count = 0, length = 0;
    bool ok = readAll(fds[0], &count, sizeof count);
    if (ok) {
        spoken.resize(count);
        ok = readAll(fds[0], spoken.data(), count * sizeof(float)) && readAll(fds[0], &length, sizeof length);
    }
    std::string childError(ok ? length : 0, '\0');
    ok = ok && readAll(fds[0], childError.data(), length);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the speech synthesiser stopped before it had spoken";
        return {};
    }
    if (!childError.empty()) *error = childError;
    return spoken;
}

}  // namespace art
