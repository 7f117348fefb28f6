// The synthesised sounds: the right names and lengths, in range, audible, deterministic, and a
// music loop that wraps without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/synth.h"

namespace content {
namespace {

struct Levels {
    float peak = 0.0f;
    double rms = 0.0;
};

Levels levels(const engine::AudioClip& clip) {
    Levels l;
    double sum = 0.0;
    for (float v : clip.samples) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += double(v) * v;
    }
    l.rms = clip.samples.empty() ? 0.0 : std::sqrt(sum / double(clip.samples.size()));
    return l;
}

double db(double v) {
    return 20.0 * std::log10(v);
}

struct Expected {
    std::string name;
    double minSeconds, maxSeconds;
    double peakDb; // every clip is normalised to a designed peak
};

std::vector<std::pair<Expected, ClipPtr>> everyClip() {
    std::vector<std::pair<Expected, ClipPtr>> all;
    const auto hits = makeHitClips();
    for (std::size_t i = 0; i < hits.size(); ++i)
        all.push_back({{"hit" + std::to_string(i), 0.15, 0.3, -1.0}, hits[i]});
    all.push_back({{"shot", 0.2, 0.6, -1.0}, makeShotClip()});
    all.push_back({{"flame", 0.5, 1.5, -3.0}, makeFlameClip()});
    all.push_back({{"laser", 0.15, 0.5, -3.0}, makeLaserClip()});
    all.push_back({{"coin", 0.3, 0.8, -3.0}, makeCoinClip()});
    all.push_back({{"Click", 0.02, 0.1, -6.0}, makeClickClip()});
    all.push_back({{"music", 8.0, 16.0, -3.0}, makeMusicLoop()});
    return all;
}

TEST(Synth, EveryClipIsNamedSizedAndLevelled) {
    for (const auto& [expected, clip] : everyClip()) {
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, expected.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->duration(), expected.minSeconds);
        EXPECT_LE(clip->duration(), expected.maxSeconds);
        const Levels l = levels(*clip);
        EXPECT_NEAR(db(l.peak), expected.peakDb, 0.05);
        EXPECT_GT(db(l.rms), expected.peakDb - 30.0) << "audible, not a lone spike";
        for (float v : clip->samples)
            ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
    }
}

TEST(Synth, EffectsStartAndEndAtSilence) {
    // A clip that starts or stops on a non-zero sample clicks, whatever its sound.
    for (const auto& [expected, clip] : everyClip()) {
        if (expected.name == "music") continue;
        SCOPED_TRACE(expected.name);
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
    }
}

TEST(Synth, HitsAreAtLeastThreeDistinctThuds) {
    const auto hits = makeHitClips();
    ASSERT_GE(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        for (std::size_t j = i + 1; j < hits.size(); ++j) {
            SCOPED_TRACE(hits[i]->name + " vs " + hits[j]->name);
            // Compare over the shared length, as a normalised correlation: near copies score ~1.
            const std::size_t n = std::min(hits[i]->samples.size(), hits[j]->samples.size());
            double dot = 0, a2 = 0, b2 = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const double a = hits[i]->samples[k], b = hits[j]->samples[k];
                dot += a * b;
                a2 += a * a;
                b2 += b * b;
            }
            EXPECT_LT(std::fabs(dot) / std::sqrt(a2 * b2), 0.9);
            EXPECT_NE(hits[i]->samples.size(), hits[j]->samples.size());
        }
    }
    // A thud: most of its energy is in its first half.
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit->name);
        const std::size_t half = hit->samples.size() / 2;
        double early = 0, late = 0;
        for (std::size_t k = 0; k < hit->samples.size(); ++k)
            (k < half ? early : late) += double(hit->samples[k]) * hit->samples[k];
        EXPECT_GT(early, 10.0 * late);
    }
}

TEST(Synth, MusicLoopsWithoutASeam) {
    const auto music = makeMusicLoop();
    const auto& s = music->samples;
    ASSERT_GT(s.size(), 2u);
    // The jump from the last sample back to the first must look like any step inside the clip.
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        steps[i] = std::fabs(s[i + 1] - s[i]);
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, p99);
    EXPECT_LT(seam, 0.02f);
    // Whole beats: 16 s at 120 beats a minute is 32 beats of 22050 samples.
    EXPECT_EQ(s.size() % 22050, 0u);
}

TEST(Synth, SameSoundEveryRun) {
    for (const auto& make :
         std::vector<std::function<ClipPtr()>>{makeShotClip, makeFlameClip, makeMusicLoop}) {
        const auto a = make(), b = make();
        EXPECT_EQ(a->samples, b->samples) << a->name;
    }
    EXPECT_EQ(makeHitClips()[1]->samples, makeHitClips()[1]->samples);
}

} // namespace
} // namespace content
