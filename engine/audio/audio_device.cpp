#include "engine/audio/audio_device.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioDevice> createAudioDevice(bool headless) {
    if (!headless) {
        if (auto device = OpenALDevice::openDefault()) return device;
        // One line, whatever the fallback turns out to be: the player only needs to know why
        // the game is quiet.
        if (auto device = OpenALDevice::openLoopback()) {
            log::warning("audio: no sound device could be opened; playing without sound");
            return device;
        }
        log::warning("audio: no sound device and no OpenAL loopback; playing without sound");
        return std::make_unique<NullAudioDevice>();
    }
    if (auto device = OpenALDevice::openLoopback()) return device;
    log::warning("audio: OpenAL offers no loopback device; sound is not mixed, only timed");
    return std::make_unique<NullAudioDevice>();
}

} // namespace engine
