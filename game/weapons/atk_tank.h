// atkTank: the tank that the tank marker calls in. It drives along its own forward axis until its world
// x passes `posXstop`, then stands, turns its turret (the child "head") toward the dummy's aim point
// "playerPoint (1)" and fires `atkNumMax` shots from the standard pool, `atkCD` apart and the first
// `atkCD` after stopping, shaking the camera at every shot. After the last shot it backs away and is
// destroyed once its x is below the x it was spawned at. Each tank serves one visit.
//
// The tank's body is kinematic: it follows the tank and is never thrown about by what it meets.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;

class atkTank final : public engine::Component {
    ENGINE_COMPONENT(atkTank)
public:
    template <class T> using Ref = engine::Ref<T>;

    float speed = 0;     // along the tank's own forward axis; negated when it turns back
    float posXstop = -1; // world x beyond which it stops and attacks
    float atkCD = 3;
    Ref<engine::Transform> firePoint;
    float forceCount = 0;
    int scoreAtk = 10;
    Ref<engine::GameObject> fxFire;
    Ref<engine::GameObject> bullet;
    int atkNumMax = 5;
    Ref<ObjectsPooler> Pooler;
    bool AutoFire = false;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void fixedUpdate() override;

    // How long a projectile the tank launched flies before the pool takes it back: shorter than a
    // gun's for flames and beams.
    static float lifetimeOf(const engine::GameObject& projectile);

    int shotsFired() const { return atkNum; }
    bool attacking() const { return stopDO; }

private:
    void drive();
    void attack();
    void fire();

    int atkNum = 0;
    double timeTemp = 0;
    bool stopDO = false;
    Ref<engine::Transform> playerPoint;
    Ref<engine::Transform> tankHead;
    float posXbegin = 0;
};

} // namespace game
