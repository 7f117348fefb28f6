/*
 * Derives a clip's length: 22050 samples at 44100 Hz last 0.5 s.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

double AudioClip::duration() const {
    if (sampleRate <= 0) return 0.0;
    return double(samples.size()) / double(sampleRate);
}

} // namespace engine
