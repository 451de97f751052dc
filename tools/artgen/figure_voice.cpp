// artgen_voice: speaks one figure's line with one of flite's voices and hands the samples back.
//   artgen_voice VOICE F0_MEAN F0_SPREAD STRETCH TEXT FD
// It is a program of its own because flite and Festival define C functions of the same names.
#include <flite/flite.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pipe_io.h"

extern "C" {
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace {

cst_voice* voiceNamed(const std::string& name) {
    if (name == "awb") return register_cmu_us_awb(nullptr);
    if (name == "rms") return register_cmu_us_rms(nullptr);
    if (name == "slt") return register_cmu_us_slt(nullptr);
    return nullptr;
}

// flite spells a word without a vowel letter by letter, so a hum ("Mmm,") is said as its sounds.
bool isHum(const std::string& word) {
    size_t letters = 0;
    for (char c : word) {
        if (std::isalpha(static_cast<unsigned char>(c)) && std::tolower(static_cast<unsigned char>(c)) != 'm')
            return false;
        letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    return letters >= 2;
}

// Appends the wave of an utterance at the voice's rate; false when it has none.
bool append(cst_utterance* utt, std::vector<float>* out, double* rate) {
    if (!utt) return false;
    const cst_wave* w = utt_wave(utt);
    const bool ok = w && w->num_samples > 0;
    if (ok) {
        *rate = w->sample_rate;
        for (int i = 0; i < w->num_samples; ++i) out->push_back(static_cast<float>(w->samples[i]) / 32768.0f);
    }
    delete_utterance(utt);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: artgen_voice VOICE F0_MEAN F0_SPREAD STRETCH TEXT FD\n");
        return 2;
    }
    const int fd = std::atoi(argv[6]);
    flite_init();
    cst_voice* voice = voiceNamed(argv[1]);
    std::string error = voice ? "" : std::string("flite has no voice ") + argv[1];
    std::vector<float> samples;
    double rate = 0;
    if (voice) {
        if (std::atof(argv[2]) > 0) feat_set_float(voice->features, "int_f0_target_mean", std::atof(argv[2]));
        if (std::atof(argv[3]) > 0)
            feat_set_float(voice->features, "int_f0_target_stddev", std::atof(argv[3]));
        feat_set_float(voice->features, "duration_stretch", std::atof(argv[4]));
        // The line in pieces: runs of words as text, each hum as its sounds.
        std::vector<std::string> pieces(1);
        std::istringstream in(argv[5]);
        for (std::string word; in >> word;) {
            if (isHum(word)) {
                pieces.push_back("");
                pieces.push_back("");
            } else {
                pieces.back() += (pieces.back().empty() ? "" : " ") + word;
            }
        }
        bool spoke = true;
        for (size_t i = 0; i < pieces.size() && spoke; ++i) {
            if (i % 2 == 1)
                spoke = append(flite_synth_phones("pau m m m pau", voice), &samples, &rate);
            else if (!pieces[i].empty())
                spoke = append(flite_synth_text(pieces[i].c_str(), voice), &samples, &rate);
        }
        if (!spoke || samples.empty() || rate <= 0)
            error = std::string("flite spoke nothing for \"") + argv[5] + "\"";
    }
    const std::vector<double> rates = {rate};
    const std::vector<char> why(error.begin(), error.end());
    const bool ok = art::writeVector(fd, samples) && art::writeVector(fd, rates) && art::writeVector(fd, why);
    close(fd);
    return ok ? 0 : 1;
}
