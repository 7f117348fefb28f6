/*
 * Adds up frame time in update and destroys its object once the sum reaches `deathtimer`.
 */
#include "game/weapons/helpers/destroy_me.h"

#include "engine/core/engine.h"

namespace game {

using namespace engine;

void destroyMe::fields(FieldVisitor& v) {
    v("timer", timer);
    v("deathtimer", deathtimer);
}

void destroyMe::update() {
    timer = timer + float(deltaTime());
    if (timer >= deathtimer) engine().destroy(&gameObject());
}

} // namespace game
