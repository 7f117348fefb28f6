#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <utility>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRate = kSynthRate;
constexpr double kDt = 1.0 / kRate; // multiplying by it keeps divisions out of the sample loops

int samplesFor(double seconds) {
    return int(std::lround(seconds * kRate));
}

// Per-sample factor of an exponential decay with time constant tau (seconds); tau <= 0 holds.
float decayFactor(double tau) {
    return tau > 0.0 ? float(std::exp(-1.0 / (tau * kRate))) : 1.0f;
}

// Steps an exponential decay, stopping at zero instead of sinking into denormal floats: those
// cost about a hundred cycles a multiply and doubled the build time of the hits.
void decay(float& level, float factor) {
    level = level > 1e-9f ? level * factor : 0.0f;
}

float onePoleCoefficient(double hz) {
    return float(1.0 - std::exp(-kTwoPi * hz / kRate));
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

constexpr int kSineSize = 4096;

// sin(2 pi cycles) from a table: std::sin per sample would cost most of a clip's build time, and
// the table's error (about 3e-7) is far below anything a 16-bit output can carry.
float sine(double cycles) {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[i] = float(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    // Truncation instead of std::floor, which is a library call on plain x86-64.
    const double x = cycles * kSineSize;
    const int64_t whole = int64_t(x) - (x < 0.0 ? 1 : 0);
    const float frac = float(x - double(whole));
    const int i = int(whole & (kSineSize - 1));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// A rational tanh: the same soft knee for saturation at a fraction of the cost.
float softClip(double x) {
    if (x >= 3.0) return 1.0f;
    if (x <= -3.0) return -1.0f;
    const double x2 = x * x;
    return float(x * (27.0 + x2) / (27.0 + 9.0 * x2));
}

// xorshift32: cheap, good enough for noise, and the same sequence on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() { // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(int32_t(state_)) * (1.0f / 2147483648.0f);
    }
    float unit() { return 0.5f * (next() + 1.0f); } // 0..1

private:
    uint32_t state_;
};

struct OnePole {
    float y = 0.0f;
    float lowpass(float x, float a) { return y += a * (x - y); }
    float highpass(float x, float a) { return x - lowpass(x, a); }
};

// RBJ biquad; the centre may move every few samples without resetting the state.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void setBandpass(double hz, double q) {
        const double w = kTwoPi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = float(alpha / a0);
        b1 = 0.0f;
        b2 = float(-alpha / a0);
        a1 = float(-2.0 * std::cos(w) / a0);
        a2 = float((1.0 - alpha) / a0);
    }
    float process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Linear ramps at both ends so no clip starts or stops with a step, then scales the peak.
ClipPtr finish(std::string name, std::vector<float> s, double peakDb, double fadeInSeconds,
               double fadeOutSeconds) {
    const int n = int(s.size());
    const int in = std::min(n, samplesFor(fadeInSeconds));
    for (int i = 0; i < in; ++i)
        s[i] *= float(i) / float(in);
    const int out = std::min(n, samplesFor(fadeOutSeconds));
    for (int i = 0; i < out; ++i)
        s[n - 1 - i] *= float(i) / float(out);
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f) {
        const float scale = float(std::pow(10.0, peakDb / 20.0)) / peak;
        for (float& v : s)
            v *= scale;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSynthRate;
    clip->samples = std::move(s);
    return clip;
}

// ---- hits -------------------------------------------------------------------------------------

struct HitDesign {
    const char* name;
    double length;
    double pitchStart, pitchEnd, pitchTau; // the thump falls from start to end Hz
    double thumpTau, thumpLevel, slap;     // slap: second harmonic, the "leather" in the thud
    double cutoffStart, cutoffEnd, cutoffTau;
    double noiseTau, noiseLevel;
    double drive;
    uint32_t seed;
};

// Light jab, heavy body blow, sharp slap, dull sack thump.
constexpr HitDesign kHits[] = {
    {"hit0", 0.20, 160, 62, 0.018, 0.034, 1.0, 0.25, 3200, 450, 0.025, 0.022, 2.4, 1.2, 0x1234567u},
    {"hit1", 0.28, 105, 44, 0.030, 0.052, 1.0, 0.15, 1800, 280, 0.040, 0.034, 2.0, 1.5, 0x2345671u},
    {"hit2", 0.16, 230, 90, 0.010, 0.024, 0.7, 0.40, 6000, 1000, 0.018, 0.016, 3.2, 1.1, 0x3456712u},
    {"hit3", 0.24, 130, 52, 0.024, 0.042, 1.0, 0.20, 2400, 350, 0.032, 0.028, 2.6, 1.3, 0x4567123u},
};

ClipPtr makeHit(const HitDesign& h) {
    const int n = samplesFor(h.length);
    std::vector<float> s(n);
    Noise noise(h.seed);
    OnePole lp1, lp2, hp;
    const float kPitch = decayFactor(h.pitchTau), kThump = decayFactor(h.thumpTau);
    const float kCut = decayFactor(h.cutoffTau), kNoise = decayFactor(h.noiseTau);
    const float kTick = decayFactor(0.0007);
    const float hpA = onePoleCoefficient(3000.0);
    float pitchEnv = 1.0f, thumpEnv = 1.0f, cutEnv = 1.0f, noiseEnv = 1.0f, tickEnv = 1.0f;
    float a = 0.0f;
    double phase = 0.0; // in cycles
    const double norm = 1.0 / softClip(h.drive);
    for (int i = 0; i < n; ++i) {
        const double f = h.pitchEnd + (h.pitchStart - h.pitchEnd) * pitchEnv;
        phase += f * kDt;
        const float thump = (sine(phase) + float(h.slap) * sine(2.0 * phase)) * thumpEnv;
        if ((i & 15) == 0) a = onePoleCoefficient(h.cutoffEnd + (h.cutoffStart - h.cutoffEnd) * cutEnv);
        const float white = noise.next();
        const float body = lp2.lowpass(lp1.lowpass(white, a), a) * noiseEnv;
        const float tick = hp.highpass(white, hpA) * tickEnv; // the first millisecond of contact
        const double x = h.thumpLevel * thump + h.noiseLevel * body + 0.5 * tick;
        s[i] = float(softClip(h.drive * x) * norm);
        decay(pitchEnv, kPitch);
        decay(thumpEnv, kThump);
        decay(cutEnv, kCut);
        decay(noiseEnv, kNoise);
        decay(tickEnv, kTick);
    }
    return finish(h.name, std::move(s), -1.0, 0.0005, 0.015);
}

} // namespace

std::vector<ClipPtr> makeHitClips() {
    std::vector<ClipPtr> clips;
    for (const HitDesign& h : kHits)
        clips.push_back(makeHit(h));
    return clips;
}

// ---- weapons and UI ---------------------------------------------------------------------------

ClipPtr makeShotClip() {
    const int n = samplesFor(0.45);
    std::vector<float> s(n);
    Noise noise(0x51u);
    OnePole crackHp, bodyLp1, bodyLp2, tailLp1, tailLp2;
    const float kCrack = decayFactor(0.004), kBody = decayFactor(0.05), kCut = decayFactor(0.03);
    const float kPitch = decayFactor(0.012), kThump = decayFactor(0.045), kTail = decayFactor(0.16);
    const float kTailRise = decayFactor(0.012);
    const float crackA = onePoleCoefficient(2500.0), tailA = onePoleCoefficient(700.0);
    float crackEnv = 1, bodyEnv = 1, cutEnv = 1, pitchEnv = 1, thumpEnv = 1, tailEnv = 1, tailRise = 1;
    float bodyA = 0.0f;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const float white = noise.next();
        const float crack = crackHp.highpass(white, crackA) * crackEnv;
        if ((i & 15) == 0) bodyA = onePoleCoefficient(300.0 + 4200.0 * cutEnv);
        const float body = bodyLp2.lowpass(bodyLp1.lowpass(white, bodyA), bodyA) * bodyEnv;
        phase += (55.0 + 150.0 * pitchEnv) * kDt;
        const float thump = sine(phase) * thumpEnv;
        // The room answers a few milliseconds late: the tail swells in, then dies slowly.
        const float tail =
            tailLp2.lowpass(tailLp1.lowpass(white, tailA), tailA) * tailEnv * (1.0f - tailRise);
        const double x = 1.1 * crack + 1.6 * body + 0.8 * thump + 0.9 * tail;
        s[i] = softClip(1.8 * x);
        decay(crackEnv, kCrack);
        decay(bodyEnv, kBody);
        decay(cutEnv, kCut);
        decay(pitchEnv, kPitch);
        decay(thumpEnv, kThump);
        decay(tailEnv, kTail);
        decay(tailRise, kTailRise);
    }
    return finish("shot", std::move(s), -1.0, 0.0003, 0.03);
}

ClipPtr makeFlameClip() {
    const double length = 0.9;
    const int n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(0xF1A3Eu);
    OnePole roar1, roar2, crackleHp;
    Biquad hiss;
    const float roarA = onePoleCoefficient(450.0), crackleA = onePoleCoefficient(1800.0);
    const float kCrackle = decayFactor(0.0015);
    const int attack = samplesFor(0.08), releaseAt = samplesFor(0.55);
    const float kRelease = decayFactor(0.11);
    float release = 1.0f, crackleEnv = 0.0f, crackleAmp = 0.0f;
    const float crackleChance = float(45.0 / kRate); // pops a second
    for (int i = 0; i < n; ++i) {
        const double t = double(i) * kDt;
        if ((i & 31) == 0) hiss.setBandpass(1100.0 + 500.0 * sine(0.5 * t / length), 0.7);
        const float white = noise.next();
        const float roar = roar2.lowpass(roar1.lowpass(white, roarA), roarA);
        const float air = hiss.process(white);
        if (noise.unit() < crackleChance) {
            crackleEnv = 1.0f;
            crackleAmp = 0.4f + 0.6f * noise.unit();
        }
        const float crackle = crackleHp.highpass(white, crackleA) * crackleEnv * crackleAmp;
        decay(crackleEnv, kCrackle);
        // Gas flow is never steady: a slow flutter on the whole body of the sound.
        const double flutter = 1.0 + 0.18 * sine(7.3 * t) + 0.12 * sine(11.1 * t + 0.16);
        double env = i < attack ? double(i) / attack : 1.0;
        env = env * env * (3.0 - 2.0 * env);
        if (i >= releaseAt) release *= kRelease;
        s[i] = float((3.2 * roar + 1.1 * air) * flutter * env * release + 0.5 * crackle * release);
    }
    return finish("flame", std::move(s), -3.0, 0.0, 0.04);
}

ClipPtr makeLaserClip() {
    const int n = samplesFor(0.32);
    std::vector<float> s(n);
    OnePole soften;
    const float softenA = onePoleCoefficient(6000.0);
    const float kSweep = decayFactor(0.07), kAmp = decayFactor(0.09);
    float sweep = 1.0f, amp = 1.0f;
    double phase = 0.0, phase2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) * kDt;
        const double f = (220.0 + 1700.0 * sweep) * (1.0 + 0.03 * sine(35.0 * t));
        phase += f * kDt;
        phase2 += f * 2.01 * kDt; // a slightly sour octave makes it buzz
        const double x = softClip(2.5 * sine(phase)) + 0.35 * sine(phase2);
        s[i] = soften.lowpass(float(x * amp), softenA);
        decay(sweep, kSweep);
        decay(amp, kAmp);
    }
    return finish("laser", std::move(s), -3.0, 0.002, 0.03);
}

ClipPtr makeCoinClip() {
    const int n = samplesFor(0.55);
    std::vector<float> s(n);
    struct Partial {
        double ratio, level, tauScale;
    };
    // A little bell: harmonics plus one inharmonic partial, the higher ones dying first.
    constexpr Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.30, 0.5}, {3.0, 0.12, 0.35}, {4.2, 0.08, 0.25}};
    auto ring = [&](double hz, int start, int gate, double tau) {
        for (const Partial& p : partials) {
            const float k = decayFactor(tau * p.tauScale), kOff = decayFactor(0.012);
            float env = float(p.level), off = 1.0f;
            const double inc = hz * p.ratio / kRate;
            const int attack = samplesFor(0.001); // a struck bell still needs a millisecond to speak
            for (int i = start; i < n; ++i) {
                const int local = i - start;
                if (local >= gate) off *= kOff;
                const float rise = local < attack ? float(local) / float(attack) : 1.0f;
                s[i] += sine(inc * local) * env * off * rise;
                if (env * off < 1e-5f) break;
                env *= k;
            }
        }
    };
    const int second = samplesFor(0.075);
    ring(987.77, 0, second, 0.2);   // B5, cut short by
    ring(1318.51, second, n, 0.16); // E6, which rings out
    return finish("coin", std::move(s), -3.0, 0.001, 0.02);
}

ClipPtr makeClickClip() {
    const int n = samplesFor(0.045);
    std::vector<float> s(n);
    Noise noise(0xC11Cu);
    OnePole hp;
    const float hpA = onePoleCoefficient(4000.0);
    const float kHigh = decayFactor(0.004), kLow = decayFactor(0.008), kTick = decayFactor(0.0015);
    float high = 1, low = 1, tick = 1;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) * kDt;
        s[i] = 0.6f * sine(2300.0 * t) * high + 0.5f * sine(1100.0 * t) * low +
               0.4f * hp.highpass(noise.next(), hpA) * tick;
        decay(high, kHigh);
        decay(low, kLow);
        decay(tick, kTick);
    }
    return finish("Click", std::move(s), -6.0, 0.0003, 0.008);
}

// ---- music ------------------------------------------------------------------------------------

namespace {

constexpr int kTableSize = 2048;

// One cycle of a waveform built from harmonic amplitudes, with a guard sample for interpolation.
struct Wavetable {
    std::array<float, kTableSize + 1> v{};
};

Wavetable makeWavetable(std::initializer_list<float> harmonics) {
    Wavetable w;
    int h = 1;
    for (float amp : harmonics) {
        for (int i = 0; i < kTableSize; ++i)
            w.v[i] += amp * sine(double((i * h) % kTableSize) / kTableSize);
        ++h;
    }
    float peak = 0.0f;
    for (int i = 0; i < kTableSize; ++i)
        peak = std::max(peak, std::fabs(w.v[i]));
    for (int i = 0; i < kTableSize; ++i)
        w.v[i] /= peak;
    w.v[kTableSize] = w.v[0];
    return w;
}

// A layer of a note: its waveform, level and how it decays (from 1 to sustain with time constant
// tau, in seconds; tau <= 0 holds the level).
struct Layer {
    const Wavetable* table = nullptr;
    float gain = 0.0f;
    double tau = 0.0, sustain = 0.0;

    double level(int i) const {
        if (tau <= 0.0) return gain;
        return gain * (sustain + (1.0 - sustain) * std::exp(-double(i) / (tau * kRate)));
    }
};

struct Note {
    double hz;
    int start;              // sample in the loop
    int gate;               // samples until the release begins
    double attack, release; // seconds; the release falls with this time constant
    Layer a, b;             // b is optional (gain 0): a pluck's bright and round layers share a pass
};

// Adds a note to a circular buffer: whatever rings past the end comes back in at the start. Only the
// samples in [lo, hi) are written, each exactly as a whole pass would write it, so that two threads can
// share a buffer by halves and sum every sample in the same order as one thread would.
void addNote(std::vector<float>& out, const Note& note, int lo, int hi) {
    const int n = int(out.size());
    const int attack = std::max(1, samplesFor(note.attack));
    // The release is an exponential that a linear fade brings to exactly zero after four time
    // constants, so a note ends without a step and without a long inaudible tail to compute.
    const int releaseLength = std::max(1, samplesFor(4.0 * note.release));
    const int total = note.gate + releaseLength;
    auto shape = [&](int i) {
        double env = i < attack ? double(i) / attack : 1.0;
        if (i > note.gate) {
            const double t = double(i - note.gate);
            env *= std::exp(-t / (note.release * kRate)) * std::max(0.0, 1.0 - t / releaseLength);
        }
        return env;
    };
    auto levels = [&](int i) {
        const int held = std::min(i, note.gate); // layers stop decaying into the release
        const double s = shape(i);
        return std::pair{s * note.a.level(held), s * note.b.level(held)};
    };
    // The envelope is smooth, so it is computed exactly every kBlock samples and ramped in between;
    // that keeps exp() and branches out of the per-sample loop, which is most of the music's cost.
    constexpr int kBlock = 128;
    constexpr double kInaudible = 2e-4; // about -74 dB: a pluck that has died stops here
    const uint32_t inc = uint32_t(std::lround(note.hz / kRate * 4294967296.0));
    const float* ta = note.a.table->v.data();
    const bool twoLayers = note.b.gain > 0.0f;
    const float* tb = twoLayers ? note.b.table->v.data() : ta;
    uint32_t phase = 0;
    int pos = note.start % n;
    auto [la, lb] = levels(0);
    for (int i = 0; i < total;) {
        const int len = std::min({kBlock, total - i, n - pos});
        const auto [na, nb] = levels(i + len);
        if (i > attack && la + lb < kInaudible && na + nb < kInaudible) break;
        const float ea = float(la), eb = float(lb);
        const float sa = float((na - la) / len), sb = float((nb - lb) / len);
        float* __restrict dst = out.data() + pos;
        const int first = std::clamp(lo - pos, 0, len), last = std::clamp(hi - pos, 0, len);
        // The phase wraps as a uint32_t, so k steps of inc land where k additions of it would.
        uint32_t p = phase + inc * uint32_t(first);
        // The ramp is recomputed from k rather than accumulated, so no sample waits on the last.
        if (twoLayers) {
            for (int k = first; k < last; ++k) {
                const uint32_t index = p >> 21; // 11 bits: 2048 entries
                const float frac = float(p & 0x1FFFFF) * (1.0f / 2097152.0f);
                const float wa = ta[index] + (ta[index + 1] - ta[index]) * frac;
                const float wb = tb[index] + (tb[index + 1] - tb[index]) * frac;
                dst[k] += (ea + sa * float(k)) * wa + (eb + sb * float(k)) * wb;
                p += inc;
            }
        } else {
            for (int k = first; k < last; ++k) {
                const uint32_t index = p >> 21;
                const float frac = float(p & 0x1FFFFF) * (1.0f / 2097152.0f);
                dst[k] += (ea + sa * float(k)) * (ta[index] + (ta[index + 1] - ta[index]) * frac);
                p += inc;
            }
        }
        phase += inc * uint32_t(len);
        la = na;
        lb = nb;
        i += len;
        pos += len;
        if (pos == n) pos = 0;
    }
}

// Adds the notes, in order, to a circular buffer: the second half of the buffer on another thread
// (this one, when none can start), the first half here.
void addNotes(std::vector<float>& out, const std::vector<Note>& notes) {
    const int n = int(out.size()), half = n / 2;
    auto render = [&](int lo, int hi) {
        for (const Note& note : notes)
            addNote(out, note, lo, hi);
    };
    auto upper = std::async(std::launch::async | std::launch::deferred, render, half, n);
    render(0, half);
    upper.get();
}

// One bar of drums, itself circular so it tiles without a seam.
std::vector<float> drumBar(int barSamples, int eighth) {
    std::vector<float> bar(barSamples);
    // Adds a sound that starts at `at`, wrapping its tail round to the start of the bar.
    auto put = [&](int at, int length, auto&& sample) {
        int p = at % barSamples;
        for (int i = 0; i < length; ++i) {
            bar[p] += sample(i);
            if (++p == barSamples) p = 0;
        }
    };
    // Kick on 1 and 3: a sine that drops in pitch.
    for (int at : {0, 4 * eighth}) {
        const float kPitch = decayFactor(0.03), kAmp = decayFactor(0.12);
        float pitch = 1, amp = 1;
        double phase = 0;
        put(at, samplesFor(0.45), [&](int i) {
            phase += (48.0 + 72.0 * pitch) * kDt;
            const float attack = i < 44 ? float(i) / 44.0f : 1.0f;
            const float v = 0.55f * sine(phase) * amp * attack;
            decay(pitch, kPitch);
            decay(amp, kAmp);
            return v;
        });
    }
    // A soft snare on 2 and 4: band-passed noise over a short low tone.
    Noise noise(0xD2u);
    for (int at : {2 * eighth, 6 * eighth}) {
        Biquad band;
        band.setBandpass(1900.0, 0.9);
        const float kNoise = decayFactor(0.05), kTone = decayFactor(0.03);
        float env = 1, tone = 1;
        put(at, samplesFor(0.4), [&](int i) {
            const float attack = i < 22 ? float(i) / 22.0f : 1.0f;
            const float v = 0.5f * band.process(noise.next()) * env + 0.12f * sine(200.0 * kDt * i) * tone;
            decay(env, kNoise);
            decay(tone, kTone);
            return v * attack;
        });
    }
    // Closed hats on every eighth, the off-beats leaning forward.
    for (int k = 0; k < 8; ++k) {
        OnePole lp1, lp2;
        const float a = onePoleCoefficient(7000.0);
        const float kEnv = decayFactor(0.018);
        float env = 1;
        const float level = (k % 2) ? 0.10f : 0.05f;
        put(k * eighth, samplesFor(0.15), [&](int i) {
            const float h = lp2.highpass(lp1.highpass(noise.next(), a), a);
            const float attack = i < 10 ? float(i) / 10.0f : 1.0f;
            const float v = level * h * env * attack;
            decay(env, kEnv);
            return v;
        });
    }
    return bar;
}

} // namespace

ClipPtr makeMusicLoop() {
    constexpr double kBpm = 120.0;
    constexpr int kBars = 8;
    constexpr int kBackingBars = 4; // pad, bass and drums repeat every four bars; the melody does not
    const int eighth = samplesFor(30.0 / kBpm);
    const int bar = 8 * eighth;

    const Wavetable pad = makeWavetable({1.0f, 0.25f, 0.11f, 0.05f});
    const Wavetable bass = makeWavetable({1.0f, 0.6f, 0.3f, 0.15f, 0.06f});
    const Wavetable bright = makeWavetable({1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.12f, 0.08f});
    const Wavetable mellow = makeWavetable({1.0f, 0.15f, 0.05f});

    struct Chord {
        int root;       // bass note
        int voicing[3]; // pad notes, kept close so the voices barely move
    };
    constexpr Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}};
    constexpr Chord progression[kBackingBars] = {C, G, Am, F};

    struct Bass {
        int slot, interval, length; // in eighths, semitones above the root
    };
    constexpr Bass bassLine[] = {{0, 0, 2}, {3, 0, 1}, {4, 7, 2}, {6, 12, 1}, {7, 7, 1}};

    // The backing is rendered once as its own four-bar loop, then laid twice under the melody.
    // The drums are made into a bar of their own on another thread while the notes render.
    std::future<std::vector<float>> drumsMade =
        std::async(std::launch::async | std::launch::deferred, drumBar, bar, eighth);
    std::vector<float> backing(std::size_t(bar) * kBackingBars);
    std::vector<Note> backingNotes;
    for (int b = 0; b < kBackingBars; ++b) {
        const Chord& chord = progression[b];
        for (int m : chord.voicing)
            backingNotes.push_back({midiHz(m), b * bar, bar, 0.15, 0.15, {&pad, 0.06f, 1.2, 0.6}, {}});
        for (const Bass& n : bassLine)
            backingNotes.push_back({midiHz(chord.root + n.interval),
                                    b * bar + n.slot * eighth,
                                    n.length * eighth - 300,
                                    0.004,
                                    0.04,
                                    {&bass, 0.32f, 0.35, 0.0},
                                    {}});
    }
    addNotes(backing, backingNotes);
    const std::vector<float> drums = drumsMade.get();
    for (std::size_t at = 0; at < backing.size(); at += drums.size())
        std::transform(drums.begin(), drums.end(), backing.begin() + long(at), backing.begin() + long(at),
                       std::plus<>());

    std::vector<float> s;
    s.reserve(std::size_t(bar) * kBars);
    for (int copy = 0; copy < kBars / kBackingBars; ++copy)
        s.insert(s.end(), backing.begin(), backing.end());

    struct Lead {
        int bar, slot, note, length;
    };
    // Sung over the chords; the last bar steps down to the E that opens the loop again.
    constexpr Lead melody[] = {
        {0, 0, 76, 2}, {0, 2, 79, 2}, {0, 4, 81, 1}, {0, 5, 79, 1}, {0, 6, 76, 2}, //
        {1, 0, 74, 2}, {1, 2, 79, 2}, {1, 4, 74, 1}, {1, 5, 71, 1}, {1, 6, 74, 2}, //
        {2, 0, 72, 2}, {2, 2, 76, 2}, {2, 4, 81, 2}, {2, 6, 79, 1}, {2, 7, 76, 1}, //
        {3, 0, 77, 3}, {3, 3, 76, 1}, {3, 4, 72, 2}, {3, 6, 69, 2},                //
        {4, 0, 76, 2}, {4, 2, 79, 2}, {4, 4, 84, 2}, {4, 6, 83, 1}, {4, 7, 81, 1}, //
        {5, 0, 79, 3}, {5, 3, 74, 1}, {5, 4, 79, 2}, {5, 6, 83, 2},                //
        {6, 0, 81, 2}, {6, 2, 79, 1}, {6, 3, 76, 1}, {6, 4, 72, 2}, {6, 6, 76, 2}, //
        {7, 0, 77, 3}, {7, 3, 76, 1}, {7, 4, 74, 2}, {7, 6, 72, 1}, {7, 7, 74, 1},
    };
    std::vector<Note> leadNotes;
    for (const Lead& l : melody) {
        // A pluck: the bright layer dies fast, the round one carries the note; like one string,
        // each note is damped when the next one starts.
        leadNotes.push_back({midiHz(l.note),
                             l.bar * bar + l.slot * eighth,
                             l.length * eighth,
                             0.003,
                             0.04,
                             {&bright, 0.11f, 0.10, 0.0},
                             {&mellow, 0.16f, 0.45, 0.0}});
    }
    addNotes(s, leadNotes);

    // No fades: the circular rendering already makes the end flow into the start.
    return finish("music", std::move(s), -3.0, 0.0, 0.0);
}

} // namespace content
