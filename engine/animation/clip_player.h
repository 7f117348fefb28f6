// Plays one procedural clip at a time on a transform, relative to a rest pose captured once. Both
// the Animator and the legacy Animation drive their transform through it. Only the parts of the
// pose that the clip animates are written, and only those are put back, so game code can still move
// an object while, say, its scale pulses.
#pragma once

#include "engine/animation/procedural_clip.h"

namespace engine {

class Transform;

class ClipPlayer {
public:
    bool hasRest() const { return hasRest_; }
    const Pose& rest() const { return rest_; }
    void captureRest(const Transform& transform);

    double time() const { return time_; }
    // Starts a clip from its beginning. The caller restores first when it interrupts another.
    void begin() { time_ = 0.0; }
    // Advances by dt and writes the clip's pose; returns true when a one-shot clip has ended, in
    // which case the rest pose is back in place (or the last pose kept, for a clip that holds it).
    bool advance(const ProceduralClip& clip, Transform& transform, double dt);
    // Puts back whatever the clip changed (nothing when it changed nothing).
    void restore(Transform& transform);

private:
    Pose rest_;
    double time_ = 0.0;
    bool hasRest_ = false;
    bool wrotePosition_ = false, wroteRotation_ = false, wroteScale_ = false;
};

} // namespace engine
