// AutoFireTranslate: on an auto-fire button; when the button's object starts, its label takes the
// auto-fire text of the stored language. An index outside 0..6 leaves the label as it is.
#pragma once

#include "engine/core/component.h"

#include <array>
#include <string_view>

namespace game {

class AutoFireTranslate final : public engine::Component {
    ENGINE_COMPONENT(AutoFireTranslate)
public:
    AutoFireTranslate(); // fills _translateStrings from the battle text table

    void start() override;

private:
    void TranslateButtonText(int index);

    std::array<std::string_view, 7> _translateStrings;
};

} // namespace game
