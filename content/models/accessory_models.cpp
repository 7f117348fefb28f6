/*
 * Builds the wearable accessories as hidden objects hung on a figure's head or chest. For each
 * catalogue type buildAccessoryHolders makes one holder on the right anchor, and
 * buildAccessoryItems fills it with one object per item, assembled from primitives. The holders
 * are returned so that the caller can reach them.
 */
#include "content/models/accessory_models.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "game/menu/shop_item.h"

namespace content {

using namespace engine;

void buildAccessoryItems(Engine& engine, const AccessoryType& type, GameObject& holder) {
    for (const AccessoryItem& item : type.items) {
        GameObject* itemObject = engine.createObject(item.name, &holder);
        itemObject->addComponent<game::ShopItem>()->Price = item.price;
        // Numbers the parts from 0 again for each item: "part0", "part1" and so on.
        int k = 0;
        for (const PrimitivePart& part : item.parts) {
            PartLook look;
            look.color = part.color;
            look.specular = 0.35f;
            addPrimitive(engine, itemObject, "part" + std::to_string(k++), part.shape, part.position,
                         part.rotationDegrees, part.scale, look);
        }
        itemObject->setActive(false); // the manager shows what the store says is worn
    }
}

std::vector<Ref<Transform>> buildAccessoryHolders(Engine& engine, const AccessoryCatalogue& catalogue,
                                                  GameObject& headAnchor, GameObject& chestAnchor) {
    // Follows the order of catalogue.types, while a holder's name uses type.index, so a list
    // position matches the name's number only if the catalogue is sorted that way.
    std::vector<Ref<Transform>> holders;
    for (const AccessoryType& type : catalogue.types) {
        // Any anchor other than Head ends up on the chest.
        GameObject* anchor = type.anchor == AccessoryAnchor::Head ? &headAnchor : &chestAnchor;
        GameObject* holder = engine.createObject("ShopItemsTypes" + std::to_string(type.index), anchor);
        buildAccessoryItems(engine, type, *holder);
        holders.emplace_back(&holder->transform());
    }
    return holders;
}

} // namespace content
