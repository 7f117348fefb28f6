// A 440 Hz sine clip for the audio tests: long enough, loud enough and at a known rate, so that a
// test can predict when a voice ends and how loud the mixer makes it.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace test_support {

inline std::shared_ptr<engine::AudioClip> tone(double seconds, float amplitude = 0.5f, int rate = 44100) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->samples.resize(std::size_t(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = amplitude * float(std::sin(2.0 * 3.141592653589793 * 440.0 * double(i) / rate));
    return clip;
}

} // namespace test_support
