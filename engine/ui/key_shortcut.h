// Presses a button when a key goes down: Escape does what the screen's back or menu button does.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {

class Button;

class KeyShortcut final : public Component {
    ENGINE_COMPONENT(KeyShortcut)
public:
    std::string key = "escape";
    Ref<Button> target;

    void fields(FieldVisitor& v) override;
    void update() override;
};

} // namespace engine
