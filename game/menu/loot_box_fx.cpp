/*
 * Stages the opening of a loot box as a timed routine and turns taps or number keys into wearing
 * one of the drawn accessories. OpenLootBox stores the draw in LootIndex before it starts the
 * routine; the reveal, the announcements and the later pick all read it from there.
 * RandomizedItems remembers which objects were revealed, so that HideRandomizedItems can switch
 * them off again. The light fade runs as a second routine beside the opening, and both end when
 * the view is hidden or another box is opened.
 */
#include "game/menu/loot_box_fx.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/event_system.h"
#include "game/menu/game_manage_char_select.h"
#include "game/services/free_coin.h"
#include "game/weapons/helpers/sound_resources.h"

#include <algorithm>
#include <string>

namespace game {

using namespace engine;

void Loot_Box_FX::fields(FieldVisitor& v) {
    v("lootBoxAnim", lootBoxAnim);
    v("lootBoxFX", lootBoxFX);
    v("insideLight", insideLight);
    v("godRays", godRays);
    v("buildupGlow", buildupGlow);
    v("Items", Items);
    v("Slot", Slot);
    v("SelectButton", SelectButton);
    v("SelectButton3D", SelectButton3D);
    v("TypeTexts", TypeTexts);
    v("GameManager", GameManager);
    v("fadeStart", fadeStart);
    v("fadeEnd", fadeEnd);
    v("fadeTime", fadeTime);
    v("t", t);
    v("boxOpened", boxOpened);
    v("RandomizedItems", RandomizedItems);
    v("BackButton", BackButton);
    v("LootBoxChoose", LootBoxChoose);
    v("audio", audio);
    v("SelectedType", SelectedType);
    // Shown as [type, item] per slot; nothing in it refers to an object.
    std::vector<std::vector<int>> shown;
    // The visitor gets a copy built from the pairs, so a change made to it does not reach
    // LootIndex.
    for (auto [type, item] : LootIndex)
        shown.push_back({type, item});
    v("LootIndex", shown);
    v("LastScreenTypeIndex", LastScreenTypeIndex);
    v("SelectionInfo", SelectionInfo);
}

void Loot_Box_FX::bindMethods(MethodTable& t) {
    t.bind("HideRandomizedItems", &Loot_Box_FX::HideRandomizedItems);
    t.bind("InfoSwitch", &Loot_Box_FX::InfoSwitch);
    t.bind("Select", &Loot_Box_FX::Select);
}

void Loot_Box_FX::start() {
    for (const Ref<GameObject>& o : {lootBoxFX, godRays, buildupGlow})
        if (o) o->setActive(false);
    // Both lists get one entry per slot, because revealSlot and lootIndex index them without a
    // bounds check.
    RandomizedItems.assign(loot_draw::kSlots, {});
    LootIndex.assign(loot_draw::kSlots, {0, 0});
}

void Loot_Box_FX::OpenLootBox(int type, const std::array<loot_draw::LootItem, loot_draw::kSlots>& drawn) {
    // An opening still waiting must end first, or it would go on to reveal slots and show markers
    // in the middle of the new one.
    stopAllRoutines();
    LootIndex.resize(loot_draw::kSlots);
    RandomizedItems.resize(loot_draw::kSlots);
    for (size_t i = 0; i < drawn.size(); ++i)
        LootIndex[i] = {drawn[i].type, drawn[i].item};

    if (Items) Items->setActive(true);
    LastScreenTypeIndex = type;
    if (LootBoxChoose) LootBoxChoose->setActive(true);
    // Box types count from 1 and the labels from 0, so type 2 shows element 1 and hides the
    // others.
    for (size_t i = 0; i < TypeTexts.size(); ++i)
        if (TypeTexts[i]) TypeTexts[i]->setActive(int(i) == type - 1);
    SelectedType = type;
    for (int slot = 0; slot < loot_draw::kSlots; ++slot)
        showMarker(slot, false);
    startRoutine(openingRoutine());
}

// With the waits as set, the build-up starts at 0.55 s, the light and rays at 2.10 s, the slots
// appear at 2.35, 2.60 and 2.85 s, and the markers at 3.25, 3.45 and 3.65 s.
Routine Loot_Box_FX::openingRoutine() {
    co_await waitSeconds(kBeforeBuildUp);

    if (lootBoxFX) lootBoxFX->setActive(true);
    if (buildupGlow) buildupGlow->setActive(true);
    if (audio) audio->play();
    if (lootBoxAnim)
        for (Animation* a : lootBoxAnim->getComponentsInChildren<Animation>())
            a->play(kOpenClip);
    co_await waitSeconds(kBuildUp);

    // Started as its own routine rather than awaited, so the slots are revealed while the light is
    // still fading.
    startRoutine(lightFade());
    if (godRays) godRays->setActive(true);
    boxOpened = true;
    GameObject* holder = Items.get();
    co_await waitSeconds(kBetweenSlots);

    for (int slot = 1; slot <= loot_draw::kSlots; ++slot) {
        if (holder) revealSlot(*holder, slot);
        if (slot < loot_draw::kSlots) co_await waitSeconds(kBetweenSlots);
    }

    // The manager hears of the draw only after the last slot is revealed, in slot order, so no
    // announcement gives an accessory away early.
    GameObject* managerObject = GameManager.get();
    if (auto* manager = managerObject ? managerObject->getComponent<gameManage_charSelect>() : nullptr)
        for (const std::pair<int, int>& drawn : LootIndex)
            manager->LootingButton(drawn);

    co_await waitSeconds(kBeforeMarkers);
    showMarker(0, true);
    co_await waitSeconds(kBetweenMarkers);
    showMarker(1, true);
    co_await waitSeconds(kBetweenMarkers);
    showMarker(2, true);
}

// Shows slot `slot`'s drawn accessory in place: "Slot" + slot / tier / group / item.
void Loot_Box_FX::revealSlot(GameObject& holder, int slot) {
    GameObject* slotObject = holder.findChild("Slot" + std::to_string(slot));
    if (!slotObject) {
        log::warning("Loot_Box_FX: Items has no Slot" + std::to_string(slot));
        return;
    }
    slotObject->setActive(true);
    const auto [type, item] = LootIndex[size_t(slot - 1)];
    const loot_draw::Tier tier = loot_draw::tierOf(type);
    const std::string_view tierName = loot_draw::tierName(tier);
    if (SelectedType == 2) log::info(std::string(tierName));
    GameObject* tierNode = slotObject->findChild(tierName);
    // The group is the type's position within its tier: with an offset of 5, type 7 would be child
    // 2. A negative group or item turns into a huge size_t and fails the bounds checks, ending in
    // the warning below.
    const int group = type - loot_draw::typeOffset(tier);
    Transform* groupNode = tierNode && size_t(group) < tierNode->transform().childCount()
                               ? tierNode->transform().child(size_t(group))
                               : nullptr;
    if (!groupNode || size_t(item) >= groupNode->childCount()) {
        log::warning("Loot_Box_FX: Slot" + std::to_string(slot) + " has no item " + std::to_string(item) +
                     " of type " + std::to_string(type));
        return;
    }
    GameObject& shown = groupNode->child(size_t(item))->gameObject();
    // Kept so that HideRandomizedItems can find it. Only the slot and the item are switched on
    // here; the tier and group nodes between them must already be active for the item to be seen.
    RandomizedItems[size_t(slot - 1)] = &shown;
    shown.setActive(true);
}

Routine Loot_Box_FX::lightFade() {
    while (t < fadeTime) {
        t += float(deltaTime());
        if (insideLight)
            insideLight->intensity = fadeStart + (fadeEnd - fadeStart) * std::clamp(t / fadeTime, 0.0f, 1.0f);
        co_await nextFrame();
    }
    t = 0.0f;
}

void Loot_Box_FX::HideRandomizedItems() {
    // Hidden halfway, the opening goes no further, and the light does not stay lit in an empty room:
    // the accessories are owned since the purchase.
    stopAllRoutines();
    if (insideLight) insideLight->intensity = fadeEnd;
    for (const Ref<GameObject>& item : RandomizedItems)
        if (item) item->setActive(false);
    for (const Ref<GameObject>& o : {lootBoxFX, godRays, buildupGlow})
        if (o) o->setActive(false);
    // A fade stopped halfway never reaches its own reset, and the next one would start from the
    // middle.
    t = 0.0f;
    boxOpened = false;
}

void Loot_Box_FX::InfoSwitch(GameObject* go) {
    if (go) go->setActive(!go->activeSelf());
}

// The argument is ignored. Hiding the last marker also hides the hint, and the number keys pick
// nothing until markers show again.
void Loot_Box_FX::Select(int) {
    for (int slot = 0; slot < loot_draw::kSlots; ++slot)
        showMarker(slot, false);
}

void Loot_Box_FX::showMarker(int slot, bool on) {
    if (size_t(slot) < SelectButton3D.size() && SelectButton3D[size_t(slot)])
        SelectButton3D[size_t(slot)]->setActive(on);
    if (!SelectionInfo) return;
    // Worked out from all the markers on each call, so the hint stays while one is left and goes
    // with the last.
    const bool anyShown =
        std::any_of(SelectButton3D.begin(), SelectButton3D.end(),
                    [](const Ref<GameObject>& marker) { return marker && marker->activeSelf(); });
    SelectionInfo->setActive(anyShown);
}

void Loot_Box_FX::update() {
    // Taps pick only while the view is open.
    if (!LootBoxChoose || !LootBoxChoose->activeInHierarchy()) return;
    const Input* input = engine().service<Input>();
    if (!input) return;
    // The number keys pick a slot whose marker shows, for a player without a pointer.
    for (int n = 1; n <= loot_draw::kSlots && size_t(n) <= SelectButton3D.size(); ++n) {
        const GameObject* marker = SelectButton3D[size_t(n - 1)].get();
        // Alpha0 + n is the key for digit n, so 2 picks slot 2. Returning at once keeps a click in
        // the same frame from picking a second time.
        if (marker && marker->activeInHierarchy() && input->getKeyDown(int(engine::KeyCode::Alpha0) + n)) {
            pickSlot(n);
            return;
        }
    }
    if (!input->getMouseButtonDown(0)) return;
    // A press on one of the view's buttons is that button's, not a tap into the room behind it.
    if (const auto* events = engine().service<EventSystem>();
        events && events->isPointerOverUi(input->mousePosition()))
        return;
    pick();
}

// Relies on update having checked that the input service exists. A ray that hits nothing within
// reach does nothing at all, not even the click sound.
void Loot_Box_FX::pick() {
    Camera* camera = Camera::main(engine());
    PhysicsWorld* physics = PhysicsWorld::of(engine());
    if (!camera || !physics) return;
    RaycastHit hit;
    if (!physics->raycastFromCamera(*camera, engine().service<Input>()->mousePosition(), kPickReach, hit) ||
        !hit.collider)
        return;
    // Any hit in the room clicks and brings the way back; a hit on a slot also wears its accessory.
    int slot = 0;
    // A marker is a direct child of its slot, so only the immediate parent's name is compared: a
    // collider under "Slot2" gives 2, anything else leaves 0.
    const GameObject* parent = hit.collider->gameObject().parent();
    for (int n = 1; n <= loot_draw::kSlots; ++n)
        if (parent && parent->name() == "Slot" + std::to_string(n)) slot = n;
    pickSlot(slot);
}

void Loot_Box_FX::pickSlot(int slot) {
    GameObject* managerObject = GameManager.get();
    if (auto* sounds = managerObject ? managerObject->getComponent<soundResources>() : nullptr)
        sounds->play("Click");
    // Slot 0 fails this test, so a tap on the room changes nothing worn and skips to the back
    // button.
    if (slot >= 1 && slot <= loot_draw::kSlots && size_t(slot) <= LootIndex.size()) {
        Select(0);
        if (auto* manager = managerObject ? managerObject->getComponent<gameManage_charSelect>() : nullptr) {
            manager->SelectButton(LootIndex[size_t(slot - 1)].first, LootIndex[size_t(slot - 1)].second);
            // The dummy stands beside the slots: it shows what it wears now, clashes taken off.
            manager->GetSelectedItems();
        }
    }
    if (BackButton) BackButton->setActive(true);
}

} // namespace game
