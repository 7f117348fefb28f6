#include "game/weapons/helpers/exist_time.h"

#include "engine/core/engine.h"

namespace game {

using namespace engine;

void existTime::fields(FieldVisitor& v) {
    v("eTime", eTime);
}

void existTime::start() {
    // to come: a pooled knife goes back to its pool after eTime instead
    engine().destroy(&gameObject(), eTime);
}

} // namespace game
