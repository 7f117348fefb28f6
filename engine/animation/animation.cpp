/*
 * Keeps a list of named clips and the index of the one playing, and has a ClipPlayer write that
 * clip to the transform. play() resolves a name to an index, restores the pose and rewinds;
 * update() advances until a one-shot clip ends and the index returns to -1. Clips are replaced in
 * place and not removed, so that index stays valid.
 */
#include "engine/animation/animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Animation::addClip(ProceduralClip c) {
    int existing = indexOf(c.name);
    if (existing >= 0)
        clips_[size_t(existing)] = std::move(c);
    else
        clips_.push_back(std::move(c));
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

// The pointer leads into clips_, so a later addClip() that grows the vector can leave it dangling.
const ProceduralClip* Animation::getClip(std::string_view name) const {
    int i = indexOf(name);
    return i >= 0 ? &clips_[size_t(i)] : nullptr;
}

bool Animation::play() {
    if (!clip.empty()) return play(clip);
    if (clips_.empty()) {
        log::warning("Animation on '" + gameObject().name() + "' has no clip to play.");
        return false;
    }
    return play(clips_.front().name);
}

bool Animation::play(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        log::warning("Animation clip '" + std::string(name) + "' does not exist on '" + gameObject().name() +
                     "'.");
        return false;
    }
    Transform& t = transform();
    // The capture has to precede the first write, or an animated pose would become the rest pose.
    // restore() then undoes what the previous clip wrote.
    if (!live_->player.hasRest()) live_->player.captureRest(t);
    live_->player.restore(t);
    live_->playing = i;
    live_->player.begin();
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    return live_->playing >= 0 && clips_[size_t(live_->playing)].name == name;
}

// Restores even when nothing plays, because a clip that holds its last pose has ended but still
// leaves that pose on the transform.
void Animation::stop() {
    live_->player.restore(transform());
    live_->playing = -1;
}

void Animation::start() {
    if (playAutomatically && !isPlaying() && !clips_.empty()) play();
}

void Animation::update() {
    if (live_->playing < 0) return;
    if (live_->player.advance(clips_[size_t(live_->playing)], transform(), engine().deltaTime()))
        live_->playing = -1;
}

void Animation::onDisable() {
    stop();
}

void Animation::fields(FieldVisitor& v) {
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    bool playing = isPlaying();
    std::string current = playing ? clips_[size_t(live_->playing)].name : std::string();
    v("playing", playing);
    v("currentClip", current);
}

} // namespace engine
