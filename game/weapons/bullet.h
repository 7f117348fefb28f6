// bullet: a physical projectile. Each launch pushes it once along its forward axis; its first collision
// with the dummy's body in a launch pays the hit's coins and hands it back to the pool at once. Any other
// contact leaves it flying or rolling until its lifetime return.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectsPooler;

class bullet final : public engine::Component {
    ENGINE_COMPONENT(bullet)
public:
    float forceCount = 0;
    int scoreAtk = 10;
    engine::Ref<engine::GameObject> fxHit;
    bool hitDO = false;
    engine::Ref<ObjectsPooler> Pooler;

    void fields(engine::FieldVisitor& v) override;

    // Public: the firing weapon runs it at every launch, besides the engine's own first call.
    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // The score is paid from the collision handler, which only a solid collider calls: on a trigger (a
    // flame) the bullet carries the push alone and its `scoreAtk` is never paid.
    bool paysOnCollision() const;
};

} // namespace game
