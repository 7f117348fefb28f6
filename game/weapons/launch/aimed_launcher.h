// AimedLauncher: what the placed launchers (gun, bow, prop) have in common. A placed copy picks one of
// the dummy's aim points at random when it starts, turns toward it every physics step and fires once
// its cooldown has strictly passed; the message "mouseUp" releases it: it stops, drops under physics
// and is gone 2 s later. How a shot leaves the muzzle, how long it flies and what it is handed stay
// with each launcher (`fire`).
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;

class AimedLauncher : public engine::Component {
public:
    template <class T> using Ref = engine::Ref<T>;

    float atkCD = 0;
    Ref<engine::GameObject> bullet;
    Ref<engine::Transform> firePoint;
    float forceCount = 0;
    float piancha = 0;
    int scoreAtk = 10;
    Ref<engine::GameObject> fxFire;
    Ref<ObjectsPooler> Pooler;
    bool AutoFire = false;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void fixedUpdate() override;
    void mouseUp();

protected:
    // One shot, when the cooldown has passed.
    virtual void fire() = 0;

private:
    double timeTemp = 0;
    bool overDO = false;
    std::vector<Ref<engine::GameObject>> playerPoint;
    int playerPointNum = 0;
};

} // namespace game
