/*
 * Settles a trigger projectile's hit on the body: coins, a shove and the return to the pool. Both
 * the manager and the pool are reached through the tagged manager object.
 */
#include "game/weapons/bullet_fire.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void bullet_fire::fields(FieldVisitor& v) {
    v("scoreAtk", scoreAtk);
    v("hitDO", hitDO);
    v("GameManager", GameManager);
}

void bullet_fire::start() {
    GetGameManage();
}

gameManage* bullet_fire::GetGameManage() {
    // Looked up only while the reference is empty, so a contact that comes before start still
    // finds the manager.
    if (!GameManager) {
        GameObject* managerObject = engine().findWithTag(tags::gameManage);
        GameManager = managerObject ? managerObject->getComponent<gameManage>() : nullptr;
    }
    return GameManager.get();
}

void bullet_fire::onTriggerEnter(Collider& other) {
    // Contacts with anything but the body leave `hitDO` alone, so the flame can still pay later in
    // its flight.
    if (hitDO || !other.gameObject().compareTag(tags::body)) return;
    gameManage* manager = GetGameManage();
    if (manager) manager->coinAdd(scoreAtk);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    // Shove the touched body part backwards along its own axis.
    if (Rigidbody* body = other.attachedRigidbody())
        body->addRelativeForce({0.0f, 0.0f, -100.0f}, ForceMode::Force);
    hitDO = true;
    // The pool sits on the manager's object; without it, this earlier return is not booked.
    if (auto* pooler = manager ? manager->getComponent<ObjectsPooler>() : nullptr)
        pooler->ReturnPooledProjectile(&gameObject(), 2.0f);
}

} // namespace game
