/*
 * Places the muzzle in the root's own coordinates, so that it moves and turns with the gun.
 */
#include "content/weapons/gun_model_parts.h"

#include "engine/core/engine.h"

namespace content {

engine::GameObject* addMuzzle(engine::Engine& engine, engine::GameObject& root, const glm::vec3& at) {
    engine::GameObject* point = engine.createObject("firePoint", &root);
    point->transform().setLocalPosition(at);
    return point;
}

} // namespace content
