// bow: a launcher that pushes its projectiles itself. Like the gun it is placed on the floor, turns
// toward one of the dummy's aim points every physics step and fires a pooled projectile out of its
// muzzle whenever its cooldown has passed; "mouseUp" releases it: it stops, drops and is gone 2 s later.
// Its usual projectile is the arrow; it also throws breakable projectiles, and beams and flames.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;

class bow final : public engine::Component {
    ENGINE_COMPONENT(bow)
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
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void fixedUpdate() override;
    void mouseUp();

    // How long a projectile the bow launches flies before the pool takes it back.
    static float lifetimeOf(const engine::GameObject& projectile);

    // Which component of `projectile` takes the bow's score: the first of arrow, bullet_light and
    // bullet_fire that it carries, else none.
    static engine::Component* scoreTakerOf(engine::GameObject& projectile);

private:
    void fire();

    double timeTemp = 0;
    bool overDO = false;
    std::vector<Ref<engine::GameObject>> playerPoint;
    int playerPointNum = 0;
};

} // namespace game
