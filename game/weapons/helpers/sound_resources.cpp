/*
 * Loads a clip by name and plays it through one audio source, which is found or added when first
 * needed and then kept in `source`. play sets the clip and PlayAudioClip starts it; until a source
 * is held, zmena changes nothing.
 */
#include "game/weapons/helpers/sound_resources.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"

namespace game {

using namespace engine;

void soundResources::fields(FieldVisitor& v) {
    v("clip", clip);
    v("EffectsSlider", EffectsSlider);
    v("source", source);
}

void soundResources::bindMethods(MethodTable& t) {
    t.bind("play", &soundResources::play);
    t.bind("zmena", &soundResources::zmena);
}

void soundResources::play(std::string name) {
    // The game keeps its clips under "sounds/"; a name without one forgets the last clip.
    clip = engine().resources().audioClip("sounds/" + name);
    PlayAudioClip();
}

void soundResources::PlayAudioClip() {
    if (!clip.get()) {
        log::warning("1");
        return;
    }
    if (!source) {
        auto* own = getComponent<AudioSource>();
        source = own ? own : gameObject().addComponent<AudioSource>();
    }
    source->clip = clip.get();
    source->play();
}

void soundResources::zmena() {
    // The slider's value is divided by 10: a value of 7 gives volume 0.7.
    if (source && EffectsSlider) source->setVolume(EffectsSlider->value() / 10.0f);
}

} // namespace game
