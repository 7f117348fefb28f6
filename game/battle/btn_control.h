// btncontrol: the behaviour of one sub-button of a weapon button. What it does depends on the name of
// its object: "btnAtkObj" selects the weapon, "btnUnlock" buys it with coins, "btnAutoFire" starts an
// auto-fire run of it on a free spot and then counts the run down in the sibling text "timeText".
// The sub-button object also carries a Button, so that it takes presses like any control.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class gameManage;

class btncontrol final : public engine::Component, public engine::PointerHandler {
    ENGINE_COMPONENT(btncontrol)
public:
    static constexpr glm::vec4 kSelectedColor{0.32f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kPlainColor{1.0f, 1.0f, 1.0f, 1.0f};

    int atkObjNum = 0;
    float autoFireCD = 0;  // auto-fire sub-button: the run's length, shown counting down
    int unlockPiece = 0;   // unlock sub-button: the price in coins
    bool autoDO = false;   // a run started by this button lasts

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void fixedUpdate() override; // the auto-fire countdown; nothing on the other sub-buttons

    // The auto-fire button stops taking clicks and greys its label while its run lasts.
    void TurnOffAutoFireButton();
    void TurnOnAutoFireButton();

    int64_t remainingMilliseconds() const { return _time; }

private:
    engine::GameObject* sibling(std::string_view name) const;
    void pressAttack();
    void pressUnlock();
    void pressAutoFire();
    void takeUpRunningAutoFire();

    double lastTime = 0;  // game time the run began
    float nowTime = 0;
    double textTime = 0;  // seconds left of the run
    engine::Ref<engine::Text> timeText;
    engine::Ref<gameManage> gm;
    int64_t _time = 0;    // textTime as whole milliseconds
};

} // namespace game
