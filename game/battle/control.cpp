#include "game/battle/control.h"

#include "game/battle/pooled_kinds.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void control::fields(FieldVisitor& v) {
    v("atkObj", atkObj);
    v("objNum", objNum);
    v("atkObjTemp", atkObjTemp);
    v("cameraObj", cameraObj);
    v("_pooler", _pooler);
    v("_gameManager", _gameManager);
    v("_touchingScreen", _touchingScreen);
    v("_pressTookAttack", _pressTookAttack);
}

void control::bindMethods(MethodTable& t) {
    t.bind("OnMouseButtonDown", &control::OnMouseButtonDown);
    t.bind("OnMouseButton", &control::OnMouseButton);
    t.bind("OnMouseButtonUp", &control::OnMouseButtonUp);
}

void control::start() {
    cameraObj = Camera::main(engine());
    _pooler = getComponent<ObjectsPooler>();
    _gameManager = getComponent<gameManage>();
}

glm::vec2 control::pointerPosition() const {
    // On a touch screen the first finger is the pointer, so the mouse position serves both.
    const Input* input = engine().service<Input>();
    return input ? input->mousePosition() : glm::vec2(0.0f);
}

bool control::rayToFloor(glm::vec3& point) const {
    PhysicsWorld* physics = PhysicsWorld::of(engine());
    if (!physics || !cameraObj) return false;
    RaycastHit hit;
    if (!physics->raycastFromCamera(*cameraObj, pointerPosition(), PhysicsWorld::kUnlimited, hit))
        return false;
    if (!hit.collider || !hit.collider->gameObject().compareTag(tags::groud)) return false;
    point = hit.point;
    return true;
}

void control::releaseHeldWeapon() {
    atkObjTemp->gameObject().sendMessage("mouseUp", Ref<GameObject>(&gameObject()));
}

void control::OnMouseButtonDown() {
    if (!_gameManager) return;
    if (_gameManager->IsSelectorActive() || !_gameManager->CanAttack() || _touchingScreen) {
        _gameManager->HideWeaponsSelector();
        return;
    }
    // No further press until the next release, even when this one misses the floor.
    _gameManager->setCanAttack(false);
    _pressTookAttack = true;

    glm::vec3 point;
    if (!rayToFloor(point)) return;

    // The previous weapon is let go here; the new one takes its place below.
    if (atkObjTemp) releaseHeldWeapon();

    GameObject* weapon =
        objNum >= 0 && size_t(objNum) < atkObj.size() ? atkObj[size_t(objNum)].get() : nullptr;
    if (!weapon) {
        log::warning("control: no weapon template at index " + std::to_string(objNum));
        return;
    }
    // A knife is pooled itself: a pooled copy is placed and started; only when none comes back is a
    // new copy made below.
    if (const pooled_kinds::SelfPooledWeapon* kind = pooled_kinds::selfPooledKindOf(*weapon);
        kind && _pooler) {
        if (_pooler->GetProjectileToPool() != weapon) _pooler->StartPoolStandart(weapon);
        if (GameObject* copy = _pooler->GetPooledProjectile(weapon, false)) {
            copy->transform().setPositionAndRotation(point, glm::quat(1, 0, 0, 0));
            copy->setActive(true);
            kind->begin(*copy);
            atkObjTemp = &copy->transform();
            return;
        }
    }
    // The tank marker takes the pool on its template, so that the copy below carries it; every other
    // weapon prepares the standard pool with its projectile.
    if (_pooler && !pooled_kinds::handPoolToTemplate(*weapon, *_pooler)) _pooler->StartPoolStandart(weapon);
    atkObjTemp = &engine().instantiate(*weapon, point, glm::quat(1, 0, 0, 0))->transform();
}

void control::OnMouseButton() {
    if (_gameManager && _gameManager->IsSelectorActive()) return;
    _touchingScreen = true;
    glm::vec3 point;
    if (rayToFloor(point) && atkObjTemp) atkObjTemp->setPosition(point);
}

void control::OnMouseButtonUp() {
    _touchingScreen = false;
    if (!_gameManager || _gameManager->IsSelectorActive()) return;
    // A release gives back only what a press took: a tap during the start delay leaves presses shut
    // until the delay itself opens them.
    if (_pressTookAttack) {
        _gameManager->setCanAttack(true);
        _pressTookAttack = false;
    }
    glm::vec3 point;
    if (rayToFloor(point) && atkObjTemp) {
        releaseHeldWeapon();
        atkObjTemp = nullptr;
    }
}

} // namespace game
