/*
 * Adds a fixed angle each update: 5 at 60 frames a second makes 300 degrees a second.
 */
#include "game/showcase/rotatefan.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

using namespace engine;

void Rotatefan::fields(FieldVisitor& v) {
    v("speed", speed);
}

void Rotatefan::update() {
    transform().rotateAround({0, 0, 1}, speed, Space::Self);
}

} // namespace game
