/*
 * Renders named sound effects and one music loop as float samples, from arithmetic and seeded
 * noise alone. A request enters at synthesise, which looks up the recipe's make in the makers
 * table, runs the maker found there, and hands its samples to setLoudness for a common level. The
 * makers share a small kit: a noise source, a resonant filter, a two-formant voice, an envelope
 * and a peak scaler. Oscillator phase, filter history and random state live in each maker's
 * locals, so nothing carries over from one call to the next and a recipe draws the same noise each
 * time.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "sound.h"

namespace art {

namespace {

constexpr double kTau = 6.283185307179586;

// Fixed-seed noise that is the same on every machine (no library distributions).
class Noise {
  public:
    explicit Noise(unsigned seed) : gen_(seed) {}
    // The generator yields 0 to 4294967295, so the quotient can be 0 but stays below 1. Each call
    // uses up one draw: adding or reordering calls in a maker changes all the noise that follows.
    double uniform() { return static_cast<double>(gen_()) / 4294967296.0; }
    double white() { return uniform() * 2 - 1; }

  private:
    std::mt19937 gen_;
};

// A resonant band-pass (biquad), for vowels, whooshes and crackles.
class BandPass {
  public:
    // Sets the coefficients for a centre frequency and a sharpness q, which must not be 0; a
    // higher q gives a narrower band and a longer ring. The history is left alone, so a caller may
    // retune before every sample and sweep the band without a break in the sound.
    void tune(double freq, double q) {
        double w = kTau * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0_ = alpha / a0, b2_ = -alpha / a0, a1_ = -2 * std::cos(w) / a0, a2_ = (1 - alpha) / a0;
    }
    // The numerator has no term for the previous input, as its coefficient is zero in this kind of
    // filter; x1_ is kept only to become x2_ one sample later.
    double run(double x) {
        double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rounds down to whole samples. Seconds must not be negative, since the result is unsigned.
size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Attack-hold-release envelope over a span of t in [0, 1].
double envelope(double t, double attack, double release) {
    // Zero outside the span is relied on: makers that repeat a sound let t run past 1 to get the
    // silence between repeats. An attack or release of 0 never reaches its division.
    if (t < 0 || t > 1) return 0;
    if (t < attack) return t / attack;
    if (t > 1 - release) return (1 - t) / release;
    return 1;
}

// A voice: a buzz at pitch f0 shaped by two formants, with a little breath.
struct Voicing {
    double phase = 0;
    BandPass f1, f2;
    double sample(double f0, double form1, double form2, double breath, Noise& noise) {
        // Phase counts cycles and is summed step by step, so a changing f0 bends the pitch without
        // a jump in the wave. Taking off the floor keeps it in [0, 1), and the buzz then falls
        // from 1 towards -1 in each cycle. Use one Voicing for the whole of a continuous sound, or
        // phase and filter history start afresh.
        phase += f0 / kRate;
        phase -= std::floor(phase);
        double buzz = 1 - 2 * phase;  // sawtooth
        double src = buzz + breath * noise.white();
        f1.tune(form1, 6);
        f2.tune(form2, 8);
        return 1.6 * f1.run(src) + 0.9 * f2.run(src);
    }
};

void normalise(Samples& s, double peak) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (most > 0)
        for (float& v : s) v = static_cast<float>(v * peak / most);
}

Samples click(const EffectRecipe& r) {
    Samples s(samplesFor(0.1));
    Noise noise(r.seed);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The decay reaches exp(-9), about 0.0001, by the end of the 0.1 s buffer, so the click
        // needs no separate fade.
        s[i] =
            static_cast<float>(std::exp(-t * 90) * (0.7 * std::sin(kTau * 1900 * t) + 0.3 * noise.white()));
    }
    normalise(s, 0.8);
    return s;
}

// A cat's call: the pitch rises and falls while the mouth opens ("mi-a-ow").
Samples meowLike(double seconds, double low, double high, double brightness, unsigned seed) {
    Samples s(samplesFor(seconds));
    Noise noise(seed);
    Voicing v;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(s.size());
        // The power of 0.7 moves the top of the pitch curve forward: t^0.7 is 0.5 at t of about
        // 0.37, while the mouth is widest at 0.5.
        double f0 = low + (high - low) * std::sin(M_PI * std::pow(t, 0.7));
        double open = std::sin(M_PI * t);
        // Here t is a fraction of the call and not seconds, so the vibrato makes six swings per
        // call whatever its length.
        double a = v.sample(f0 * (1 + 0.01 * std::sin(kTau * 6 * t)), 700 + 600 * open * brightness,
                            1800 + 900 * open, 0.15, noise);
        s[i] = static_cast<float>(a * envelope(t, 0.1, 0.3));
    }
    normalise(s, 0.85);
    return s;
}

Samples barkLike(int barks, double f0, double gap, unsigned seed) {
    double one = 0.16;
    // Each bark is followed by its gap, the last one too: two barks with a gap of 0.18 take 2 *
    // 0.34 = 0.68 s.
    Samples s(samplesFor(barks * (one + gap)));
    Noise noise(seed);
    for (int b = 0; b < barks; ++b) {
        // A new voice for each bark clears phase and filters, while the noise runs on, so the
        // breath differs from bark to bark.
        Voicing v;
        size_t start = samplesFor(b * (one + gap));
        size_t n = samplesFor(one);
        for (size_t i = 0; i < n && start + i < s.size(); ++i) {
            double t = static_cast<double>(i) / static_cast<double>(n);
            // The pitch drops through the bark from 1.2 to 0.7 of f0, for example from 396 to 231
            // Hz when f0 is 330.
            double pitch = f0 * (1.2 - 0.5 * t);
            double a = v.sample(pitch, 600 - 200 * t, 1500, 0.6, noise);
            s[start + i] += static_cast<float>(a * std::exp(-4 * t) * envelope(t, 0.04, 0.3));
        }
    }
    normalise(s, 0.9);
    return s;
}

Samples squeak(const EffectRecipe& r) {
    // Three chirps, each whole, and a breath of silence after the last.
    Samples s(samplesFor(0.46));
    double phase = 0;
    (void)r;
    // Chirps start every 0.16 s and last 0.12 s, so the third runs from 0.32 to 0.44 s, where the
    // loop stops. The rest of the buffer stays silent.
    for (size_t i = 0; i < samplesFor(0.44); ++i) {
        double t = static_cast<double>(i) / kRate;
        int k = static_cast<int>(t / 0.16);
        double u = (t - k * 0.16) / 0.12;
        // Past the end of a chirp u exceeds 1; the min holds the sine at its end value there, and
        // the envelope mutes the gap. Each chirp sits 150 Hz above the one before.
        double f = 2600 + 900 * std::sin(M_PI * std::min(u, 1.0)) + 150 * k;
        phase += f / kRate;
        s[i] = static_cast<float>(std::sin(kTau * phase) * envelope(u, 0.15, 0.4));
    }
    normalise(s, 0.6);
    return s;
}

// Karplus-Strong pluck, added into a loop buffer so that tails wrap round to the start.
void pluck(Samples& loop, double at, double freq, double gain, double decay, Noise& noise) {
    // The ring holds one period of the note, so its length sets the pitch. Two slots are the least
    // that let the averaging below mix different values.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq));
    std::vector<double> ring(period);
    for (double& v : ring) v = noise.white();
    size_t start = samplesFor(at), length = samplesFor(decay);
    for (size_t i = 0; i < length; ++i) {
        size_t k = i % period;
        double out = ring[k];
        // Averaging each slot with its neighbour dulls the high tones a little on every lap, and
        // 0.996 makes the whole die away, as a plucked string does.
        ring[k] = 0.996 * 0.5 * (ring[k] + ring[(k + 1) % period]);
        // The straight fade brings the note down to nothing by the end of its decay, however much
        // the ring still holds.
        double fade = 1 - static_cast<double>(i) / static_cast<double>(length);
        loop[(start + i) % loop.size()] += static_cast<float>(gain * out * fade);
    }
}

Samples music(const EffectRecipe& r) {
    // Eight seconds at 120 beats a minute: a skipping tune over a bass, looped for ever.
    const double beat = 0.5;
    Samples s(samplesFor(16 * beat));
    Noise noise(r.seed);
    // Semitones are counted from 261.63 Hz, and 12 of them double the frequency.
    auto note = [](int semis) { return 261.63 * std::pow(2.0, semis / 12.0); };
    const int tune[] = {0, 4, 7, 4, 5, 9, 7, 5, 4, 7, 12, 7, 5, 4, 2, 0,
                        4, 7, 9, 7, 5, 4, 2, 4, 0, 2, 4,  5, 7, 2, 0, -1};
    // Tune notes fall every 0.25 s, an octave above the written numbers. The last starts at 7.75 s
    // and rings for 0.45 s, so its final 0.2 s lands on the start of the loop.
    for (int i = 0; i < 32; ++i) pluck(s, i * beat / 2, note(tune[i] + 12), 0.35, 0.45, noise);
    const int bass[] = {0, 5, 7, 0, 0, 5, 7, 0};
    for (int i = 0; i < 8; ++i) {
        pluck(s, i * 2 * beat, note(bass[i] - 12), 0.45, 0.9, noise);
        // The off beat plays -5 where the beat before played -12, seven semitones higher: a fifth
        // above the bass note.
        pluck(s, (i * 2 + 1) * beat, note(bass[i] - 5), 0.3, 0.6, noise);
    }
    normalise(s, 0.7);
    return s;
}

Samples giggle(const EffectRecipe& r) {
    Samples s(samplesFor(2.0));
    Noise noise(r.seed);
    Voicing v;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // One laugh every 0.17 s, voiced for the first 0.11 s. Each slides down 40 Hz and starts 9
        // Hz below the last: 370 to 330 Hz, then 361 to 321 Hz.
        int k = static_cast<int>(t / 0.17);
        double u = (t - k * 0.17) / 0.11;
        double f0 = 330 - 9 * k + 40 * (1 - u);
        double a = v.sample(f0, 800 - 5 * k, 1300, 1.2, noise);
        // The last factor fades the final 0.1 s from 1 to 0, so a laugh cut off by the end of the
        // buffer does not stop abruptly.
        s[i] = static_cast<float>(a * envelope(u, 0.2, 0.5) * (t < 1.9 ? 1 : (2.0 - t) * 10));
    }
    normalise(s, 0.8);
    return s;
}

Samples whoosh(const EffectRecipe& r) {
    Samples s(samplesFor(0.7));
    Noise noise(r.seed);
    BandPass bp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(s.size());
        // The band sweeps from 300 Hz up to 2800 Hz at the middle and back, with the volume rising
        // and falling alongside.
        bp.tune(300 + 2500 * std::sin(M_PI * t), 2.5);
        s[i] = static_cast<float>(bp.run(noise.white()) * std::sin(M_PI * t));
    }
    normalise(s, 0.7);
    return s;
}

Samples rooster(const EffectRecipe& r) {
    // Four syllables, the last one long: "cock-a-doodle-doo".
    struct Syllable {
        double start, length, f0, end;
    };
    const Syllable calls[] = {
        {0, 0.18, 560, 600}, {0.22, 0.12, 620, 640}, {0.38, 0.2, 680, 700}, {0.62, 0.95, 760, 520}};
    Samples s(samplesFor(1.65));
    Noise noise(r.seed);
    // One voice serves all four syllables, so phase and filter history carry on from one to the
    // next. Their time spans do not overlap.
    Voicing v;
    for (const Syllable& c : calls) {
        size_t a = samplesFor(c.start), n = samplesFor(c.length);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            double t = static_cast<double>(i) / static_cast<double>(n);
            // Squaring t holds the pitch near its start and makes most of the glide late: halfway
            // through the last syllable it has gone from 760 to 700 Hz, on its way to 520.
            double f0 = c.f0 + (c.end - c.f0) * t * t;
            double x = v.sample(f0 * (1 + 0.02 * std::sin(kTau * 30 * t)), 900 + 300 * std::sin(M_PI * t),
                                2200, 0.3, noise);
            s[a + i] += static_cast<float>(x * envelope(t, 0.08, 0.25));
        }
    }
    normalise(s, 0.8);
    return s;
}

Samples grunt(const EffectRecipe& r) {
    Samples s(samplesFor(0.55));
    Noise noise(r.seed);
    Voicing v;
    // The recipe's pitch scales the voice and also shifts both formants, so a high grunt sounds
    // like a smaller creature and not just a higher note.
    double f0 = 115 * r.pitch;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(s.size());
        double wobble = 1 + 0.04 * noise.white();
        double x =
            v.sample(f0 * (1 + 0.15 * t) * wobble, 450 + 80 * r.pitch, 1100 + 200 * r.pitch, 0.9, noise);
        s[i] = static_cast<float>(x * envelope(t, 0.35, 0.15));
    }
    normalise(s, 0.75);
    return s;
}

Samples heave(const EffectRecipe& r) {
    Samples s(samplesFor(0.8));
    const double pitches[] = {0.75, 1.1, 1.9, 2.3, 3.0};
    for (double p : pitches) {
        // Each voice gets its own seed, so that their wobble and breath differ: 0.75 adds 7 and
        // 3.0 adds 30. The recipe's own pitch plays no part here.
        EffectRecipe one{"grunt", p, r.seed + static_cast<unsigned>(p * 10)};
        Samples g = grunt(one);
        // Higher voices come in later, from 0.03 s for the lowest to 0.12 s for the highest, and
        // the last ends at 0.67 s, inside the buffer.
        size_t offset = samplesFor(0.04 * p);
        for (size_t i = 0; i < g.size() && offset + i < s.size(); ++i) s[offset + i] += g[i];
    }
    normalise(s, 0.85);
    return s;
}

Samples creak(const EffectRecipe& r) {
    Samples s(samplesFor(0.9));
    Noise noise(r.seed);
    BandPass wood;
    wood.tune(420, 12);
    double next = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = 0.05 * noise.white();
        if (t >= next) {  // the grain of a root straining in the soil: ticks that come faster
            x += 1.5;
            // The wait between ticks shrinks from 0.03 s at the start to 0.01 s at the end, plus
            // up to 0.005 s at random to keep it from sounding mechanical.
            next = t + 0.03 - 0.02 * t / 0.9 + 0.005 * noise.uniform();
        }
        s[i] = static_cast<float>(wood.run(x) * envelope(t / 0.9, 0.2, 0.25));
    }
    normalise(s, 0.7);
    return s;
}

Samples pop(const EffectRecipe& r) {
    Samples s(samplesFor(1.3));
    Noise noise(r.seed);
    double phase = 0;
    BandPass soil;
    soil.tune(900, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = 0;
        if (t < 0.12) {
            // The thump falls from 500 to 80 Hz in 0.12 s and fades to zero as it does. The slide
            // after it starts from zero volume and shares the phase, so the two join without a
            // step.
            phase += (500 - 3500 * t) / kRate;
            x += std::sin(kTau * phase) * (1 - t / 0.12);
        } else {  // a happy slide up as the root flies out
            double u = (t - 0.12) / 1.18;
            phase += (300 + 700 * u) / kRate;
            x += 0.5 * std::sin(kTau * phase) * envelope(u, 0.1, 0.4);
        }
        x += 0.5 * soil.run(noise.white()) * std::exp(-t * 5);
        s[i] = static_cast<float>(x);
    }
    normalise(s, 0.8);
    return s;
}

Samples crackle(const EffectRecipe& r) {
    Samples s(samplesFor(4.0));
    Noise noise(r.seed);
    BandPass roar, snap;
    roar.tune(180, 0.7);
    snap.tune(2500, 3);
    for (size_t i = 0; i < s.size(); ++i) {
        double x = 0.25 * roar.run(noise.white());
        // The chance is taken per sample, so the rate of snaps depends on kRate. A lone spike sets
        // the snap filter ringing, which is what is heard as a crackle.
        double pop = noise.uniform() < 0.0015 ? noise.white() * 4 : 0;
        x += snap.run(pop);
        s[i] = static_cast<float>(x);
    }
    size_t fade = samplesFor(0.05);  // ends meet without a click when looped
    for (size_t i = 0; i < fade; ++i) {
        double f = static_cast<double>(i) / static_cast<double>(fade);
        // The end is blended with the opening played backwards. At i = 0 the last sample becomes
        // equal to the first, and 0.05 s before the end the original sound is back in full.
        s[s.size() - 1 - i] = static_cast<float>(s[s.size() - 1 - i] * f + s[i] * (1 - f));
    }
    normalise(s, 0.6);
    return s;
}

Samples purr(const EffectRecipe& r) {
    Samples s(samplesFor(0.9));
    Noise noise(r.seed);
    BandPass body;
    body.tune(250, 1.2);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double rumble = 0.5 + 0.5 * std::sin(kTau * 26 * t);
        // Squaring the 26 Hz swell narrows its peaks, so the purr comes in separate pulses.
        s[i] = static_cast<float>(body.run(noise.white()) * rumble * rumble * envelope(t / 0.9, 0.1, 0.2));
    }
    Samples m = meowLike(0.6, 520, 760, 0.7, r.seed + 1);
    // The purr is scaled before mixing, to set its balance against the call, which meowLike has
    // already brought to a peak of 0.85.
    normalise(s, 0.5);
    // These lengths depend on each other: 0.9 s grows by half of the 0.6 s call to 1.2 s, just
    // where a call placed at 0.6 s ends. Change one and the others must follow.
    s.resize(s.size() + m.size() / 2, 0);
    for (size_t i = 0; i < m.size(); ++i) s[samplesFor(0.6) + i] += m[i];
    normalise(s, 0.85);
    return s;
}

using Maker = std::function<Samples(const EffectRecipe&)>;

const std::map<std::string, Maker>& makers() {
    // Built on the first call and kept from then on. knownEffect and synthesise both read this
    // table, so a new effect needs just one entry here.
    static const std::map<std::string, Maker> all = {
        {"click", click},
        {"meow", [](const EffectRecipe& r) { return meowLike(0.8, 480, 780, 1, r.seed); }},
        {"yowl", [](const EffectRecipe& r) { return meowLike(0.6, 600, 1000, 1.3, r.seed); }},
        {"bark", [](const EffectRecipe& r) { return barkLike(2, 330, 0.18, r.seed); }},
        {"woofwoof", [](const EffectRecipe& r) { return barkLike(3, 420, 0.1, r.seed); }},
        {"squeak", squeak},
        {"music", music},
        {"giggle", giggle},
        {"whoosh", whoosh},
        {"rooster", rooster},
        {"grunt", grunt},
        {"heave", heave},
        {"creak", creak},
        {"pop", pop},
        {"crackle", crackle},
        {"purr", purr},
    };
    return all;
}

}  // namespace

bool knownEffect(const std::string& make) { return makers().count(make) > 0; }

Samples synthesise(const EffectRecipe& recipe) {
    auto it = makers().find(recipe.make);
    // An unknown name gives an empty result and no error; knownEffect tells the two cases apart
    // beforehand.
    if (it == makers().end()) return {};
    Samples s = it->second(recipe);
    // This sets the final level, so the peaks the makers normalise to matter mainly for balance
    // inside a sound.
    setLoudness(s, recipe.make == "music" ? kMusicRms : kEffectRms, kEffectPeak);
    return s;
}

namespace {

void scaleTo(Samples& s, double rms) {
    const double now = loudness(s);
    // Silence has no level to scale from, and dividing by it would spoil the samples.
    if (now <= 0) return;
    for (float& v : s) v = static_cast<float>(v * rms / now);
}

// Turns down the few loudest moments, smoothly: the gain is the least any sample within 4 ms
// needs, averaged over 4 ms, so no sample is left above the ceiling and no step is heard.
void limitPeaks(Samples& s, double ceiling) {
    const size_t n = s.size(), r = samplesFor(0.002);
    std::vector<double> need(n), least(n);
    // The gain each sample needs by itself: with a ceiling of 0.8, a sample of 1.0 needs 0.8 and
    // one of 0.5 needs 1. The small floor avoids dividing by zero.
    for (size_t i = 0; i < n; ++i) need[i] = std::min(1.0, ceiling / std::max(1e-9, std::fabs(double{s[i]})));
    for (size_t i = 0; i < n; ++i) {
        double m = 1;
        // The test on i keeps the unsigned index from wrapping below zero at the start.
        for (size_t j = i > r ? i - r : 0; j <= std::min(n - 1, i + r); ++j) m = std::min(m, need[j]);
        least[i] = m;
    }
    std::vector<double> upTo(n + 1, 0);  // running sums of least
    for (size_t i = 0; i < n; ++i) upTo[i + 1] = upTo[i] + least[i];
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i > r ? i - r : 0, to = std::min(n, i + r + 1);
        // Each least value averaged here comes from a window that contains sample i, so none
        // exceeds what that sample needs, and neither does their mean. Near the ends the window is
        // shorter, hence the division by its true width.
        s[i] = static_cast<float>(s[i] * (upTo[to] - upTo[from]) / static_cast<double>(to - from));
    }
}

}  // namespace

// Root mean square from the first sounding sample to the last, so silence at either end does not
// lower the figure, though pauses inside do. For an empty or silent buffer first is not before
// last, and the result is 0.
double loudness(const Samples& s) {
    const auto sounding = [](float v) { return std::fabs(v) > 0.001f; };  // -60 dBFS
    auto first = std::find_if(s.begin(), s.end(), sounding);
    auto last = std::find_if(s.rbegin(), s.rend(), sounding).base();
    if (first >= last) return 0;
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += static_cast<double>(*it) * *it;
    return std::sqrt(sum / static_cast<double>(last - first));
}

void setLoudness(Samples& s, double rms, double ceiling) {
    scaleTo(s, rms);
    limitPeaks(s, ceiling);
    // Limiting takes some energy away, so the level is measured and set again.
    scaleTo(s, rms);
}

}  // namespace art
