// FGC_addItem: dresses a skinned character in clothing templates when it starts. Each clothing
// copy's skinned meshes move under the character and take the character's root bone and bones, so
// they bend with its skeleton. A clothing mesh names the bones it was skinned to; they are found in
// the character's bone list by name, so a garment fits any skeleton that has those bones. One whose
// bones the skeleton lacks is not put on at all (a half-attached garment would hang at rest while
// the rest of it walks), and the item's "not found" line is written as for an empty field.
#pragma once

#include "engine/core/component.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class FGC_addItem final : public engine::Component {
    ENGINE_COMPONENT(FGC_addItem)
public:
    engine::Ref<engine::GameObject> addItem1; // clothing templates; either may be empty
    engine::Ref<engine::GameObject> addItem2;

    void fields(engine::FieldVisitor& v) override;
    void start() override;

    // Puts on a copy of `item`; false when nothing was attached (no skin on the character, no
    // skinned mesh in the item, or a bone the skeleton lacks).
    bool AddNewItem(const engine::GameObject& item);
};

} // namespace game
