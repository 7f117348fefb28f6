// gun: the basic firing weapon. A placed copy turns toward one of the dummy's aim points every physics
// step and, once its cooldown has passed, launches a projectile from the shared pool out of its muzzle.
// The message "mouseUp" releases it: it stops firing, drops under physics and is gone 2 s later.
// Auto-fire copies take their projectiles from the auto-fire pool and are never released.
#pragma once

#include "game/weapons/launch/aimed_launcher.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class bullet;

class gun final : public AimedLauncher {
    ENGINE_COMPONENT(gun)
public:
    static void bindMethods(engine::MethodTable& t);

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
    void fire() override;
};

} // namespace game
