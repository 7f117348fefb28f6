#include "game/weapons/prop.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/destruction.h"
#include "game/weapons/launch/pooled_shot.h"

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
    GameObject* projectile = takePooledShot(firePoint ? *firePoint : transform(), fxFire.get(), Pooler.get(),
                                            bullet.get(), AutoFire);
    if (!projectile) return;

    if (auto* body = projectile->getComponent<Rigidbody>())
        body->addRelativeForce({0.0f, 0.0f, forceCount}, ForceMode::Force);
    const float lifetime = lifetimeOf(*projectile);
    // A breakable that broke on its last throw hid its own look; it is put back together here.
    if (auto* look = projectile->getComponent<MeshRenderer>()) look->setEnabled(true);
    if (auto* breakable = projectile->getComponent<destruction>()) {
        breakable->RestoreTransofrmsOfChildObjects();
        breakable->start();
    }
    Pooler->ReturnPooledProjectile(projectile, lifetime);

    // The push is already given: the deviation turns the projectile, not its flight.
    spreadShot(*projectile, piancha);

    if (auto* a = projectile->getComponent<arrow>()) a->forceCount = forceCount;
    if (int* score = scoreTakenBy(*projectile)) *score = scoreAtk;
}

} // namespace game
