#include "content/sounds/break_sounds.h"

#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace content {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kDt = 1.0 / kSynthRate;

int samplesFor(double seconds) {
    return int(std::lround(seconds * kSynthRate));
}

float decayFactor(double tau) {
    return float(std::exp(-1.0 / (tau * kSynthRate)));
}

float onePole(double hz) {
    return float(1.0 - std::exp(-kTwoPi * hz / kSynthRate));
}

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() { // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(int32_t(state_)) * (1.0f / 2147483648.0f);
    }
    float unit() { return 0.5f * (next() + 1.0f); }

private:
    uint32_t state_;
};

// A short ringing partial, started at a sample: the tinkle of a shard or the knock of a board.
struct Ring {
    int start;
    double hz;
    float level, tau;
};

// Peak to -2 dBFS with short ramps at both ends, as every clip of the game.
engine::AudioClipPtr finish(const char* name, std::vector<float> s) {
    const int n = int(s.size());
    const int ramp = std::min(n / 2, samplesFor(0.01));
    for (int i = 0; i < ramp; ++i)
        s[n - 1 - i] *= float(i) / float(ramp);
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : s)
            v *= 0.79f / peak;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthRate;
    clip->samples = std::move(s);
    return clip;
}

// A burst of noise through a one-pole band (high-passed at `low`, low-passed at `high`) with a decay,
// plus ringing partials scattered over the clip.
std::vector<float> burst(double seconds, uint32_t seed, double low, double high, double tau,
                         const std::vector<Ring>& rings) {
    const int n = samplesFor(seconds);
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(seed);
    float lpY = 0, hpY = 0, env = 1;
    const float lpA = onePole(high), hpA = onePole(low), k = decayFactor(tau);
    for (int i = 0; i < n; ++i) {
        const float w = noise.next();
        lpY += lpA * (w - lpY);
        hpY += hpA * (lpY - hpY);
        s[size_t(i)] = (lpY - hpY) * env;
        env *= k;
    }
    for (const Ring& r : rings) {
        float level = r.level;
        const float kr = decayFactor(r.tau);
        for (int i = r.start; i < n && level > 1e-5f; ++i) {
            s[size_t(i)] += level * float(std::sin(kTwoPi * r.hz * (i - r.start) * kDt));
            level *= kr;
        }
    }
    return s;
}

std::vector<Ring> scattered(uint32_t seed, int count, double seconds, double lowHz, double highHz, float level,
                            float tau) {
    Noise pick(seed);
    std::vector<Ring> rings;
    for (int i = 0; i < count; ++i) {
        const float when = pick.unit() * pick.unit(); // most of them early
        rings.push_back({samplesFor(seconds * when), lowHz + (highHz - lowHz) * pick.unit(),
                         level * (1.0f - 0.6f * when), tau});
    }
    return rings;
}

engine::AudioClipPtr glass() {
    return finish("glassBreak",
                  burst(0.7, 0x61A55u, 2500, 12000, 0.05, scattered(0x7u, 40, 0.6, 2800, 7500, 0.35f, 0.03f)));
}

engine::AudioClipPtr wood() {
    std::vector<Ring> knocks = {{0, 180, 1.0f, 0.04f}, {samplesFor(0.03), 240, 0.7f, 0.03f},
                                {samplesFor(0.09), 150, 0.5f, 0.05f}, {samplesFor(0.16), 320, 0.35f, 0.02f}};
    return finish("woodBreak", burst(0.5, 0xC4A7Eu, 120, 2200, 0.07, knocks));
}

engine::AudioClipPtr tube() {
    // The tube's pop is a low thump; its glass follows a moment later.
    std::vector<float> s = burst(0.9, 0x7B0Bu, 40, 900, 0.06, {{0, 70, 1.4f, 0.08f}});
    const std::vector<float> shards =
        burst(0.8, 0x5A1Du, 3000, 11000, 0.12, scattered(0x9u, 30, 0.7, 3000, 8000, 0.3f, 0.03f));
    const int delay = samplesFor(0.05);
    for (size_t i = 0; i + size_t(delay) < s.size() && i < shards.size(); ++i)
        s[i + size_t(delay)] += 0.7f * shards[i];
    return finish("tvBreak", std::move(s));
}

engine::AudioClipPtr melon() {
    std::vector<float> s = burst(0.45, 0x3E1Au, 60, 1400, 0.06, {{0, 95, 1.2f, 0.05f}});
    // The wet tail: slow noise that swells and dies.
    Noise drip(0xD819u);
    float y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(s.size());
        y += 0.02f * (drip.next() - y);
        s[i] += 6.0f * y * t * (1.0f - t);
    }
    return finish("melonSplat", std::move(s));
}

} // namespace

std::vector<engine::AudioClipPtr> makeBreakClips() {
    return {glass(), wood(), tube(), melon()};
}

} // namespace content
