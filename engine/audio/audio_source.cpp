/*
 * Plays one main clip plus overlapping one-shots, each with a device voice and an end time in game
 * time. onEnable() fetches the AudioSystem that supplies the voices; without one, play() still
 * records the end time with voice 0, so isPlaying() works the same. Volume changes run through
 * finalGain() and applyGain(), which AudioSystem also calls when the listener volume changes.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <limits>

namespace engine {

void AudioSource::fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("ignoreListenerVolume", ignoreListenerVolume);
    bool playing = isPlaying();
    v("playing", playing);
}

void AudioSource::awake() {}

void AudioSource::onEnable() {
    system_ = engine().service<AudioSystem>();
    if (system_) system_->add(this);
    // Only the first enable plays; enabling the object again later stays quiet.
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        play();
    }
}

void AudioSource::onDisable() {
    // Must precede clearing system_, because stop() reaches the voices through it.
    stop();
    if (system_) system_->remove(this);
    system_ = nullptr;
}

void AudioSource::onDestroy() {
    if (system_) system_->remove(this);
    system_ = nullptr;
}

float AudioSource::finalGain(float scale) const {
    // With volume, scale and listener volume all 0.5 the gain is 0.125, or 0.25 when the listener
    // is ignored.
    float listener = (ignoreListenerVolume || !system_) ? 1.0f : system_->listenerVolume();
    return std::max(0.0f, volume * scale * listener);
}

void AudioSource::applyGain() {
    if (!system_) return;
    if (main_->voice) system_->device().setGain(main_->voice, finalGain(1.0f));
    for (auto& s : oneShots_.get())
        system_->device().setGain(s.voice, finalGain(s.scale));
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip || !clip->playable()) return;
    // Only the main voice restarts; one-shots play on.
    if (system_ && main_->voice) system_->device().stop(main_->voice);
    // A 2 s clip at pitch 2 ends after 1 s. The lower bound keeps a zero or negative pitch from
    // giving an infinite or negative length.
    double length = clip->duration() / double(std::max(pitch, AudioDevice::kMinPitch));
    main_->endTime = loop ? std::numeric_limits<double>::infinity() : engine().time() + length;
    main_->voice = system_ ? system_->device().play(clip, finalGain(1.0f), pitch, loop) : 0;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot || !oneShot->playable()) return;
    // Drops finished entries here too, so the list stays short even if nobody asks isPlaying().
    prune();
    Playing p;
    p.scale = volumeScale;
    p.endTime = engine().time() + oneShot->duration() / double(std::max(pitch, AudioDevice::kMinPitch));
    p.voice = system_ ? system_->device().play(oneShot, finalGain(volumeScale), pitch, false) : 0;
    oneShots_->push_back(p);
}

void AudioSource::stop() {
    if (system_) {
        if (main_->voice) system_->device().stop(main_->voice);
        for (auto& s : oneShots_.get())
            system_->device().stop(s.voice);
    }
    main_ = {};
    oneShots_->clear();
}

// Const because isPlaying() calls it, which is why oneShots_ is mutable.
void AudioSource::prune() const {
    double now = engine().time();
    std::erase_if(oneShots_.get(), [now](const Playing& p) { return now >= p.endTime; });
}

bool AudioSource::isPlaying() const {
    if (!gameObject().activeInHierarchy() && !gameObject().isTemplate()) return false;
    if (gameObject().isTemplate()) return false;
    double now = engine().time();
    // endTime is 0 before the first play() and after stop(), so such a source is judged by its
    // one-shots alone.
    if ((main_->endTime > 0 || main_->voice) && now < main_->endTime) return true;
    prune();
    return !oneShots_->empty();
}

void AudioSource::setVolume(float v) {
    volume = v;
    applyGain();
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (system_ && main_->voice) system_->device().setPitch(main_->voice, p);
}

void AudioSource::setIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume = ignore;
    applyGain();
}

} // namespace engine
