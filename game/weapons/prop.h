// prop: a launcher that throws objects at the dummy, most of them breakable (destruction). A placed
// copy turns toward one of the dummy's aim points every physics step and, once its cooldown has passed,
// takes a projectile from the pool, pushes it out of its muzzle with its own force and, for a breakable
// one, puts it back together first. The message "mouseUp" releases it: it stops throwing, drops under
// physics and is gone 2 s later. Auto-fire copies take their projectiles from the auto-fire pool.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;

class prop final : public engine::Component {
    ENGINE_COMPONENT(prop)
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

    // How long a thrown projectile flies before the pool takes it back.
    static float lifetimeOf(const engine::GameObject& projectile);
    // The `scoreAtk` a throw replaces with the launcher's, decided by the first of the scoring
    // components the projectile carries; none when it carries none of them.
    static int* scoreTakenBy(engine::GameObject& projectile);

private:
    void fire();

    double timeTemp = 0;
    bool overDO = false;
    std::vector<Ref<engine::GameObject>> playerPoint;
    int playerPointNum = 0;
};

} // namespace game
