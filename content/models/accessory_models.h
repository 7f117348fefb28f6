// The dummy's accessory holders: one object per accessory type, named "ShopItemsTypes" + index, whose
// children are that type's items in catalogue order (item 0 the "none" item), each a model built from
// primitives with a ShopItem carrying its price. Both scenes dress their dummy this way.
#pragma once

#include "content/catalogue/accessory_catalogue.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace content {

// The items of one accessory type as children of `holder`, in catalogue order, each inactive: the
// models the dummies wear, also used where the loot boxes show what they gave.
void buildAccessoryItems(engine::Engine& engine, const AccessoryType& type, engine::GameObject& holder);

// headAnchor's origin is the head centre, chestAnchor's the chest centre; both face +z.
std::vector<engine::Ref<engine::Transform>> buildAccessoryHolders(engine::Engine& engine,
                                                                  const AccessoryCatalogue& catalogue,
                                                                  engine::GameObject& headAnchor,
                                                                  engine::GameObject& chestAnchor);

} // namespace content
