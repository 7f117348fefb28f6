/*
 * Does its work in start: it looks for a tank already in the scene, then for the spawn point and
 * the template, and only then creates the tank and has the pool prepared for it.
 */
#include "game/weapons/atk_tank_gun.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void atkTankGun::fields(FieldVisitor& v) {
    v("Pooler", Pooler);
}

void atkTankGun::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &atkTankGun::mouseUp);
}

void atkTankGun::start() {
    if (engine().findWithTag(tags::atkTank)) return;
    GameObject* spawn = engine().findWithTag(tags::tankPoint);
    GameObject* tankTemplate = engine().resources().loadTemplate(tankTemplatePath);
    // When both are absent, the warning names only the spawn point.
    if (!spawn || !tankTemplate) {
        log::warning(std::string("atkTankGun: ") + (spawn ? "no template \"atkTank\"" : "no \"tankPoint\"") +
                     ", no tank comes");
        return;
    }
    GameObject* tank =
        engine().instantiate(*tankTemplate, spawn->transform().position(), spawn->transform().rotation());
    // Without a pool the tank is still created; only this preparation is skipped.
    if (Pooler) Pooler->StartPoolStandart(tank);
}

void atkTankGun::mouseUp() {
    engine().destroy(&gameObject());
}

} // namespace game
