#include "content/scenes/menu_loot.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/models/accessory_models.h"
#include "content/models/model_builder.h"
#include "content/scenes/menu_scene.h"
#include "content/ui/ui_builder.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_extra_texts.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/loot_box_fx.h"
#include "game/menu/loot_draw.h"
#include "game/services/free_coin.h"
#include "game/weapons/helpers/sound_resources.h"

#include <string>

namespace content {

using namespace engine;
namespace loot_draw = game::loot_draw;

namespace {

const glm::vec3 kPanelColor = hexColor(0x2B2118);
const glm::vec3 kAccent = hexColor(0xD9822B);
const glm::vec3 kButtonColor = hexColor(0x4A3A2C);
const glm::vec3 kLight = hexColor(0xFFF4D6);
const glm::vec3 kGold = hexColor(0xFFD36B);

// The chest stands at (0.7, 0, 0.2) at 0.6 of its size, on the screen's left of the dummy; the view's
// effects sit on it, and its slots float in a row on the other side, where the main menu's buttons
// stood, at a size that shows what each accessory is.
constexpr glm::vec3 kChestPlace{0.7f, 0.0f, 0.2f};
constexpr float kChestScale = 0.6f;
constexpr glm::vec3 kItemsPlace{-1.8f, 1.22f, 1.0f};
constexpr float kItemsScale = 1.6f;
constexpr float kSlotSpacing = 0.36f; // before the scale

// Menu text slots the view shows: the tier words (42..44) name the box being opened, 45 is "Info",
// 46 "Loots"; the odds lines of the basic, advanced and unique boxes start at 48, 54 and 51; 57,
// "Selection info", heads the hint shown with the pick markers.
constexpr int kTierSlots[] = {42, 43, 44};
constexpr int kOddsSlots[] = {48, 54, 51};
constexpr int kInfoSlot = 45;
constexpr int kLootsSlot = 46;
constexpr int kSelectionInfoSlot = 57;

GameObject* buildGodRays(Engine& engine, GameObject* root) {
    GameObject* rays = engine.createObject("godRays", root);
    rays->transform().setLocalPosition({0, 0.25f, 0});
    const PartLook ray{kGold, 0.0f, 1.0f, hexColor(0xFFC640), false};
    for (int i = 0; i < 7; ++i) {
        const float yaw = float(i) * 360.0f / 7.0f;
        const float lean = i % 2 ? 16.0f : 9.0f;
        GameObject* pivot = engine.createObject("ray" + std::to_string(i), rays);
        pivot->transform().setLocalEulerAngles({lean, yaw, 0});
        addPrimitive(engine, pivot, "beam", PrimitiveShape::Box, {0, 0.55f + 0.1f * float(i % 3), 0}, {},
                     {0.025f, 1.1f + 0.2f * float(i % 3), 0.004f}, ray);
    }
    auto* turn = rays->addComponent<Animation>();
    turn->addClip(ProceduralClip::make("turn", 12.0f, true).spin({0, 1, 0}, 30.0f));
    return rays;
}

GameObject* buildBuildupGlow(Engine& engine, GameObject* root) {
    GameObject* glow = engine.createObject("buildupGlow", root);
    glow->transform().setLocalPosition({0, 0.02f, 0});
    const PartLook ring{kGold, 0.0f, 1.0f, hexColor(0xE09A20), false};
    addPrimitive(engine, glow, "ring", PrimitiveShape::Torus, {}, {}, {0.75f, 0.6f, 0.75f}, ring);
    addPrimitive(engine, glow, "innerRing", PrimitiveShape::Torus, {}, {}, {0.55f, 0.4f, 0.55f}, ring);
    auto* pulse = glow->addComponent<Animation>();
    pulse->addClip(ProceduralClip::make("pulse", 0.5f, true).scalePulse({1.25f, 1.0f, 1.25f}));
    return glow;
}

GameObject* buildOpeningBurst(Engine& engine, GameObject* root) {
    GameObject* burst = engine.createObject("lootBoxFX", root);
    burst->transform().setLocalPosition({0, 0.25f, 0});
    burst->transform().setLocalEulerAngles({-90, 0, 0}); // the cone points up
    auto* fx = burst->addComponent<ParticleSystem>();
    fx->duration = 1.6f;
    fx->looping = true;
    fx->rateOverTime = 40.0f;
    fx->bursts = {{1.45f, 60}};
    fx->maxParticles = 160;
    fx->simulationSpace = SimulationSpace::World;
    fx->startLifetime = {0.5f, 1.1f};
    fx->startSpeed = {0.6f, 2.2f};
    fx->startSize = {0.02f, 0.05f};
    fx->startColor = glm::vec4(kGold, 1.0f);
    fx->gravityModifier = 0.15f;
    fx->shape = ParticleShape::Cone;
    fx->shapeRadius = 0.12f;
    fx->shapeAngle = 35.0f;
    fx->setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {1, 0.6f, 0.2f, 0}));
    return burst;
}

// A slot: for each tier its five groups, which hold the items of the tier's types as the shop shows
// them, and the slot's pick marker, a ring under the item whose collider takes the tap.
GameObject* buildSlot(Engine& engine, GameObject* items, int slot, const AccessoryCatalogue& accessories) {
    GameObject* s = engine.createObject("Slot" + std::to_string(slot), items);
    // Slot 1 on the left as the player sees it: the camera looks down -z, so along -x.
    s->transform().setLocalPosition({(2.0f - float(slot)) * kSlotSpacing, 0, 0});
    for (loot_draw::Tier tier :
         {loot_draw::Tier::Basic, loot_draw::Tier::Advanced, loot_draw::Tier::Unique}) {
        GameObject* tierNode = engine.createObject(std::string(loot_draw::tierName(tier)), s);
        for (int g = 0; g < loot_draw::kGroupsPerTier; ++g) {
            const int type = loot_draw::typeOffset(tier) + g;
            GameObject* group = engine.createObject("Type" + std::to_string(type), tierNode);
            const AccessoryType& shown = accessories.types[size_t(type)];
            buildAccessoryItems(engine, shown, *group);
            // Each accessory floats centred on its slot: the dummy's head or chest is not there to
            // hold it up, or down.
            for (size_t k = 0; k < shown.items.size(); ++k) {
                const std::vector<PrimitivePart>& parts = shown.items[k].parts;
                glm::vec3 centre(0.0f);
                for (const PrimitivePart& part : parts)
                    centre += part.position / float(parts.size());
                group->transform().child(k)->setLocalPosition(-centre);
            }
        }
    }
    GameObject* marker = engine.createObject("SelectButton3D" + std::to_string(slot - 1), s);
    const PartLook ring{kAccent, 0.6f, 48.0f, hexColor(0x5A3010), false};
    addPrimitive(engine, marker, "ring", PrimitiveShape::Torus, {0, -0.18f, 0}, {}, {0.24f, 0.4f, 0.24f},
                 ring);
    // The collider takes a tap on the accessory above the ring as well as on the ring.
    marker->addComponent<BoxCollider>()->size = {0.32f, 0.42f, 0.32f};
    auto* bob = marker->addComponent<Animation>();
    bob->addClip(ProceduralClip::make("bob", 1.2f, true).bob({0, 0.02f, 0}, 1.0f / 1.2f));
    marker->setActive(false);
    s->setActive(false);
    return s;
}

GameObject* labelled(UiBuilder& ui, GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, glm::vec3 color, std::string label, int fontSize) {
    GameObject* b =
        ui.button(parent, std::move(name), anchor, offset, size, color, std::move(label), fontSize);
    Text* t = b->findChild("Text")->getComponent<Text>();
    t->bestFit = true;
    t->minFontSize = 12;
    t->rectTransform()->sizeDelta = {-24, 0};
    return b;
}

Text* mirrorText(UiBuilder& ui, GameObject* parent, std::string name, int fontSize, MenuLayout& m, int slot,
                 TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* t = ui.text(parent, std::move(name), "", fontSize, kLight, alignment, 10, 10);
    t->bestFit = true;
    t->minFontSize = 12;
    m.mirrors.emplace_back(t, m.texty[size_t(slot)]);
    return t;
}

// The odds of the three boxes, one column each: the box's tier and its three lines.
GameObject* buildInfoPanel(UiBuilder& ui, GameObject* view, MenuLayout& m) {
    // Along the bottom, over the view's buttons, so that it fits beside neither of them even where the
    // screen is narrow (a large interface size).
    GameObject* info = ui.panel(view, "Info", {0.5f, 1}, {0, -104}, {740, 236}, kPanelColor, 0.95f, 20);
    for (int box = 0; box < 3; ++box) {
        GameObject* column = ui.panel(info, "Box" + std::to_string(box + 1), {0, 0},
                                      {14 + float(box) * 240, 14}, {232, 208}, kButtonColor, 1.0f, 14);
        GameObject* head = ui.panel(column, "Tier", {0.5f, 0}, {0, 6}, {220, 50}, kPanelColor, 0.0f);
        mirrorText(ui, head, "Text", 26, m, kTierSlots[box])->fontStyle = FontStyle::Bold;
        for (int line = 0; line < 3; ++line) {
            GameObject* row = ui.panel(column, "Odds" + std::to_string(line), {0.5f, 0},
                                       {0, 60 + float(line) * 48}, {220, 44}, kPanelColor, 0.0f);
            mirrorText(ui, row, "Text", 22, m, kOddsSlots[box] + line);
        }
    }
    info->setActive(false);
    return info;
}

// The hint that a tap on an accessory wears it, in the top right corner, over the slots, under the
// row of the coin counter and the box's banner (which a narrow screen leaves no room beside): its
// heading and the line.
GameObject* buildSelectionInfo(UiBuilder& ui, GameObject* view, MenuLayout& m) {
    GameObject* hint = ui.panel(view, "SelectionInfo", {1, 0}, {-24, 126}, {340, 96}, kPanelColor, 0.9f, 18);
    GameObject* head = ui.panel(hint, "Title", {0.5f, 0}, {0, 4}, {320, 34}, kPanelColor, 0.0f);
    Text* title = ui.text(head, "Text", "", 24, kGold, TextAnchor::MiddleCenter, 10, 10);
    title->fontStyle = FontStyle::Bold;
    title->bestFit = true;
    title->minFontSize = 12;
    m.texty[kSelectionInfoSlot] = title;
    GameObject* body = ui.panel(hint, "Line", {0.5f, 0}, {0, 38}, {320, 54}, kPanelColor, 0.0f);
    Text* line = ui.text(body, "Text", "", 20, kLight, TextAnchor::MiddleCenter, 10, 10);
    line->bestFit = true;
    line->minFontSize = 12;
    line->gameObject().addComponent<game::LocalisedLabel>()->key =
        std::string(game::menu_extra_texts::kTapToWear);
    hint->setActive(false);
    return hint;
}

} // namespace

void addLootChestOpening(Engine& engine, GameObject& chest) {
    auto* rattle = chest.addComponent<Animation>();
    rattle->playAutomatically = false;
    rattle->addClip(ProceduralClip::make(game::Loot_Box_FX::kOpenClip, 1.5f)
                        .shake({0, 0, 1}, 5.0f, 11.0f, 0.2f)
                        .scalePulse(1.08f, Ease::Smooth, 0.9f));
    // The lid and its lock turn on the chest's back top edge.
    GameObject* hinge = engine.createObject("LidHinge", &chest);
    hinge->transform().setLocalPosition({0, 0.36f, -0.22f});
    for (const char* part : {"Lid", "Lock"})
        if (GameObject* p = chest.findChild(part)) p->transform().setParent(&hinge->transform(), true);
    auto* lid = hinge->addComponent<Animation>();
    lid->playAutomatically = false;
    lid->addClip(ProceduralClip::make(game::Loot_Box_FX::kOpenClip, 1.6f)
                     .turn({1, 0, 0}, -115.0f, 0.8f)
                     .holdLastPose());
}

void buildLootBoxes(Engine& engine, MenuLayout& m, game::gameManage_charSelect& manager,
                    const AccessoryCatalogue& accessories) {
    GameObject& managerObject = manager.gameObject();
    if (!managerObject.getComponent<game::soundResources>())
        managerObject.addComponent<game::soundResources>();

    GameObject* root = engine.createObject("Loot_Box_FX");
    root->transform().setPosition(kChestPlace);
    auto* fx = root->addComponent<game::Loot_Box_FX>();
    fx->lootBoxAnim = m.lootChest;
    fx->GameManager = &managerObject;
    fx->lootBoxFX = buildOpeningBurst(engine, root);
    fx->buildupGlow = buildBuildupGlow(engine, root);
    fx->godRays = buildGodRays(engine, root);

    GameObject* lightObject = engine.createObject("insideLight", root);
    lightObject->transform().setLocalPosition({0, 0.3f * kChestScale, 0});
    auto* light = lightObject->addComponent<Light>();
    light->type = LightType::Point;
    light->color = hexColor(0xFFC860);
    light->range = 3.0f;
    light->intensity = 0.0f; // dark in the closed box; the opening fades it from 5 to 0
    fx->insideLight = light;

    auto* sound = root->addComponent<AudioSource>();
    sound->clip = engine.resources().audioClip("sounds/lootOpen");
    fx->audio = sound;

    GameObject* items = engine.createObject("Items", root);
    items->transform().setPosition(kItemsPlace);
    items->transform().setLocalScale(glm::vec3(kItemsScale));
    for (int slot = 1; slot <= loot_draw::kSlots; ++slot) {
        GameObject* s = buildSlot(engine, items, slot, accessories);
        fx->Slot.emplace_back(&s->transform());
        fx->SelectButton3D.emplace_back(s->findChild("SelectButton3D" + std::to_string(slot - 1)));
    }
    items->setActive(false);
    fx->Items = items;

    // The view's panel: the box's tier on top, the odds information and the way back at the bottom.
    UiBuilder ui(engine);
    GameObject* canvas = m.menu->parent();
    GameObject* view = engine.createObject("LootBoxChoose", canvas);
    view->addComponent<RectTransform>()->stretchToParent();
    // Narrow enough to keep clear of the coin counter on a large interface size's narrower screen.
    GameObject* banner = ui.panel(view, "Banner", {0.5f, 0}, {0, 18}, {440, 96}, kPanelColor, 0.9f, 18);
    GameObject* title = ui.panel(banner, "Title", {0.5f, 0}, {0, 4}, {420, 34}, kPanelColor, 0.0f);
    Text* loots = ui.text(title, "Text", "Loots", 24, kLight, TextAnchor::MiddleCenter, 10, 10);
    loots->bestFit = true;
    loots->minFontSize = 12;
    m.texty[kLootsSlot] = loots;
    GameObject* typeRow = ui.panel(banner, "Type", {0.5f, 0}, {0, 40}, {420, 52}, kPanelColor, 0.0f);
    for (int box = 0; box < 3; ++box) {
        GameObject* holder = ui.panel(typeRow, "TypeTexts" + std::to_string(box), {0.5f, 0.5f}, {0, 0},
                                      {420, 52}, kPanelColor, 0.0f);
        Text* t = mirrorText(ui, holder, "Text", 40, m, kTierSlots[box]);
        t->fontStyle = FontStyle::Bold;
        t->color = glm::vec4(kGold, 1.0f);
        fx->TypeTexts.emplace_back(holder);
    }

    // The view's own coin counter, one more of the manager's (and free coins') counters: the main
    // menu's goes with the menu.
    GameObject* counter = ui.panel(view, "CoinCounter", {0, 0}, {24, 18}, {250, 64}, kPanelColor, 0.78f, 18);
    ui.image(counter, "coinIcon", {0, 0.5f}, {14, 0}, {40, 40}, hexColor(0xF2C230), 20);
    Text* coins = ui.text(counter, "coinText4", "0", 34, kLight, TextAnchor::MiddleLeft, 64, 12);
    manager.coinText.emplace_back(coins);
    if (auto* freeCoins = managerObject.getComponent<game::freeCoin>())
        freeCoins->coinText.emplace_back(coins);

    fx->SelectionInfo = buildSelectionInfo(ui, view, m);
    GameObject* info = buildInfoPanel(ui, view, m);
    GameObject* infoButton =
        labelled(ui, view, "InfoSwitch", {0, 1}, {24, -24}, {200, 68}, kButtonColor, "Info", 30);
    m.texty[kInfoSlot] = infoButton->findChild("Text")->getComponent<Text>();
    infoButton->getComponent<Button>()->onClick.add(*fx, "InfoSwitch", Ref<GameObject>(info));

    GameObject* back =
        labelled(ui, view, "GetBackToCharSelect", {1, 1}, {-24, -24}, {240, 68}, kAccent, "Back", 30);
    m.mirrors.emplace_back(back->findChild("Text")->getComponent<Text>(), m.texty[14]);
    // Back: the drawn accessories and the view go, and the shop opens on the box's screen.
    Button* backButton = back->getComponent<Button>();
    backButton->onClick.add(*fx, "HideRandomizedItems");
    backButton->onClick.add(manager, "GetBackToCharSelect");
    for (GameObject* o : {view, items, m.lootChest, back})
        backButton->onClick.add(o->transform(), "setActive", false);
    view->addComponent<KeyShortcut>()->target = backButton;
    back->setActive(false);
    fx->BackButton = back;
    view->setActive(false);
    fx->LootBoxChoose = view;

    for (int box = 1; box <= 3; ++box)
        m.lootMenu->findChild("ChooseLootBox" + std::to_string(box))
            ->getComponent<Button>()
            ->onClick.add(manager, "ChooseLootBox", box);
}

} // namespace content
