#include "game/weapons/helpers/exist_time.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/knife.h"

namespace game {

using namespace engine;

void existTime::fields(FieldVisitor& v) {
    v("eTime", eTime);
}

void existTime::start() {
    // A knife belongs to the pool: destroying it would leave the pool holding a copy that is gone.
    if (auto* k = getComponent<knife>()) {
        if (ObjectsPooler* pool = k->pooler()) pool->ReturnPooledProjectile(&gameObject(), eTime);
        return;
    }
    engine().destroy(&gameObject(), eTime);
}

} // namespace game
