/*
 * Scales the turn by frame time: at 30 a frame of 0.02 s turns 0.6 degrees.
 */
#include "game/showcase/rotate_object.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

using namespace engine;

void RotateObject::fields(FieldVisitor& v) {
    v("turnSpeed", turnSpeed);
}

void RotateObject::update() {
    transform().rotateAround({0, 1, 0}, turnSpeed * float(deltaTime()), Space::Self);
}

} // namespace game
