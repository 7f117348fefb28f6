/*
 * Turns by Euler angles scaled with frame time: a speed of 90 over 0.02 s gives 1.8 degrees.
 */
#include "game/showcase/spin.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

using namespace engine;

void spin::fields(FieldVisitor& v) {
    v("RotationSpeed", RotationSpeed);
}

void spin::update() {
    transform().rotate({0, RotationSpeed * float(deltaTime()), 0}, Space::Self);
}

} // namespace game
