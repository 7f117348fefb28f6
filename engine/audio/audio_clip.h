// A sound as the engine plays it: mono floating-point samples in -1..1 at one sample rate.
// Clips are immutable once built and shared through std::shared_ptr<const AudioClip>, so a
// device can cache what it uploaded per clip and a template copy shares its sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, -1..1

    // Seconds at pitch 1; 0 for an empty clip or a clip without a usable sample rate.
    double duration() const;

    // A clip a device can play: a positive sample rate and at least one sample.
    bool playable() const { return sampleRate > 0 && !samples.empty(); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
