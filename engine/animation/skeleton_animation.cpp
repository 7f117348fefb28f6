/*
 * Moves bones found by name along one curve each. play() looks up each track's bone once and keeps
 * it in live_ with its rest pose and track index; update() advances those players by scaled game
 * time until the clip ends, and stop() undoes the pose. live_ refers to the clip and its tracks by
 * index, so clips_ has to keep its order.
 */
#include "engine/animation/skeleton_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SkeletonAnimation::addClip(SkeletonClip c) {
    // Replacing in place keeps every clip's index, so clips_.front(), the fallback in play(),
    // remains the first name added.
    int existing = indexOf(c.name);
    if (existing >= 0)
        clips_[size_t(existing)] = std::move(c);
    else
        clips_.push_back(std::move(c));
}

int SkeletonAnimation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

const SkeletonClip* SkeletonAnimation::getClip(std::string_view name) const {
    int i = indexOf(name);
    return i >= 0 ? &clips_[size_t(i)] : nullptr;
}

Transform* SkeletonAnimation::findBone(std::string_view name) const {
    // Depth first, in hierarchy order: the first transform of that name below this object.
    auto search = [&](auto& self, Transform& t) -> Transform* {
        for (size_t i = 0; i < t.childCount(); ++i) {
            Transform* c = t.child(i);
            if (c->gameObject().name() == name) return c;
            if (Transform* found = self(self, *c)) return found;
        }
        return nullptr;
    };
    return search(search, transform());
}

bool SkeletonAnimation::play() {
    // A name set in `clip` is final: if it is unknown, the call below fails instead of falling
    // back to the first clip.
    if (!clip.empty()) return play(clip);
    if (clips_.empty()) {
        log::warning("SkeletonAnimation on '" + gameObject().name() + "' has no clip to play.");
        return false;
    }
    return play(clips_.front().name);
}

bool SkeletonAnimation::play(std::string_view name) {
    int index = indexOf(name);
    // Checked before stop(), so an unknown name leaves the current clip running.
    if (index < 0) {
        log::warning("Skeleton clip '" + std::string(name) + "' does not exist on '" + gameObject().name() +
                     "'.");
        return false;
    }
    // Restores the bones before captureRest() below reads them; otherwise a restart in mid-swing
    // would take the swung pose as the rest pose.
    stop();
    Live& live = live_.get();
    const SkeletonClip& c = clips_[size_t(index)];
    for (size_t k = 0; k < c.tracks.size(); ++k) {
        Transform* bone = findBone(c.tracks[k].bone);
        if (!bone) {
            log::warning("Skeleton clip '" + c.name + "': '" + gameObject().name() + "' has no bone '" +
                         c.tracks[k].bone + "'.");
            continue;
        }
        Bone b;
        b.transform = bone;
        b.player.captureRest(*bone);
        // Missing bones are skipped, so positions in live.bones can differ from track numbers:
        // with track 1 of 0..2 missing, the second Bone holds track 2.
        b.track = k;
        live.bones.push_back(b);
    }
    live.playing = index;
    live.time = 0.0;
    return true;
}

void SkeletonAnimation::stop() {
    Live& live = live_.get();
    for (Bone& b : live.bones)
        if (Transform* t = b.transform.get()) b.player.restore(*t);
    live.bones.clear();
    live.playing = -1;
    live.time = 0.0;
}

void SkeletonAnimation::start() {
    if (playAutomatically && !isPlaying() && !clips_.empty()) play();
}

void SkeletonAnimation::update() {
    Live& live = live_.get();
    if (live.playing < 0) return;
    const SkeletonClip& c = clips_[size_t(live.playing)];
    double dt = engine().deltaTime() * double(speed);
    live.time += dt;
    bool finished = false;
    // The |= still calls advance() on the remaining bones after one has finished; a
    // short-circuiting || would skip them.
    for (Bone& b : live.bones)
        if (Transform* t = b.transform.get()) finished |= b.player.advance(c.tracks[b.track].curve, *t, dt);
    // The clock test also ends a clip for which no bone was found, since then no player can report
    // the end. live.time is not reset here, so time() keeps its last value until the next play()
    // or stop().
    if (finished || (!c.loop && live.time >= double(c.duration))) {
        live.bones.clear(); // each player has put its bone's rest pose back
        live.playing = -1;
    }
}

void SkeletonAnimation::onDisable() {
    stop();
}

void SkeletonAnimation::fields(FieldVisitor& v) {
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    v("speed", speed);
    bool playing = isPlaying();
    std::string current = playing ? clips_[size_t(live_->playing)].name : std::string();
    double t = live_->time;
    v("playing", playing);
    v("currentClip", current);
    v("time", t);
}

} // namespace engine
