// What every gun model shares: the turn that lays a primitive along the gun's +z, and the muzzle.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Cylinders, capsules and cones stand along y; this turns them to lie along the gun's +z (a cone's tip
// then points forward).
inline constexpr glm::vec3 kAlongZ{90, 0, 0};

// The child "firePoint" at `at`, where shots and the muzzle effect start.
engine::GameObject* addMuzzle(engine::Engine& engine, engine::GameObject& root, const glm::vec3& at);

} // namespace content
