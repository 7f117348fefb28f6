/*
 * Exposes the list's category, count and page position to field visitors.
 */
#include "game/battle/shop_list.h"

namespace game {

void ShopList::fields(engine::FieldVisitor& v) {
    v("ItemsCategory", ItemsCategory);
    v("ItemsCount", ItemsCount);
    v("PageIndex", PageIndex);
}

} // namespace game
