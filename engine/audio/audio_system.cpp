/*
 * Pushes two changes to the registered sources: a new listener volume, and its own destruction,
 * which clears their system_ before the device goes.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_)
        s->system_ = nullptr;
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* s : sources_)
        s->applyGain();
}

} // namespace engine
