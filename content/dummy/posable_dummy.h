// The hat showcase's dummy: the range dummy's canvas figure without its physics, jointed like a
// person (hips, spine, head, shoulders, elbows, hips and knees) so that it can strike poses. Its
// Animator has the eight boolean parameters "pose1".."pose8", each holding a pose of its own that the
// PoseRig blends to; with none of them set it stands at rest, arms down.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Builds the figure below `parent`, its feet on the parent's floor point, facing +z. Returns its root,
// named "ShowcaseDummy"; the point on top of its head where a hat goes is the child "targetHat".
engine::GameObject* buildPosableDummy(engine::Engine& engine, engine::GameObject* parent);

// Where a hat sits relative to the dummy's feet when it stands at rest.
inline constexpr glm::vec3 kPosableDummyHatPoint{0.0f, 1.71f, 0.0f};

} // namespace content
