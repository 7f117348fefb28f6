// A procedural clip: a few parametric curves (scale pulse, shake, bob, spin, punch) that move a
// transform relative to its rest pose. Our models are built from primitives and have no authored
// keyframes, so every animation in the game is one of these small curves; several channels combine.
//
//   ProceduralClip::make("play", 0.25f).scalePulse(1.25f)          // 1 → 1.25 → 1 with ease
//   ProceduralClip::make("hit", 0.6f).shake({0, 0, 1}, 25, 6, 1.5f) // decaying wobble about z
//   ProceduralClip::make("hover", 2, true).bob({0, 0.1f, 0}, 0.5f)  // endless sine bob
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

enum class Ease { Linear, Smooth, In, Out };
float applyEase(Ease ease, float u); // u in [0, 1] → [0, 1], 0 → 0 and 1 → 1

// A local pose: position and rotation in the parent's space, scale per axis.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

struct ClipChannel {
    enum class Kind {
        ScalePulse, // scale × (1 → peak → 1); `vector` is the peak factor per axis
        Shake, // rotation about `vector` (local axis): amount° × (1 − u)^decay × sin(2π·frequency·t)
        Bob,   // position + `vector` × sin(2π·(frequency·t + phase))
        Spin,  // rotation about `vector` (local axis) by amount°/s × t
        Punch, // position + `vector` × (0 → 1 → 0)
        Turn,  // rotation about `vector` (local axis) by amount° × ease(0 → 1), from `startAt` to the end
        Swing, // rotation about `vector` (local axis) by offset° + amount° × sin(2π·(frequency·t + phase))
    };
    Kind kind = Kind::ScalePulse;
    glm::vec3 vector{0.0f};
    float amount = 0.0f;
    float frequency = 0.0f;
    float decay = 1.0f;   // Shake: how fast the wobble dies out over the clip
    float phase = 0.0f;   // Bob: in cycles
    float peakAt = 0.5f;  // ScalePulse, Punch: where in the clip (0..1) the peak sits
    float startAt = 0.0f; // Turn: where in the clip (0..1) the turn begins
    float offset = 0.0f;  // Swing: the angle it swings about, in degrees
    Ease ease = Ease::Smooth;

    // Which parts of the pose this channel writes.
    bool movesPosition() const { return kind == Kind::Bob || kind == Kind::Punch; }
    bool movesRotation() const {
        return kind == Kind::Shake || kind == Kind::Spin || kind == Kind::Turn || kind == Kind::Swing;
    }
    bool movesScale() const { return kind == Kind::ScalePulse; }
};

struct ProceduralClip {
    std::string name;
    float duration = 0.0f; // seconds; a looping clip repeats its envelope every `duration`
    bool loop = false;
    // A one-shot clip that keeps its last pose when it ends (a lid that stays open) instead of
    // returning to the rest pose; the next play or a stop puts the rest pose back.
    bool holdsLastPose = false;
    std::vector<ClipChannel> channels; // none: an idle clip that leaves the transform alone

    static ProceduralClip make(std::string name, float duration, bool loop = false);
    static ProceduralClip idle(std::string name = "idle") { return make(std::move(name), 0.0f); }

    ProceduralClip& scalePulse(float peak, Ease ease = Ease::Smooth, float peakAt = 0.5f);
    ProceduralClip& scalePulse(const glm::vec3& peak, Ease ease = Ease::Smooth, float peakAt = 0.5f);
    ProceduralClip& shake(const glm::vec3& axis, float amplitudeDegrees, float frequency, float decay = 1.0f);
    ProceduralClip& bob(const glm::vec3& offset, float frequency, float phase = 0.0f);
    ProceduralClip& spin(const glm::vec3& axis, float degreesPerSecond);
    ProceduralClip& punch(const glm::vec3& offset, Ease ease = Ease::Out, float peakAt = 0.3f);
    ProceduralClip& turn(const glm::vec3& axis, float degrees, float startAt = 0.0f, Ease ease = Ease::Out);
    // An endless swing, as a limb's in a walk: `phase` in cycles sets it against the others.
    ProceduralClip& swing(const glm::vec3& axis, float amplitudeDegrees, float frequency, float phase = 0.0f,
                          float offsetDegrees = 0.0f);
    ProceduralClip& holdLastPose() {
        holdsLastPose = true;
        return *this;
    }

    bool isIdle() const { return channels.empty(); }
    // A one-shot clip is over once t reaches its duration; a looping one never is.
    bool finishedAt(double t) const;
    // The pose at time t (seconds since the clip began) for an object resting at `rest`.
    Pose evaluate(const Pose& rest, double t) const;
};

} // namespace engine
