#include "game/weapons/prop.h"

#include "engine/core/game_object.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"

namespace game {

using namespace engine;

void prop::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &prop::mouseUp);
}

float prop::lifetimeOf(const GameObject& projectile) {
    return bow::lifetimeOf(projectile); // the prop throws as the bow shoots
}

int* prop::scoreTakenBy(GameObject& projectile) {
    if (auto* a = projectile.getComponent<arrow>()) return &a->scoreAtk;
    if (auto* light = projectile.getComponent<bullet_light>()) return &light->scoreAtk;
    if (auto* flame = projectile.getComponent<bullet_fire>()) return &flame->scoreAtk;
    return nullptr;
}

void prop::fire() {
    bow::firePushed(*this); // the prop throws as the bow shoots
}

} // namespace game
