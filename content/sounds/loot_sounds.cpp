#include "content/sounds/loot_sounds.h"

#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kRate = kSynthRate;
constexpr double kLength = 2.6;  // seconds
constexpr double kOpenAt = 1.45; // the lid flies open

} // namespace

engine::AudioClipPtr makeLootOpenClip() {
    const int n = int(kLength * kRate);
    std::vector<float> s(size_t(n), 0.0f);
    uint32_t noise = 0x100Du;
    float band = 0.0f, low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The swell: band-passed noise and a trembling pair of tones, rising until the lid opens.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const float white = float(int32_t(noise)) * (1.0f / 2147483648.0f);
        band += 0.25f * (white - band);
        low += 0.02f * (band - low);
        const double rise = t < kOpenAt ? std::pow(t / kOpenAt, 2.0) : std::exp(-(t - kOpenAt) * 5.0);
        const double trem = 0.6 + 0.4 * std::sin(kTwoPi * (6.0 + 8.0 * t) * t);
        double v = 0.35 * rise * double(band - low) +
                   0.18 * rise * trem * (std::sin(kTwoPi * 440.0 * t) + std::sin(kTwoPi * 554.37 * t));
        // The chime: a rising arpeggio of bells from the moment the lid opens.
        constexpr double notes[] = {880.0, 1108.73, 1318.51, 1760.0};
        for (int k = 0; k < 4; ++k) {
            const double start = kOpenAt + 0.07 * k;
            if (t < start) continue;
            const double u = t - start;
            const double env = std::exp(-u * 3.2) * std::min(1.0, u * 400.0);
            v += 0.3 * env * (std::sin(kTwoPi * notes[k] * u) + 0.3 * std::sin(kTwoPi * notes[k] * 2.0 * u));
        }
        s[size_t(i)] = float(v);
    }
    // Peak to -2 dBFS with a short fade at the end, as every clip of the game.
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    const int ramp = int(0.02 * kRate);
    for (int i = 0; i < ramp; ++i)
        s[size_t(n - 1 - i)] *= float(i) / float(ramp);
    if (peak > 0.0f)
        for (float& v : s)
            v *= 0.79f / peak;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "lootOpen";
    clip->sampleRate = kSynthRate;
    clip->samples = std::move(s);
    return clip;
}

} // namespace content
