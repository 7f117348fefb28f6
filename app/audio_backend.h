// Which audio device the game plays on. The engine only knows the AudioDevice interface; the choice
// of OpenAL, and what to fall back to without a sound card, is the program's.
#pragma once

#include <memory>

namespace engine {
class AudioDevice;
}

namespace app {

// Desktop: the default sound device, else (one warning) OpenAL's silent loopback device. Headless:
// the loopback device directly, without a word. Without OpenAL loopback either: the clock-only
// device, with one warning.
std::unique_ptr<engine::AudioDevice> createAudioDevice(bool headless);

} // namespace app
