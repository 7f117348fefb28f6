// The audio device over OpenAL Soft: a fixed pool of AL sources plays the voices, and each clip is
// uploaded to one AL buffer the first time it plays. It runs either on a real sound device or on
// OpenAL Soft's loopback device, which mixes exactly like the real one into a buffer we throw
// away; the loopback renders one frame (AudioDevice::kFrameSeconds) of samples per update(), so
// a headless run hears, and times, the same thing every time.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

class OpenALDevice final : public AudioDevice {
public:
    static constexpr int kDefaultVoices = 32;
    static constexpr int kLoopbackRate = 44100;

    // nullptr when the machine has no default sound device (or OpenAL cannot use it).
    static std::unique_ptr<OpenALDevice> openDefault(int voices = kDefaultVoices);
    // nullptr when OpenAL offers no loopback device.
    static std::unique_ptr<OpenALDevice> openLoopback(int voices = kDefaultVoices);

    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    Voice play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) override;
    void prepare(const std::shared_ptr<const AudioClip>& clip) override;
    void stop(Voice voice) override;
    void setGain(Voice voice, float gain) override;
    void setPitch(Voice voice, float pitch) override;
    bool isPlaying(Voice voice) const override;
    void setListenerGain(float gain) override;
    void update() override;
    bool isSilent() const override;

    // For diagnostics and tests.
    int voiceCapacity() const;
    std::size_t cachedClipCount() const; // clips that hold an AL buffer
    float lastFramePeak() const;         // loudest sample the loopback rendered last update
    std::size_t renderedFrames() const;  // sample frames the loopback has rendered so far

    struct Impl;

private:
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
