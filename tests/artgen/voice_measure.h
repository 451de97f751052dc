#pragma once
// How a recording sounds, by numbers: its pitch from a plain autocorrelation tracker, and its timbre
// as the mean of its mel-cepstrum, so that two voices can be told apart the way an ear does.

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace voice {

constexpr int kRate = 32000;                 // the generator's
constexpr int kPitchRate = 8000, kHop = 80;  // the tracker's rate, and its step (10 ms)

// Windowed-sinc low-pass at 1 kHz, then every fourth sample: the tracker needs only the voice's
// fundamental and its first harmonics.
inline std::vector<double> decimated(const std::vector<float>& s) {
    constexpr int kTaps = 129, kStep = kRate / kPitchRate;
    std::vector<double> h(kTaps);
    for (int i = 0; i < kTaps; ++i) {
        const double x = i - (kTaps - 1) / 2.0, fc = 1000.0 / kRate;
        const double sinc = x == 0 ? 2 * fc : std::sin(2 * M_PI * fc * x) / (M_PI * x);
        h[i] = sinc * (0.42 - 0.5 * std::cos(2 * M_PI * i / (kTaps - 1)) +
                       0.08 * std::cos(4 * M_PI * i / (kTaps - 1)));
    }
    std::vector<double> out;
    for (size_t n = 0; n + kTaps <= s.size(); n += kStep) {
        double sum = 0;
        for (int i = 0; i < kTaps; ++i) sum += h[i] * s[n + i];
        out.push_back(sum);
    }
    return out;
}

// The pitch every 10 ms in Hz, 0 where the frame is unvoiced or quiet: the normalised
// autocorrelation's shortest lag within 10% of its best between 60 and 500 Hz, voiced above 0.6.
inline std::vector<double> pitchTrack(const std::vector<float>& samples) {
    const std::vector<double> x = decimated(samples);
    constexpr int kWindow = 320, kMinLag = kPitchRate / 500, kMaxLag = kPitchRate / 60;
    double loudest = 0;
    std::vector<double> energy;
    for (size_t at = 0; at + kWindow + kMaxLag <= x.size(); at += kHop) {
        double e = 0;
        for (int i = 0; i < kWindow; ++i) e += x[at + i] * x[at + i];
        energy.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> f0(energy.size(), 0);
    std::vector<double> r(kMaxLag + 2, 0);
    for (size_t f = 0; f < energy.size(); ++f) {
        if (energy[f] < loudest * 1e-3) continue;  // 30 dB under the loudest frame
        const size_t at = f * kHop;
        double best = 0;
        for (int lag = kMinLag - 1; lag <= kMaxLag + 1; ++lag) {
            double xy = 0, yy = 0;
            for (int i = 0; i < kWindow; ++i)
                xy += x[at + i] * x[at + i + lag], yy += x[at + i + lag] * x[at + i + lag];
            r[lag] = yy > 0 ? xy / std::sqrt(energy[f] * yy) : 0;
            if (lag >= kMinLag && lag <= kMaxLag) best = std::max(best, r[lag]);
        }
        if (best < 0.6) continue;
        for (int lag = kMinLag; lag <= kMaxLag; ++lag) {
            if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1], d = a - 2 * b + c;
            const double peak = lag + (d < 0 ? 0.5 * (a - c) / d : 0);
            f0[f] = kPitchRate / peak;
            break;
        }
    }
    return f0;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// The voiced frames' pitches between FROM and TO seconds.
inline std::vector<double> voiced(const std::vector<double>& track, double from = 0, double to = 1e9) {
    std::vector<double> out;
    for (size_t f = 0; f < track.size(); ++f) {
        const double t = static_cast<double>(f * kHop) / kPitchRate;
        if (track[f] > 0 && t >= from && t < to) out.push_back(track[f]);
    }
    return out;
}

inline double semitones(double a, double b) { return 12 * std::log2(a / b); }

// How far the tune moves, in semitones: from its 10th to its 90th percentile, so that a stray
// octave error does not count.
inline double span(const std::vector<double>& pitches) {
    if (pitches.size() < 5) return 0;
    return semitones(quantile(pitches, 0.9), quantile(pitches, 0.1));
}

inline void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v, a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The power between LO and HI Hz over the whole recording, in dB: what a band of it holds.
inline double bandDb(const std::vector<float>& s, double lo, double hi) {
    constexpr size_t kN = 1024;
    double sum = 1e-20;
    for (size_t at = 0; at + kN <= s.size(); at += kN / 2) {
        std::vector<std::complex<double>> a(kN);
        for (size_t i = 0; i < kN; ++i)
            a[i] = s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kN));
        fft(a);
        for (size_t k = 0; k < kN / 2; ++k) {
            const double hz = static_cast<double>(k) * kRate / kN;
            if (hz >= lo && hz < hi) sum += std::norm(a[k]);
        }
    }
    return 10 * std::log10(sum);
}

// The timbre: the mean over the sounding 25 ms frames of the mel-cepstrum (coefficients 1 to 12 of
// 26 bands from 100 Hz to 7.5 kHz, the band every voice of the book fills), and the median centroid.
struct Timbre {
    std::vector<double> cepstrum;
    double centroidHz = 0;
};

inline Timbre timbre(const std::vector<float>& s) {
    constexpr int kN = 1024, kFrame = 800, kStep = 320, kBands = 26, kCoefs = 12;
    const auto mel = [](double hz) { return 2595 * std::log10(1 + hz / 700); };
    const double lo = mel(100), hi = mel(7500);
    std::vector<double> edges(kBands + 2);
    for (int b = 0; b < kBands + 2; ++b) {
        const double m = lo + (hi - lo) * b / (kBands + 1);
        edges[b] = 700 * (std::pow(10, m / 2595) - 1) * kN / kRate;
    }
    double loudest = 0;
    for (size_t at = 0; at + kFrame <= s.size(); at += kStep) {
        double e = 0;
        for (int i = 0; i < kFrame; ++i) e += static_cast<double>(s[at + i]) * s[at + i];
        loudest = std::max(loudest, e);
    }
    Timbre t{std::vector<double>(kCoefs, 0), 0};
    std::vector<double> centroids;
    int frames = 0;
    for (size_t at = 0; at + kFrame <= s.size(); at += kStep) {
        std::vector<std::complex<double>> a(kN, 0);
        double e = 0;
        for (int i = 0; i < kFrame; ++i) {
            e += static_cast<double>(s[at + i]) * s[at + i];
            a[i] = s[at + i] * (0.54 - 0.46 * std::cos(2 * M_PI * i / (kFrame - 1)));
        }
        if (e < loudest * 1e-3) continue;
        fft(a);
        std::vector<double> power(kN / 2);
        double weighted = 0, total = 0;
        for (int k = 0; k < kN / 2; ++k) {
            power[k] = std::norm(a[k]);
            const double hz = static_cast<double>(k) * kRate / kN;
            if (hz >= 100 && hz <= 7500) weighted += hz * power[k], total += power[k];
        }
        centroids.push_back(total > 0 ? weighted / total : 0);
        std::vector<double> logBand(kBands);
        for (int b = 0; b < kBands; ++b) {
            double sum = 1e-10;
            for (int k = static_cast<int>(edges[b]); k <= static_cast<int>(edges[b + 2]) && k < kN / 2; ++k) {
                const double w = k < edges[b + 1] ? (k - edges[b]) / (edges[b + 1] - edges[b])
                                                  : (edges[b + 2] - k) / (edges[b + 2] - edges[b + 1]);
                if (w > 0) sum += w * power[k];
            }
            logBand[b] = std::log(sum);
        }
        for (int c = 0; c < kCoefs; ++c) {
            double sum = 0;
            for (int b = 0; b < kBands; ++b)
                sum += logBand[b] * std::cos(M_PI * (c + 1) * (b + 0.5) / kBands);
            t.cepstrum[c] += sum;
        }
        ++frames;
    }
    for (double& c : t.cepstrum) c /= std::max(1, frames);
    t.centroidHz = median(centroids);
    return t;
}

inline double distance(const Timbre& a, const Timbre& b) {
    double sum = 0;
    for (size_t c = 0; c < a.cepstrum.size(); ++c)
        sum += (a.cepstrum[c] - b.cepstrum[c]) * (a.cepstrum[c] - b.cepstrum[c]);
    return std::sqrt(sum);
}

}  // namespace voice
