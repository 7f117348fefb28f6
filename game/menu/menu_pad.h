// menuPad: the menu's Start button on a game controller. The main menu is the menu already, so
// Start opens what a game's Start opens besides, the settings, and closes them again: it presses the
// settings' way back while it is shown, else the main menu's settings button where a finger could
// press it now (shown, and no panel over it). Elsewhere, in the shop or over the loot boxes, Start
// does nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class menuPad final : public engine::Component {
    ENGINE_COMPONENT(menuPad)
public:
    engine::Ref<engine::GameObject> openButton;  // the main menu's ShowSettings
    engine::Ref<engine::GameObject> closeButton; // the settings' ShowMenu

    void fields(engine::FieldVisitor& v) override;
    void update() override;

private:
    bool pressIfUncovered(engine::GameObject* control);
};

} // namespace game
