/*
 * Runs the tank's visit as two states that fixedUpdate picks by `stopDO`: driving and attacking.
 * drive raises the flag once x passes `posXstop` and sets the time of the first shot; attack turns
 * the turret, fires by that timer and, after the last shot, clears the flag and negates `speed`.
 * The same drive code then carries the tank back to the x that start recorded, where it is
 * destroyed. Driving out must therefore raise world x, and `posXstop` must lie above the spawn x.
 */
#include "game/weapons/atk_tank.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/gun.h"
#include "game/weapons/helpers/camera_jump.h"
#include "game/weapons/launch/pooled_shot.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kAimPointName = "playerPoint (1)";
constexpr const char* kTurretName = "head";
} // namespace

void atkTank::fields(FieldVisitor& v) {
    v("speed", speed);
    v("posXstop", posXstop);
    v("atkCD", atkCD);
    v("firePoint", firePoint);
    v("forceCount", forceCount);
    v("scoreAtk", scoreAtk);
    v("fxFire", fxFire);
    v("bullet", bullet);
    v("atkNumMax", atkNumMax);
    v("atkNum", atkNum);
    v("timeTemp", timeTemp);
    v("stopDO", stopDO);
    v("playerPoint", playerPoint);
    v("tankHead", tankHead);
    v("posXbegin", posXbegin);
    v("Pooler", Pooler);
    v("AutoFire", AutoFire);
}

void atkTank::start() {
    playerPoint = nullptr;
    // The tag alone is not enough: the first tagged object that also has the exact name becomes
    // the aim point.
    for (GameObject* point : engine().findAllWithTag(tags::playerPoint))
        if (point->name() == kAimPointName) {
            playerPoint = &point->transform();
            break;
        }
    tankHead = nullptr;
    // Only direct children are looked at; a turret nested deeper is not found.
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (Transform* child = transform().child(i); child->gameObject().name() == kTurretName) {
            tankHead = child;
            break;
        }
    // Without either the tank still makes its visit; it only cannot aim.
    if (!playerPoint || !tankHead)
        log::warning(std::string("atkTank: no ") +
                     (!playerPoint ? std::string("aim point \"") + kAimPointName + "\""
                                   : std::string("turret \"") + kTurretName + "\"") +
                     ", the tank fires without aiming");
    // drive compares x with this value, so it has to be read before the tank first moves.
    posXbegin = transform().position().x;
}

void atkTank::fixedUpdate() {
    if (stopDO)
        attack();
    else
        drive();
}

void atkTank::drive() {
    Transform& t = transform();
    // A negative speed moves the tank backwards while it still faces forward. At speed 2 and a
    // step of 0.02 s it moves 0.04 units.
    t.setPosition(t.position() + t.forward() * (speed * float(deltaTime())));
    const float x = t.position().x;
    // With equal steps, the first step back returns the tank to its x before it stopped, which was
    // not above `posXstop`, so it does not stop a second time.
    if (x > posXstop) {
        stopDO = true;
        timeTemp = time() + atkCD;
    } else if (x < posXbegin) {
        engine().destroy(&gameObject());
    }
}

void atkTank::attack() {
    if (playerPoint && tankHead) {
        const glm::vec3 toTarget = playerPoint->position() - tankHead->position();
        // A direction of almost no length gives no rotation to look along, so the turret then
        // keeps its pose. Otherwise it covers the fraction 2 * deltaTime of the remaining turn, 4%
        // in a step of 0.02 s, fast at first and slower near the target.
        if (glm::dot(toTarget, toTarget) > 1e-12f)
            tankHead->setRotation(
                slerp(tankHead->rotation(), lookRotation(toTarget), 2.0f * float(deltaTime())));
    }
    // Aiming comes before this test, so the turret keeps tracking between shots.
    if (!(time() > timeTemp)) return;
    fire();
    // The visit counts its shots whether or not the pool had a projectile for each, so it always ends.
    if (GameObject* camera = engine().findWithTag(tags::MainCamera))
        if (auto* jump = camera->getComponent<cameraJump>()) jump->camera_jump();
    atkNum += 1;
    // Tested after the count goes up, so `atkNumMax` must be at least 1; with 5, the fifth shot
    // sends the tank back.
    if (atkNum == atkNumMax) {
        stopDO = false;
        speed = -speed;
    }
    // Counted from this shot, not from its planned time, so a late shot delays the ones after it.
    timeTemp = time() + atkCD;
}

float atkTank::lifetimeOf(const GameObject& projectile) {
    // Checked before the gun's rule, so a flame or beam that also carries a bullet still gets 0.5
    // s.
    if (projectile.getComponent<bullet_fire>() || projectile.getComponent<bullet_light>()) return 0.5f;
    return gun::lifetimeOf(projectile);
}

void atkTank::fire() {
    GameObject* projectile = takePooledShot(firePoint ? *firePoint : transform(), fxFire.get(), Pooler.get(),
                                            bullet.get(), AutoFire);
    if (!projectile) return;

    // `Pooler` is used unchecked here: the code relies on getting a projectile only when a pool is
    // set.
    Pooler->ReturnPooledProjectile(projectile, lifetimeOf(*projectile));

    // Whatever the standard pool holds is fired; only a bullet is started and handed the tank's values
    // (its push uses the force it held before this launch).
    if (auto* b = projectile->getComponent<game::bullet>()) {
        b->start();
        // The bullet needs the pool to hand itself back when it hits the body.
        b->Pooler = Pooler;
        b->forceCount = forceCount;
        b->scoreAtk = scoreAtk;
    }
}

} // namespace game
