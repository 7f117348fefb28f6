#include "game/weapons/arrow.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"

#include <string_view>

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

bool arrow::isBreakable(const GameObject& projectile) {
    // Looked up by the component's name, so that an arrow needs nothing of the breakable itself.
    for (const auto& c : projectile.components())
        if (c && !c->isDestroyPending() && std::string_view(c->typeName()) == "destruction") return true;
    return false;
}

void arrow::onCollisionEnter(const Collision& collision) {
    if (hitDO) return;
    // Anything but the body (the floor, a wall) leaves the arrow free to score later in its flight.
    if (!collision.transform || !collision.transform->gameObject().compareTag(tags::body)) return;
    gameManage* manager = GetGameManage();
    if (manager) manager->coinAdd(scoreAtk);
    if (!isBreakable(gameObject())) stickIn(collision.transform->gameObject());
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
