#include "tune.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr size_t kHop = kRate / 200;                           // the pitch every 5 ms
constexpr size_t kWindow = kRate / 50;                         // over 20 ms
constexpr size_t kMinLag = kRate / 450, kMaxLag = kRate / 70;  // a reader's voice, 70 to 450 Hz

// The pitch in Hz every kHop samples, 0 where unvoiced: the normalised autocorrelation's shortest
// lag within 10% of its best.
std::vector<double> pitches(const Samples& s) {
    std::vector<double> energy;
    double loudest = 0;
    for (size_t at = 0; at + kWindow + kMaxLag <= s.size(); at += kHop) {
        double e = 0;
        for (size_t i = 0; i < kWindow; ++i) e += static_cast<double>(s[at + i]) * s[at + i];
        energy.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> f0(energy.size(), 0), r(kMaxLag + 1, 0);
    for (size_t f = 0; f < energy.size(); ++f) {
        if (energy[f] < loudest * 1e-4) continue;
        const size_t at = f * kHop;
        double best = 0;
        for (size_t lag = kMinLag; lag <= kMaxLag; ++lag) {
            double xy = 0, yy = 0;
            for (size_t i = 0; i < kWindow; ++i) {
                xy += static_cast<double>(s[at + i]) * s[at + i + lag];
                yy += static_cast<double>(s[at + i + lag]) * s[at + i + lag];
            }
            r[lag] = yy > 0 ? xy / std::sqrt(energy[f] * yy) : 0;
            best = std::max(best, r[lag]);
        }
        if (best < 0.7) continue;
        for (size_t lag = kMinLag; lag <= kMaxLag; ++lag)
            if (r[lag] >= 0.9 * best && (lag == kMaxLag || r[lag] >= r[lag + 1])) {
                f0[f] = static_cast<double>(kRate) / static_cast<double>(lag);
                break;
            }
    }
    // A lone frame an octave off is the tracker's slip, not the voice's.
    std::vector<double> smooth = f0;
    for (size_t f = 1; f + 1 < f0.size(); ++f) {
        double a = f0[f - 1], b = f0[f], c = f0[f + 1];
        if (a > 0 && b > 0 && c > 0) smooth[f] = std::max(std::min(a, b), std::min(std::max(a, b), c));
    }
    return smooth;
}

struct Mark {
    size_t at;      // where the period is centred
    size_t period;  // its length in samples
    double hz;      // 0 where unvoiced
};

// A mark on each period's peak where the voice is voiced, every 5 ms where it is not.
std::vector<Mark> marks(const Samples& s, const std::vector<double>& f0) {
    std::vector<Mark> out;
    const auto hzAt = [&](size_t at) {
        const size_t f = std::min(f0.size() - 1, at / kHop);
        return f0.empty() ? 0.0 : f0[f];
    };
    for (size_t at = 0; at < s.size();) {
        const double hz = hzAt(at);
        if (hz <= 0) {
            out.push_back({at, kHop, 0});
            at += kHop;
            continue;
        }
        const auto period = static_cast<size_t>(kRate / hz);
        // The peak within a quarter period of where the period should fall.
        const size_t from = at > period / 4 ? at - period / 4 : 0,
                     to = std::min(s.size(), at + period / 4 + 1);
        const size_t peak =
            static_cast<size_t>(std::max_element(s.begin() + static_cast<std::ptrdiff_t>(from),
                                                 s.begin() + static_cast<std::ptrdiff_t>(to)) -
                                s.begin());
        const size_t mark = out.empty() || out.back().hz == 0 || peak > out.back().at ? peak : at;
        out.push_back({mark, period, hz});
        at = mark + period;
    }
    return out;
}

}  // namespace

// Pitch-synchronous overlap-add: each period, windowed over twice its length, is laid again at the
// spacing of its new pitch, at the same time, so the words keep their times and their formants.
void livenTune(Samples& s, double expand) {
    const std::vector<double> f0 = pitches(s);
    std::vector<double> heard;
    for (double hz : f0)
        if (hz > 0) heard.push_back(hz);
    if (heard.size() < 10 || expand == 1) return;
    std::nth_element(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(heard.size() / 2),
                     heard.end());
    const double centre = heard[heard.size() / 2];
    const std::vector<Mark> in = marks(s, f0);
    std::vector<double> out(s.size(), 0), weight(s.size(), 0);
    size_t nearest = 0;
    for (double t = static_cast<double>(in.front().at); t < static_cast<double>(s.size());) {
        while (nearest + 1 < in.size() && std::fabs(static_cast<double>(in[nearest + 1].at) - t) <=
                                              std::fabs(static_cast<double>(in[nearest].at) - t))
            ++nearest;
        const Mark& m = in[nearest];
        const auto half = static_cast<long>(m.period);
        for (long k = -half; k <= half; ++k) {
            const long from = static_cast<long>(m.at) + k, to = static_cast<long>(t) + k;
            if (from < 0 || to < 0 || from >= static_cast<long>(s.size()) ||
                to >= static_cast<long>(s.size()))
                continue;
            const double w = 0.5 + 0.5 * std::cos(M_PI * static_cast<double>(k) / static_cast<double>(half));
            out[static_cast<size_t>(to)] += w * s[static_cast<size_t>(from)];
            weight[static_cast<size_t>(to)] += w;
        }
        const double hz = m.hz > 0 ? centre * std::pow(m.hz / centre, expand) : 0;
        t += hz > 0 ? kRate / hz : static_cast<double>(m.period);
    }
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(weight[i] > 0.25 ? out[i] / weight[i] : out[i] * 4);
}

}  // namespace art
