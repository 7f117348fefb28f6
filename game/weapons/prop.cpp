#include "game/weapons/prop.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/destruction.h"

namespace game {

using namespace engine;

void prop::fields(FieldVisitor& v) {
    v("atkCD", atkCD);
    v("bullet", bullet);
    v("firePoint", firePoint);
    v("forceCount", forceCount);
    v("piancha", piancha);
    v("scoreAtk", scoreAtk);
    v("fxFire", fxFire);
    v("timeTemp", timeTemp);
    v("overDO", overDO);
    v("playerPoint", playerPoint);
    v("playerPointNum", playerPointNum);
    v("Pooler", Pooler);
    v("AutoFire", AutoFire);
}

void prop::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &prop::mouseUp);
}

void prop::start() {
    playerPoint.clear();
    for (GameObject* point : engine().findAllWithTag(tags::playerPoint))
        playerPoint.emplace_back(point);
    playerPointNum = engine().random().range(0, int(playerPoint.size()));
}

void prop::fixedUpdate() {
    if (overDO) return;
    if (playerPointNum < int(playerPoint.size()))
        if (GameObject* target = playerPoint[size_t(playerPointNum)].get())
            transform().lookAt(target->transform().position());
    if (!(time() > timeTemp)) return;
    fire();
    timeTemp = time() + atkCD;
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
    const Transform& muzzle = firePoint ? *firePoint : transform();
    if (fxFire) engine().instantiate(*fxFire, muzzle.position(), muzzle.rotation());

    // An empty pool (or none at all) costs this throw, not the game.
    GameObject* projectile = Pooler && bullet ? Pooler->GetPooledProjectile(bullet.get(), AutoFire) : nullptr;
    if (!projectile) return;

    projectile->transform().setPositionAndRotation(muzzle.position(), muzzle.rotation());
    projectile->setActive(true);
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
    Random& r = engine().random();
    float x = r.range(-piancha, piancha);
    float y = r.range(-piancha, piancha);
    float z = r.range(-piancha, piancha);
    Transform& t = projectile->transform();
    t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(x, y, z));

    if (auto* a = projectile->getComponent<arrow>()) a->forceCount = forceCount;
    if (int* score = scoreTakenBy(*projectile)) *score = scoreAtk;
}

void prop::mouseUp() {
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = false;
    overDO = true;
    engine().destroy(&gameObject(), 2.0);
}

} // namespace game
