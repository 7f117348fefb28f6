// The primitive models of the guns. Each is built under a gun's root, which sits on the floor point the
// player touched and turns toward the dummy; the model floats a little above it, points along +z and
// leaves its muzzle, the child "firePoint", just beyond the gun's collider so that what it fires starts
// clear of the gun.
#pragma once

#include "content/catalogue/weapon_catalogue.h"

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct GunModel {
    engine::GameObject* firePoint = nullptr;
    glm::vec3 colliderCenter{0.0f}; // the gun's box collider, in the root's space
    glm::vec3 colliderSize{0.1f};
    glm::vec3 muzzleColor{1.0f}; // of the muzzle flash and the hit sparks
};

GunModel buildGunModel(engine::Engine& engine, engine::GameObject& root, WeaponModel model);

} // namespace content
