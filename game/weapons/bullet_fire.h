// bullet_fire: a trigger projectile (a flamethrower's burst). Its first trigger contact with the dummy's
// body in a launch pays the hit's coins, shoves the touched body part back and hands the projectile to
// the pool two seconds later.
#pragma once

#include "engine/core/component.h"

namespace game {

class gameManage;

class bullet_fire final : public engine::Component {
    ENGINE_COMPONENT(bullet_fire)
public:
    int scoreAtk = 10;
    bool hitDO = false;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    gameManage* GetGameManage();

private:
    engine::Ref<gameManage> GameManager;
};

} // namespace game
