// The audio device of last resort: no mixer, only a clock. Each voice knows how far into its clip
// it is and ends when the clip (at its pitch) is over, so "is playing" stays truthful on a
// machine where OpenAL offers not even a loopback device.
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_pool.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int voiceCapacity = 32);

    Voice play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) override;
    void stop(Voice voice) override;
    void setGain(Voice, float) override {}
    void setPitch(Voice voice, float pitch) override;
    bool isPlaying(Voice voice) const override;
    void setListenerGain(float) override {}
    void update() override;
    bool isSilent() const override { return true; }

    int voiceCapacity() const { return pool_.size(); }

private:
    struct Slot {
        std::shared_ptr<const AudioClip> clip; // held while the voice plays
        double position = 0.0;                 // seconds into the clip at pitch 1
        float pitch = 1.0f;
        bool loop = false;
    };

    bool sounding(int slot) const;
    void clear(int slot);

    VoicePool pool_;
    std::vector<Slot> slots_;
};

} // namespace engine
