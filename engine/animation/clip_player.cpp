/*
 * Tracks a clip's time, writes its pose to a transform and marks which of position, rotation and
 * scale were written. advance() sets the marks and restore() uses and clears them, so both need
 * the same transform. The rest pose outlives restore().
 */
#include "engine/animation/clip_player.h"

#include "engine/core/transform.h"

namespace engine {

void ClipPlayer::captureRest(const Transform& transform) {
    rest_.position = transform.localPosition();
    rest_.rotation = transform.localRotation();
    rest_.scale = transform.localScale();
    hasRest_ = true;
}

bool ClipPlayer::advance(const ProceduralClip& clip, Transform& transform, double dt) {
    if (!hasRest_) captureRest(transform);
    time_ += dt;
    const bool finished = clip.finishedAt(time_);
    if (finished && !clip.holdsLastPose) {
        restore(transform);
        return true;
    }
    if (clip.isIdle()) return finished;

    // A held clip is evaluated at its exact duration, say 0.6 s when the time has reached 0.617,
    // so its last pose does not depend on the frame rate.
    Pose pose = clip.evaluate(rest_, finished ? double(clip.duration) : time_);
    // Marks add up until restore(). When a clip begins on top of a held pose, parts it does not
    // animate are therefore written back to their rest values.
    for (const ClipChannel& c : clip.channels) {
        wrotePosition_ |= c.movesPosition();
        wroteRotation_ |= c.movesRotation();
        wroteScale_ |= c.movesScale();
    }
    if (wrotePosition_) transform.setLocalPosition(pose.position);
    if (wroteRotation_) transform.setLocalRotation(pose.rotation);
    if (wroteScale_) transform.setLocalScale(pose.scale);
    return finished;
}

void ClipPlayer::restore(Transform& transform) {
    if (wrotePosition_) transform.setLocalPosition(rest_.position);
    if (wroteRotation_) transform.setLocalRotation(rest_.rotation);
    if (wroteScale_) transform.setLocalScale(rest_.scale);
    wrotePosition_ = wroteRotation_ = wroteScale_ = false;
}

} // namespace engine
