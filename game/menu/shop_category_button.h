// ShopCategoryButton: one of a shop screen's category buttons, showing whether its accessory type is
// the one open: its background takes `selectedColor` while it is, `normalColor` otherwise. The menu
// manager marks every category button each time it opens a type.
//
// Scene wiring: put it on the button, whose Image is its background; set `type` to the accessory type
// the button opens.
#pragma once

#include "engine/core/component.h"

namespace game {

class ShopCategoryButton final : public engine::Component {
    ENGINE_COMPONENT(ShopCategoryButton)
public:
    int type = 0;
    glm::vec4 normalColor{1.0f};
    glm::vec4 selectedColor{1.0f};

    void fields(engine::FieldVisitor& v) override;

    // Marks the button selected exactly when `openType` is its type.
    void ShowType(int openType);

    bool selected() const { return _selected.get(); }

private:
    engine::RuntimeState<bool> _selected;
};

} // namespace game
