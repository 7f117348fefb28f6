#include "game/weapons/bow.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/destruction.h"
#include "game/weapons/knife.h"

namespace game {

using namespace engine;

void bow::fields(FieldVisitor& v) {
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

void bow::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &bow::mouseUp);
}

void bow::start() {
    playerPoint.clear();
    for (GameObject* point : engine().findAllWithTag(tags::playerPoint))
        playerPoint.emplace_back(point);
    playerPointNum = engine().random().range(0, int(playerPoint.size()));
}

void bow::fixedUpdate() {
    if (overDO) return;
    if (playerPointNum < int(playerPoint.size()))
        if (GameObject* target = playerPoint[size_t(playerPointNum)].get())
            transform().lookAt(target->transform().position());
    if (!(time() > timeTemp)) return;
    fire();
    timeTemp = time() + atkCD;
}

float bow::lifetimeOf(const GameObject& projectile) {
    if (projectile.getComponent<bullet_fire>() || projectile.getComponent<bullet_light>() ||
        projectile.getComponent<arrow>())
        return 3.0f;
    if (projectile.getComponent<game::bullet>() || projectile.getComponent<knife>()) return 5.0f;
    return 0.0f;
}

Component* bow::scoreTakerOf(GameObject& projectile) {
    if (auto* a = projectile.getComponent<arrow>()) return a;
    if (auto* light = projectile.getComponent<bullet_light>()) return light;
    if (auto* flame = projectile.getComponent<bullet_fire>()) return flame;
    return nullptr;
}

void bow::fire() {
    const Transform& muzzle = firePoint ? *firePoint : transform();
    if (fxFire) engine().instantiate(*fxFire, muzzle.position(), muzzle.rotation());

    // An empty pool (or none at all) costs this shot, not the game.
    GameObject* projectile = Pooler && bullet ? Pooler->GetPooledProjectile(bullet.get(), AutoFire) : nullptr;
    if (!projectile) return;

    projectile->transform().setPositionAndRotation(muzzle.position(), muzzle.rotation());
    projectile->setActive(true);
    // The bow gives the push itself, before the spread below turns the projectile.
    if (auto* body = projectile->getComponent<Rigidbody>())
        body->addRelativeForce({0.0f, 0.0f, forceCount}, ForceMode::Force);
    const float lifetime = lifetimeOf(*projectile);
    // A breakable projectile hid its own look when it broke on its last flight; it is put back together.
    if (auto* look = projectile->getComponent<MeshRenderer>()) look->setEnabled(true);
    if (auto* breakable = projectile->getComponent<destruction>()) {
        breakable->RestoreTransofrmsOfChildObjects();
        breakable->start();
    }
    Pooler->ReturnPooledProjectile(projectile, lifetime);

    Random& r = engine().random();
    float x = r.range(-piancha, piancha);
    float y = r.range(-piancha, piancha);
    float z = r.range(-piancha, piancha);
    Transform& t = projectile->transform();
    t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(x, y, z));

    if (auto* a = projectile->getComponent<arrow>()) {
        a->forceCount = forceCount;
        a->scoreAtk = scoreAtk;
    } else if (auto* light = projectile->getComponent<bullet_light>()) {
        light->scoreAtk = scoreAtk;
    } else if (auto* flame = projectile->getComponent<bullet_fire>()) {
        flame->scoreAtk = scoreAtk;
    }
}

void bow::mouseUp() {
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = false;
    overDO = true;
    engine().destroy(&gameObject(), 2.0);
}

} // namespace game
