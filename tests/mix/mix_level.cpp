// Reads what the book's mixer wrote (SDL's disk audio driver: 16-bit samples, native order) and
// reports its length, its peak and its clipped samples; fails on a clipped sample, on a peak
// above -1 dBFS, or on a recording with no sound at all.
//   mix_level FILE [CHANNELS [RATE]]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: mix_level FILE [CHANNELS [RATE]]\n");
        return 2;
    }
    const int channels = argc > 2 ? std::atoi(argv[2]) : 2, rate = argc > 3 ? std::atoi(argv[3]) : 44100;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || channels <= 0 || rate <= 0) {
        std::fprintf(stderr, "mix_level: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t count = bytes.size() / sizeof(int16_t);
    std::vector<int16_t> samples(count);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count * sizeof(int16_t)),
              reinterpret_cast<char*>(samples.data()));
    int peak = 0;
    size_t clipped = 0;
    double sum = 0;
    for (int16_t s : samples) {
        const int level = std::abs(static_cast<int>(s));
        peak = std::max(peak, level);
        // The mixer holds a sum that is too loud at full scale.
        if (level >= 32767) ++clipped;
        sum += static_cast<double>(s) * s;
    }
    const double seconds = static_cast<double>(count) / channels / rate;
    const double peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -INFINITY;
    const double rmsDb = count > 0 && sum > 0
                             ? 10 * std::log10(sum / static_cast<double>(count)) - 20 * std::log10(32768.0)
                             : -INFINITY;
    std::printf("%s: %.1f s, peak %.1f dBFS, RMS %.1f dBFS, %zu clipped samples\n", argv[1], seconds, peakDb,
                rmsDb, clipped);
    if (peak == 0) {
        std::printf("FAIL: no sound was played\n");
        return 1;
    }
    if (clipped > 0 || peakDb > -1.0) {
        std::printf("FAIL: the mix must stay at or below -1 dBFS with no clipped sample\n");
        return 1;
    }
    return 0;
}
