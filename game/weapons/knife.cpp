#include "game/weapons/knife.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

namespace {

gameManage* battleManager(Engine& engine) {
    GameObject* managerObject = engine.findWithTag(tags::gameManage);
    return managerObject ? managerObject->getComponent<gameManage>() : nullptr;
}

// The dummy's aim points, found into one list that keeps its room from search to search.
const std::vector<GameObject*>& findAimPoints(Engine& engine) {
    static std::vector<GameObject*> found;
    engine.findAllWithTag(tags::playerPoint, found);
    return found;
}

} // namespace

void knife::fields(FieldVisitor& v) {
    v("forceCount", forceCount);
    v("scoreAtk", scoreAtk);
    v("playerPoint", playerPoint);
    v("playerPointNum", playerPointNum);
    v("mouseUpDO", mouseUpDO);
    v("fxHit", fxHit);
    v("hitDO", hitDO);
    v("GameManager", GameManager);
}

void knife::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &knife::mouseUp);
}

Animator* knife::spin() const {
    return gameObject().getComponentInChildren<Animator>(true);
}

void knife::awake() {
    // A copy gets the room for its aim points when it is made (the pool fills up after a template
    // switch), so that its first throw, like every later one, asks the heap for nothing.
    playerPoint.reserve(findAimPoints(engine()).size());
}

void knife::start() {
    GameManager = battleManager(engine());
    // Every throw starts here.
    playerPoint.clear();
    for (GameObject* point : findAimPoints(engine()))
        playerPoint.emplace_back(point);
    playerPointNum = engine().random().range(0, int(playerPoint.size()));
    mouseUpDO = false;
    transform().setLocalScale(glm::vec3(0.5f));
    if (Animator* a = spin()) a->setEnabled(false);
}

void knife::fixedUpdate() {
    if (mouseUpDO) return;
    if (playerPointNum < int(playerPoint.size()))
        if (GameObject* target = playerPoint[size_t(playerPointNum)].get())
            transform().lookAt(target->transform().position());
}

void knife::mouseUp() {
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(true);
    if (auto* body = getComponent<Rigidbody>()) {
        body->isKinematic = false;
        // The pool parks every copy with gravity off; a thrown knife falls, so that one that misses
        // still lands and goes back instead of flying on for good.
        body->useGravity = true;
        // Every throw leaves a still hand: nothing of the last flight's tumble or of the drag carries over.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->addRelativeForce({0.0f, 0.0f, forceCount}, ForceMode::Force);
    }
    mouseUpDO = true;
    if (Animator* a = spin()) a->setEnabled(true);
}

ObjectsPooler* knife::pooler() const {
    // The manager is found at the start routine; a copy asked before its first start looks it up.
    gameManage* manager = GameManager ? GameManager.get() : battleManager(engine());
    return manager ? manager->getComponent<ObjectsPooler>() : nullptr;
}

void knife::onCollisionEnter(const Collision& collision) {
    if (hitDO) return;
    // The spin belongs to the flight: stuck or landed, the knife shows its blade the way it went.
    if (Animator* a = spin()) a->setEnabled(false);
    if (collision.transform && collision.transform->gameObject().compareTag(tags::body)) {
        if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
        if (auto* body = getComponent<Rigidbody>()) {
            body->isKinematic = true;
            body->setVelocity(glm::vec3(0.0f));
        }
        if (gameManage* manager = battleManager(engine())) manager->coinAdd(scoreAtk);
        // Stuck: it rides along with the body part until the pool takes it back.
        gameObject().setParent(&collision.transform->gameObject());
        hitDO = true;
    }
    if (fxHit) {
        const glm::vec3 at = collision.contactCount > 0 ? collision.contact(0).point : transform().position();
        engine().instantiate(*fxHit, at, glm::quat(1, 0, 0, 0));
    }
    // A return already pending keeps its time, so the first contact decides when the knife goes back.
    if (ObjectsPooler* pool = pooler()) pool->ReturnPooledProjectile(&gameObject(), returnDelay);
}

} // namespace game
