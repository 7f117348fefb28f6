// arrow: a projectile the bow pushes out. Its first contact with the dummy's body in a launch pays the
// hit's coins; the arrow then sticks in the body part it struck and rides along with it until the pool
// takes it back, which unsticks it. An arrow on a breakable projectile (a thrown prop) pays the same
// coins but never sticks: the prop flies on and may shatter.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class gameManage;

class arrow final : public engine::Component {
    ENGINE_COMPONENT(arrow)
public:
    float forceCount = 0; // handed over by the launcher at every launch; the arrow never reads it
    int scoreAtk = 10;
    engine::Ref<engine::GameObject> fxHit;
    bool hitDO = false;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    gameManage* GetGameManage();

private:
    void stickIn(engine::GameObject& bodyPart);

    engine::Ref<gameManage> GameManager;
};

} // namespace game
