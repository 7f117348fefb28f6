/*
 * Times one auto-fire run as a coroutine: the spot's object is off while the routine sleeps for
 * autoCD seconds, then comes back on before the pool is cleared and ObjectToPool destroyed.
 */
#include "game/battle/auto_fire_cd.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"

namespace game {

using namespace engine;

void autoFireCD::fields(FieldVisitor& v) {
    v("autoCD", autoCD);
    v("autoFirePoint", autoFirePoint);
    v("Pooler", Pooler);
    v("ObjectToPool", ObjectToPool);
}

void autoFireCD::bindMethods(MethodTable& t) {
    t.bind("waitAutoCD", &autoFireCD::waitAutoCD);
    t.bind("begin", &autoFireCD::begin);
}

Routine autoFireCD::waitAutoCD() {
    if (autoFirePoint) autoFirePoint->setActive(false);
    co_await waitSeconds(autoCD);
    if (autoFirePoint) autoFirePoint->setActive(true);
    // Every projectile of the run goes with its pool, those still in flight too.
    if (Pooler) Pooler->ClearPool(ObjectToPool, true);
    // Comes last because ClearPool above still takes ObjectToPool as its argument.
    if (ObjectToPool) engine().destroy(ObjectToPool.get());
}

void autoFireCD::begin() {
    startRoutine(waitAutoCD());
}

} // namespace game
