// soundResources: plays a sound effect by its name among the game's clips ("Click" ...) on its own
// object's audio source, and sets that source's volume from the effects slider.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <string>

namespace engine {
class AudioSource;
class Slider;
} // namespace engine

namespace game {

class soundResources final : public engine::Component {
    ENGINE_COMPONENT(soundResources)
public:
    engine::Ref<engine::Slider> EffectsSlider;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void play(std::string name);
    void PlayAudioClip();
    // Bound to the effects slider's change.
    void zmena();

private:
    engine::RuntimeState<engine::AudioClipPtr> clip;
    engine::Ref<engine::AudioSource> source;
};

} // namespace game
