/*
 * Builds clips as lists of parametric channels and computes the pose they give at a time t. The
 * builder methods append a channel and return the clip for chaining; evaluate() applies the
 * channels in that order to a copy of the rest pose. It keeps nothing between calls, so the result
 * depends only on the clip, the rest pose and t, and errors do not build up from frame to frame.
 */
#include "engine/animation/procedural_clip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Clip times are accumulated frame by frame; a sum of 1/60 steps lands a hair short of 0.25.
constexpr double kTimeEpsilon = 1e-9;

// 0 → 1 → 0 over u in [0, 1], peaking at `peakAt`, each half eased.
float pulse(float u, float peakAt, Ease ease) {
    // The two outer cases avoid a division by zero. With peakAt 0.3, u = 0.65 gives 0.35 / 0.7 =
    // 0.5 on the way down, which Ease::Out turns into 0.75.
    if (peakAt <= 0.0f) return applyEase(ease, 1.0f - u);
    if (peakAt >= 1.0f) return applyEase(ease, u);
    if (u <= peakAt) return applyEase(ease, u / peakAt);
    return applyEase(ease, (1.0f - u) / (1.0f - peakAt));
}

glm::vec3 unitAxis(const glm::vec3& axis) {
    float len = glm::length(axis);
    // An axis too short to normalise becomes the y axis, which keeps NaNs out of the rotation.
    return len > 1e-6f ? axis / len : glm::vec3(0, 1, 0);
}

} // namespace

float applyEase(Ease ease, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::Smooth:
        return u * u * (3.0f - 2.0f * u);
    case Ease::In:
        return u * u;
    case Ease::Out:
        return 1.0f - (1.0f - u) * (1.0f - u);
    }
    // Reached only by a value outside the four enumerators, which then acts as linear.
    return u;
}

ProceduralClip ProceduralClip::make(std::string name, float duration, bool loop) {
    ProceduralClip clip;
    clip.name = std::move(name);
    // A negative duration becomes 0, and a one-shot clip of length 0 is over at its first check.
    clip.duration = std::max(0.0f, duration);
    clip.loop = loop;
    return clip;
}

ProceduralClip& ProceduralClip::scalePulse(float peak, Ease ease, float peakAt) {
    return scalePulse(glm::vec3(peak), ease, peakAt);
}

ProceduralClip& ProceduralClip::scalePulse(const glm::vec3& peak, Ease ease, float peakAt) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::ScalePulse;
    c.vector = peak;
    c.ease = ease;
    c.peakAt = peakAt;
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::shake(const glm::vec3& axis, float amplitudeDegrees, float frequency,
                                      float decay) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Shake;
    c.vector = axis;
    c.amount = amplitudeDegrees;
    c.frequency = frequency;
    // A negative decay would make the envelope infinite at u = 1, while 0 keeps the wobble at full
    // strength to the end.
    c.decay = std::max(0.0f, decay);
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::bob(const glm::vec3& offset, float frequency, float phase) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Bob;
    c.vector = offset;
    c.frequency = frequency;
    c.phase = phase;
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::spin(const glm::vec3& axis, float degreesPerSecond) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Spin;
    c.vector = axis;
    c.amount = degreesPerSecond;
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::punch(const glm::vec3& offset, Ease ease, float peakAt) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Punch;
    c.vector = offset;
    c.ease = ease;
    c.peakAt = peakAt;
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::turn(const glm::vec3& axis, float degrees, float startAt, Ease ease) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Turn;
    c.vector = axis;
    c.amount = degrees;
    // Staying below 1 keeps evaluate() from dividing by zero in 1 − startAt.
    c.startAt = std::clamp(startAt, 0.0f, 0.999f);
    c.ease = ease;
    channels.push_back(c);
    return *this;
}

ProceduralClip& ProceduralClip::swing(const glm::vec3& axis, float amplitudeDegrees, float frequency,
                                      float phase, float offsetDegrees) {
    ClipChannel c;
    c.kind = ClipChannel::Kind::Swing;
    c.vector = axis;
    c.amount = amplitudeDegrees;
    c.frequency = frequency;
    c.phase = phase;
    c.offset = offsetDegrees;
    channels.push_back(c);
    return *this;
}

bool ProceduralClip::finishedAt(double t) const {
    return !loop && t >= double(duration) - kTimeEpsilon;
}

Pose ProceduralClip::evaluate(const Pose& rest, double t) const {
    // u: progress through the current cycle, which shapes the envelopes.
    float u = 1.0f;
    // A looping clip of 2 s at t = 5 is 1 s into its cycle, so u = 0.5. Without a duration u stays
    // 1, the end of each envelope.
    if (duration > 0.0f) {
        double cycle = loop ? std::fmod(t, double(duration)) : std::min(t, double(duration));
        u = float(cycle / double(duration));
    }
    const float twoPi = glm::two_pi<float>();
    // This is the time since the start, not within the cycle, so a looping bob whose frequency
    // does not fit the duration makes no jump at the seam.
    const float ft = float(t);

    Pose pose = rest;
    glm::quat turn(1, 0, 0, 0);
    for (const ClipChannel& c : channels) {
        switch (c.kind) {
        case ClipChannel::Kind::ScalePulse:
            // A peak of 1.25 at half pulse scales by 1 + 0.25 × 0.5 = 1.125. Several pulses
            // multiply.
            pose.scale *= glm::vec3(1.0f) + (c.vector - glm::vec3(1.0f)) * pulse(u, c.peakAt, c.ease);
            break;
        case ClipChannel::Kind::Shake: {
            // Halfway through, a decay of 1.5 gives 0.5^1.5 ≈ 0.354, so an amplitude of 25 degrees
            // is down to about 8.8.
            float envelope = std::pow(1.0f - u, c.decay);
            float degrees = c.amount * envelope * std::sin(twoPi * c.frequency * ft);
            turn = turn * glm::angleAxis(glm::radians(degrees), unitAxis(c.vector));
            break;
        }
        case ClipChannel::Kind::Bob:
            pose.position += c.vector * std::sin(twoPi * (c.frequency * ft + c.phase));
            break;
        case ClipChannel::Kind::Spin:
            // Wrapped so that a long-running spin keeps its precision.
            turn = turn * glm::angleAxis(glm::radians(float(std::fmod(double(c.amount) * t, 360.0))),
                                         unitAxis(c.vector));
            break;
        case ClipChannel::Kind::Punch:
            pose.position += c.vector * pulse(u, c.peakAt, c.ease);
            break;
        case ClipChannel::Kind::Turn: {
            // With startAt 0.5, u = 0.75 gives v = 0.5; Ease::Out makes that 0.75, so a 90 degree
            // turn stands at 67.5.
            const float v = std::clamp((u - c.startAt) / (1.0f - c.startAt), 0.0f, 1.0f);
            turn = turn * glm::angleAxis(glm::radians(c.amount * applyEase(c.ease, v)), unitAxis(c.vector));
            break;
        }
        case ClipChannel::Kind::Swing: {
            // Wrapped per cycle so that a long walk keeps its precision.
            double cycles = std::fmod(double(c.frequency) * t + double(c.phase), 1.0);
            float degrees = c.offset + c.amount * std::sin(twoPi * float(cycles));
            turn = turn * glm::angleAxis(glm::radians(degrees), unitAxis(c.vector));
            break;
        }
        }
    }
    // Multiplying on the right applies the turns in the object's rest axes. The channels were
    // chained the same way, each in axes already turned by the earlier ones, so the order of
    // rotation channels matters.
    pose.rotation = rest.rotation * turn;
    return pose;
}

} // namespace engine
