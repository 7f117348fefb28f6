// gun: the basic firing weapon. A placed copy turns toward one of the dummy's aim points every physics
// step and, once its cooldown has passed, launches a projectile from the shared pool out of its muzzle.
// The message "mouseUp" releases it: it stops firing, drops under physics and is gone 2 s later.
// Auto-fire copies take their projectiles from the auto-fire pool and are never released.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;
class bullet;

class gun final : public engine::Component {
    ENGINE_COMPONENT(gun)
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

    // How long a launched projectile flies before the pool takes it back.
    static float lifetimeOf(const engine::GameObject& projectile);

    // What a launch gives `projectile`, decided by the first of bullet, bullet_light and bullet_fire that
    // it carries. A bullet is started and takes the force and the score; the other two take the score.
    struct Handover {
        game::bullet* push = nullptr;            // started at launch, then handed the pool and `forceCount`
        engine::Component* scoreTaker = nullptr; // the component whose `scoreAtk` the gun's replaces
        int* score = nullptr;                    // that `scoreAtk`
        bool scorePaid = false;                  // whether that score can ever be paid out
    };
    static Handover handoverTo(engine::GameObject& projectile);

private:
    void fire();

    double timeTemp = 0;
    bool overDO = false;
    std::vector<Ref<engine::GameObject>> playerPoint;
    int playerPointNum = 0;
};

} // namespace game
