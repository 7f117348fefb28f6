#include "app/audio_backend.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"

namespace app {

std::unique_ptr<engine::AudioDevice> createAudioDevice(bool headless) {
    if (!headless) {
        if (auto device = engine::OpenALDevice::openDefault()) return device;
        // One line, whatever the fallback turns out to be: the player only needs to know why
        // the game is quiet.
        if (auto device = engine::OpenALDevice::openLoopback()) {
            engine::log::warning("audio: no sound device could be opened; playing without sound");
            return device;
        }
        engine::log::warning("audio: no sound device and no OpenAL loopback; playing without sound");
        return std::make_unique<engine::NullAudioDevice>();
    }
    if (auto device = engine::OpenALDevice::openLoopback()) return device;
    engine::log::warning("audio: OpenAL offers no loopback device; sound is not mixed, only timed");
    return std::make_unique<engine::NullAudioDevice>();
}

} // namespace app
