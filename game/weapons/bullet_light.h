// bullet_light: a laser beam. A trigger projectile that stretches along its forward axis every physics
// step until it touches the dummy's body; that contact pays the hit's coins, stops the growth for good
// and hands the beam back to the pool a second later. Every contact before the hit sparks at the beam's
// tip, the child "hitPoint".
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class gameManage;

class bullet_light final : public engine::Component {
    ENGINE_COMPONENT(bullet_light)
public:
    float scaleSpeed = 0;
    int scoreAtk = 10;
    engine::Ref<engine::GameObject> fxHit;
    bool hitDO = false;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool scaleOver() const { return scaleOverDO; }

private:
    gameManage* findGameManager();

    bool scaleOverDO = false;
    engine::Ref<gameManage> GameManager;
};

} // namespace game
