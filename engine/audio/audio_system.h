// The audio service: owns the device, the listener volume and the live audio sources. The final
// gain of a voice is the source's volume times the listener volume, unless the source ignores the
// listener volume (the music does), so the listener volume is applied here rather than in OpenAL.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/core/service.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem final : public Service {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume); // clamped to [0, 1]; re-applies every source's gain

    void endFrame() override { device_->update(); }

private:
    friend class AudioSource;
    void add(AudioSource* s) { sources_.push_back(s); }
    void remove(AudioSource* s) { std::erase(sources_, s); }

    std::unique_ptr<AudioDevice> device_;
    float listenerVolume_ = 1.0f;
    std::vector<AudioSource*> sources_;
};

} // namespace engine
