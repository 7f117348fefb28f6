/*
 * Times voices without mixing them. pool_ maps voice handles to slots, slots_ holds the clip and
 * position under the same index, and update() moves each position on by one frame.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>

namespace engine {

// Relies on pool_ being declared before slots_, so its size is known here.
NullAudioDevice::NullAudioDevice(int voiceCapacity) : pool_(voiceCapacity), slots_(pool_.size()) {}

bool NullAudioDevice::sounding(int slot) const {
    const Slot& s = slots_[slot];
    return s.clip && (s.loop || s.position < s.clip->duration());
}

void NullAudioDevice::clear(int slot) {
    slots_[slot] = Slot{};
    pool_.release(slot);
}

AudioDevice::Voice NullAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float, float pitch,
                                         bool loop) {
    if (!clip || !clip->playable()) return 0;
    const int slot = pool_.acquire([this](int i) { return sounding(i); });
    // No slot to be had: the sound is dropped and the caller gets voice 0.
    if (slot < 0) return 0;
    slots_[slot] = Slot{clip, 0.0, sanitisePitch(pitch), loop};
    return pool_.assign(slot, loop);
}

void NullAudioDevice::stop(Voice voice) {
    const int slot = pool_.slotOf(voice);
    if (slot >= 0) clear(slot);
}

void NullAudioDevice::setPitch(Voice voice, float pitch) {
    const int slot = pool_.slotOf(voice);
    if (slot >= 0) slots_[slot].pitch = sanitisePitch(pitch);
}

bool NullAudioDevice::isPlaying(Voice voice) const {
    const int slot = pool_.slotOf(voice);
    return slot >= 0 && sounding(slot);
}

void NullAudioDevice::update() {
    for (int i = 0; i < pool_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.clip) continue;
        // At pitch 2 a frame covers 1/30 s of the clip, so a 1 s clip lasts about 30 frames.
        s.position += kFrameSeconds * s.pitch;
        // play() admits only playable clips, so the duration dividing here is above 0.
        if (s.loop) {
            // Keep the position small so a loop that runs for hours does not lose precision.
            s.position = std::fmod(s.position, s.clip->duration());
        } else if (s.position >= s.clip->duration()) {
            clear(i);
        }
    }
}

} // namespace engine
