// A clip for a whole skeleton: one procedural curve per bone, found by name, all on one clock. A walk
// cycle is a handful of swings (thighs, knees, arms, spine) whose phases set them against each
// other; bones without a track keep their pose.
//
//   SkeletonClip::make("walk", 1.0f, true)
//       .track("LeftUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 25, 1))
//       .track("RightUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 25, 1, 0.5f));
#pragma once

#include "engine/animation/procedural_clip.h"

#include <string>
#include <vector>

namespace engine {

struct BoneTrack {
    std::string bone;     // the name of a transform below the animated object
    ProceduralClip curve; // its duration and looping are the clip's
};

struct SkeletonClip {
    std::string name;
    float duration = 0.0f; // seconds; a looping clip repeats every `duration`
    bool loop = false;
    std::vector<BoneTrack> tracks;

    static SkeletonClip make(std::string name, float duration, bool loop = false) {
        SkeletonClip c;
        c.name = std::move(name);
        c.duration = duration > 0.0f ? duration : 0.0f;
        c.loop = loop;
        return c;
    }
    SkeletonClip& track(std::string bone, ProceduralClip curve) {
        curve.duration = duration;
        curve.loop = loop;
        tracks.push_back({std::move(bone), std::move(curve)});
        return *this;
    }
};

} // namespace engine
