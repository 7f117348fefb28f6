#include "game/weapons/arrow.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"
#include "game/weapons/destruction.h"

namespace game {

using namespace engine;

void arrow::fields(FieldVisitor& v) {
    v("forceCount", forceCount);
    v("scoreAtk", scoreAtk);
    v("fxHit", fxHit);
    v("hitDO", hitDO);
    v("GameManager", GameManager);
}

void arrow::start() {
    GetGameManage();
}

gameManage* arrow::GetGameManage() {
    if (!GameManager) {
        GameObject* managerObject = engine().findWithTag(tags::gameManage);
        GameManager = managerObject ? managerObject->getComponent<gameManage>() : nullptr;
    }
    return GameManager.get();
}

void arrow::onCollisionEnter(const Collision& collision) {
    if (hitDO) return;
    // Anything but the body (the floor, a wall) leaves the arrow free to score later in its flight.
    if (!collision.transform || !collision.transform->gameObject().compareTag(tags::body)) return;
    gameManage* manager = GetGameManage();
    if (manager) manager->coinAdd(scoreAtk);
    // A breakable projectile flies on, and may shatter, instead.
    if (!getComponent<destruction>()) stickIn(collision.transform->gameObject());
    hitDO = true;
}

void arrow::stickIn(GameObject& bodyPart) {
    gameObject().setParent(&bodyPart, true);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    if (fxHit) engine().instantiate(*fxHit, transform().position(), glm::quat(1, 0, 0, 0));
    // Kinematic, it follows its transform, which now follows the body part.
    if (auto* body = getComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->setVelocity(glm::vec3(0.0f));
    }
}

} // namespace game
