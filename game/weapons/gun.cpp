#include "game/weapons/gun.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/knife.h"

namespace game {

using namespace engine;

void gun::fields(FieldVisitor& v) {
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

void gun::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &gun::mouseUp);
}

void gun::start() {
    playerPoint.clear();
    for (GameObject* point : engine().findAllWithTag(tags::playerPoint))
        playerPoint.emplace_back(point);
    playerPointNum = engine().random().range(0, int(playerPoint.size()));
}

void gun::fixedUpdate() {
    if (overDO) return;
    if (playerPointNum < int(playerPoint.size()))
        if (GameObject* target = playerPoint[size_t(playerPointNum)].get())
            transform().lookAt(target->transform().position());
    if (!(time() > timeTemp)) return;
    fire();
    timeTemp = time() + atkCD;
}

float gun::lifetimeOf(const GameObject& projectile) {
    if (projectile.getComponent<bullet_fire>() || projectile.getComponent<bullet_light>()) return 2.0f;
    if (projectile.getComponent<game::bullet>() || projectile.getComponent<arrow>() ||
        projectile.getComponent<knife>())
        return 5.0f;
    return 0.0f;
}

void gun::fire() {
    const Transform& muzzle = firePoint ? *firePoint : transform();
    if (fxFire) engine().instantiate(*fxFire, muzzle.position(), muzzle.rotation());

    // An empty pool (or none at all) costs this shot, not the game.
    GameObject* projectile = Pooler && bullet ? Pooler->GetPooledProjectile(bullet.get(), AutoFire) : nullptr;
    if (!projectile) return;

    projectile->transform().setPositionAndRotation(muzzle.position(), muzzle.rotation());
    projectile->setActive(true);
    Pooler->ReturnPooledProjectile(projectile, lifetimeOf(*projectile));

    Random& r = engine().random();
    float x = r.range(-piancha, piancha);
    float y = r.range(-piancha, piancha);
    float z = r.range(-piancha, piancha);
    Transform& t = projectile->transform();
    t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(x, y, z));

    Handover handover = handoverTo(*projectile);
    if (game::bullet* b = handover.push) {
        // The push uses the force the bullet already holds; the gun's values serve its next launch. A
        // copy activated for the first time gets the engine's own start call later this frame too, so
        // its first launch is pushed twice.
        b->start();
        b->Pooler = Pooler;
        b->forceCount = forceCount;
    }
    if (handover.score) *handover.score = scoreAtk;
}

gun::Handover gun::handoverTo(GameObject& projectile) {
    if (auto* b = projectile.getComponent<game::bullet>()) return {b, b, &b->scoreAtk, b->paysOnCollision()};
    if (auto* light = projectile.getComponent<bullet_light>())
        return {nullptr, light, &light->scoreAtk, true};
    if (auto* flame = projectile.getComponent<bullet_fire>()) return {nullptr, flame, &flame->scoreAtk, true};
    return {};
}

void gun::mouseUp() {
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = false;
    overDO = true;
    engine().destroy(&gameObject(), 2.0);
}

} // namespace game
