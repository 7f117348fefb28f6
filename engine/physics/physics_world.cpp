/*
 * Finds the physics service by asking the engine for it by type.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"

namespace engine {

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    return engine.service<PhysicsWorld>();
}

} // namespace engine
