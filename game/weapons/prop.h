// prop: a launcher that throws objects at the dummy, most of them breakable (destruction). A placed
// copy turns toward one of the dummy's aim points every physics step and, once its cooldown has passed,
// takes a projectile from the pool, pushes it out of its muzzle with its own force and, for a breakable
// one, puts it back together first. The message "mouseUp" releases it: it stops throwing, drops under
// physics and is gone 2 s later. Auto-fire copies take their projectiles from the auto-fire pool.
#pragma once

#include "game/weapons/launch/aimed_launcher.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class prop final : public AimedLauncher {
    ENGINE_COMPONENT(prop)
public:
    static void bindMethods(engine::MethodTable& t);

    // How long a thrown projectile flies before the pool takes it back.
    static float lifetimeOf(const engine::GameObject& projectile);
    // The `scoreAtk` a throw replaces with the launcher's, decided by the first of the scoring
    // components the projectile carries; none when it carries none of them.
    static int* scoreTakenBy(engine::GameObject& projectile);

private:
    void fire() override;
};

} // namespace game
