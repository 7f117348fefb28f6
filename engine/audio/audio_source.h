// Plays clips on the object it sits on. "Is playing" is kept in game time (the clip's length over
// its pitch, one-shots included), so it is truthful headless and on a machine without a speaker.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/runtime_state.h"

#include <vector>

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;

    void fields(FieldVisitor& v) override;

    void play();
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    void setPitch(float p);
    void setIgnoreListenerVolume(bool ignore);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    struct Playing {
        AudioDevice::Voice voice = 0;
        double endTime = 0; // game time; infinity for a loop
        float scale = 1.0f;
    };
    void applyGain();
    float finalGain(float scale) const;
    void prune() const;

    // A copy plays nothing and belongs to no audio system until it is enabled.
    RuntimeState<AudioSystem*> system_;
    RuntimeState<Playing> main_;
    mutable RuntimeState<std::vector<Playing>> oneShots_;
    RuntimeState<bool> playedOnAwake_;
};

} // namespace engine
