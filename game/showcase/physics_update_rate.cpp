/*
 * Converts a rate in updates a second into the engine's fixed step, once, at start.
 */
#include "game/showcase/physics_update_rate.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <string>

namespace game {

using namespace engine;

void PhysicsUpdateRate::fields(FieldVisitor& v) {
    v("updatesPerSecond", updatesPerSecond);
}

void PhysicsUpdateRate::start() {
    // Checked before the division: 0 would give an infinite step and a negative rate a negative
    // one.
    if (updatesPerSecond <= 0) {
        log::warning("PhysicsUpdateRate on '" + gameObject().name() + "': updatesPerSecond " +
                     std::to_string(updatesPerSecond) + " is not a rate; the physics step stays " +
                     std::to_string(engine().fixedDeltaTime()) + " s");
        return;
    }
    // Worked out in single precision: 60 gives 0.016666668 s.
    engine().setFixedDeltaTime(double(1.0f / float(updatesPerSecond)));
}

} // namespace game
