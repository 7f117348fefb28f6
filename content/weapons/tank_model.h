// The tank's primitive model and the marker that calls it in. The tank points along +z with its tracks
// on the ground at y = 0; its turret is the child "head", which turns on its own, with the barrel on the
// turret's forward axis and the muzzle "firePoint" under the turret just beyond the barrel's end. The
// marker (the model "tank" of the catalogue) is a signal pad with a beacon and a small copy of the tank
// on it.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct TankModel {
    engine::GameObject* head = nullptr;      // the turret
    engine::GameObject* firePoint = nullptr; // under the turret
    glm::vec3 colliderCenter{0.0f};          // the hull's box, in the root's space
    glm::vec3 colliderSize{0.0f};
};

TankModel buildTankModel(engine::Engine& engine, engine::GameObject& root);

// The marker's model, "tank".
ModelKind tankMarkerModel();

} // namespace content
