// control: turns the player's touches on the battle floor into weapons. A press on the floor places the
// selected weapon there, dragging moves it along the floor, and lifting the finger over the floor sends
// it "mouseUp" (what it then does is the weapon's business). It refuses presses while the weapon selector
// is open, during the start delay and while a finger is already down.
//
// OnMouseButtonDown / OnMouseButton / OnMouseButtonUp are bound to a full-screen TouchArea behind the
// battle UI (press, every held frame, release).
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;
class gameManage;

class control final : public engine::Component {
    ENGINE_COMPONENT(control)
public:
    template <class T> using Ref = engine::Ref<T>;

    std::vector<Ref<engine::GameObject>> atkObj;
    int objNum = 0;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    void OnMouseButtonDown();
    void OnMouseButton();
    void OnMouseButtonUp();

    // The placed weapon that has not been released yet; none when there is none.
    engine::Transform* heldWeapon() const { return atkObjTemp.get(); }
    bool touchingScreen() const { return _touchingScreen; }

private:
    // Where the pointer ray meets a collider tagged "groud", if it does.
    bool rayToFloor(glm::vec3& point) const;
    glm::vec2 pointerPosition() const;
    void releaseHeldWeapon();

    Ref<engine::Transform> atkObjTemp;
    Ref<engine::Camera> cameraObj;
    Ref<ObjectsPooler> _pooler;
    Ref<gameManage> _gameManager;
    bool _touchingScreen = false;
    bool _pressTookAttack = false; // an accepted press shut presses, and no release has opened them yet
};

} // namespace game
