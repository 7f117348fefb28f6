// Loot_Box_FX: the loot box view of the menu. Opens a bought box in a staged sequence (the build-up
// glow and the box's animation, then the light inside fading from 5 to 0 over 1.8 s with god rays),
// reveals the three accessories drawn at the purchase in the slots "Items"/"Slot1".."Slot3", hands
// them to the manager to announce, shows the 3D pick markers one after another, and lets the player
// tap a slot to wear its accessory.
//
// What the scene gives it: the view's root carries this component and stays active; its pick test
// runs every frame while `LootBoxChoose`, the view's panel, is shown. Under the root, "Items" holds the
// slots; each slot holds the tier nodes "Basic", "Advanced", "Unique", each of five groups mirroring the
// shop's lists of the tier's types (child k of group g is item k of type offset + g), and its pick marker
// (`SelectButton3D` element slot - 1) as a direct child with a collider. `SelectionInfo`, a panel of the
// view, shows while any of the markers does.
#pragma once

#include "engine/core/component.h"
#include "game/menu/loot_draw.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Light;
class Transform;
} // namespace engine

namespace game {

class Loot_Box_FX final : public engine::Component {
    ENGINE_COMPONENT(Loot_Box_FX)
public:
    template <class T> using Ref = engine::Ref<T>;

    Ref<engine::GameObject> lootBoxAnim; // the box model; every Animation under it plays "open"
    Ref<engine::GameObject> lootBoxFX;
    Ref<engine::Light> insideLight;
    Ref<engine::GameObject> godRays;
    Ref<engine::GameObject> buildupGlow;
    Ref<engine::GameObject> Items;
    std::vector<Ref<engine::Transform>> Slot;            // the three slots; nothing reads them
    std::vector<Ref<engine::GameObject>> SelectButton;   // nothing reads them
    std::vector<Ref<engine::GameObject>> SelectButton3D; // the pick markers of slots 1 to 3
    std::vector<Ref<engine::GameObject>> TypeTexts;      // the labels of box types 1 to 3
    Ref<engine::GameObject> GameManager;                 // the manager's object, with the sound player
    Ref<engine::GameObject> BackButton;
    Ref<engine::GameObject> LootBoxChoose;
    Ref<engine::AudioSource> audio;        // the opening sound
    Ref<engine::GameObject> SelectionInfo; // the hint to tap an accessory, shown while any pick marker is

    // The opening's waits, in seconds.
    static constexpr double kBeforeBuildUp = 0.55;
    static constexpr double kBuildUp = 1.55;
    static constexpr double kBetweenSlots = 0.25;
    static constexpr double kBeforeMarkers = 0.4;
    static constexpr double kBetweenMarkers = 0.2;
    static constexpr float kPickReach = 1024.0f;
    static constexpr const char* kOpenClip = "open";

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void update() override;

    // Opens a box of type 1 to 3 whose three accessories were drawn, and paid for, at the purchase.
    void OpenLootBox(int type, const std::array<loot_draw::LootItem, loot_draw::kSlots>& drawn);
    // Also ends an opening still under way, its light put out.
    void HideRandomizedItems();
    // Shows the given panel (the odds information) when it is hidden, hides it when it is shown.
    void InfoSwitch(engine::GameObject* go);
    // Hides the three pick markers.
    void Select(int id);

    bool isBoxOpened() const { return boxOpened; }
    std::pair<int, int> lootIndex(int slot) const { return LootIndex[size_t(slot)]; }

private:
    engine::Routine openingRoutine();
    engine::Routine lightFade();
    void revealSlot(engine::GameObject& holder, int slot);
    void pick();               // the slot under the pointer, if any
    void pickSlot(int slot);   // slot 1 to 3 wears its accessory; 0 (the room) only brings the way back
    void showMarker(int slot, bool on); // and the hint with the markers

    float fadeStart = 5.0f;
    float fadeEnd = 0.0f;
    float fadeTime = 1.8f;
    float t = 0.0f;
    bool boxOpened = false;
    std::vector<Ref<engine::GameObject>> RandomizedItems;
    int SelectedType = 0;
    std::vector<std::pair<int, int>> LootIndex;
    int LastScreenTypeIndex = 0;
};

} // namespace game
