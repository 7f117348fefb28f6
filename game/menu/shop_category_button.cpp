/*
 * Keeps a button's selected flag and background colour in step with the type that is open.
 */
#include "game/menu/shop_category_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

using namespace engine;

void ShopCategoryButton::fields(FieldVisitor& v) {
    v("type", type);
    v("normalColor", normalColor);
    v("selectedColor", selectedColor);
    v("_selected", _selected);
}

// The flag follows each call both ways, so a call with another type clears the mark.
void ShopCategoryButton::ShowType(int openType) {
    _selected = openType == type;
    if (Image* background = gameObject().getComponent<Image>())
        background->color = _selected.get() ? selectedColor : normalColor;
}

} // namespace game
