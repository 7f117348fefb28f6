#include "game/weapons/bullet_light.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void bullet_light::fields(FieldVisitor& v) {
    v("scaleSpeed", scaleSpeed);
    v("scaleOverDO", scaleOverDO);
    v("scoreAtk", scoreAtk);
    v("fxHit", fxHit);
    v("hitDO", hitDO);
    v("GameManager", GameManager);
}

void bullet_light::start() {
    findGameManager();
}

// A beam activated inside a physics step can touch the body in that very step, before the engine has
// started it: the manager is then looked up on the spot.
gameManage* bullet_light::findGameManager() {
    if (!GameManager) {
        GameObject* managerObject = engine().findWithTag(tags::gameManage);
        GameManager = managerObject ? managerObject->getComponent<gameManage>() : nullptr;
    }
    return GameManager.get();
}

// A fixed amount per step, not per second: the beam's reach depends on the physics rate by design.
void bullet_light::fixedUpdate() {
    if (scaleOverDO) return;
    glm::vec3 scale = transform().localScale();
    scale.z += scaleSpeed;
    transform().setLocalScale(scale);
}

void bullet_light::onTriggerEnter(Collider& other) {
    if (hitDO) return;
    if (other.gameObject().compareTag(tags::body)) {
        gameManage* manager = findGameManager();
        if (manager) manager->coinAdd(scoreAtk);
        scaleOverDO = true;
        if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
        // Shove the touched body part backwards along its own axis.
        if (Rigidbody* body = other.attachedRigidbody())
            body->addRelativeForce({0.0f, 0.0f, -100.0f}, ForceMode::Force);
        hitDO = true;
        if (auto* pooler = manager ? manager->getComponent<ObjectsPooler>() : nullptr)
            pooler->ReturnPooledProjectile(&gameObject(), 1.0f);
    }
    if (fxHit)
        if (Transform* tip = transform().find("hitPoint"))
            engine().instantiate(*fxHit, tip->position(), glm::quat(1, 0, 0, 0));
}

} // namespace game
