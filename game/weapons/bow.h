// bow: a launcher that pushes its projectiles itself. Like the gun it is placed on the floor, turns
// toward one of the dummy's aim points every physics step and fires a pooled projectile out of its
// muzzle whenever its cooldown has passed; "mouseUp" releases it: it stops, drops and is gone 2 s later.
// Its usual projectile is the arrow; it also throws breakable projectiles, and beams and flames.
#pragma once

#include "game/weapons/launch/aimed_launcher.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class bow final : public AimedLauncher {
    ENGINE_COMPONENT(bow)
public:
    static void bindMethods(engine::MethodTable& t);

    // How long a projectile the bow launches flies before the pool takes it back.
    static float lifetimeOf(const engine::GameObject& projectile);

    // Which component of `projectile` takes the bow's score: the first of arrow, bullet_light and
    // bullet_fire that it carries, else none.
    static engine::Component* scoreTakerOf(engine::GameObject& projectile);

    // One shot as the bow gives it, from `launcher`'s muzzle: the prop launcher throws the same way.
    static void firePushed(AimedLauncher& launcher);

private:
    void fire() override;
};

} // namespace game
