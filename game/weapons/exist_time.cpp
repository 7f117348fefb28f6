/*
 * Schedules its object's destruction once, at start, `eTime` seconds ahead.
 */
#include "game/weapons/exist_time.h"

#include "engine/core/engine.h"

namespace game {

using namespace engine;

void existTime::fields(FieldVisitor& v) {
    v("eTime", eTime);
}

void existTime::start() {
    engine().destroy(&gameObject(), eTime);
}

} // namespace game
