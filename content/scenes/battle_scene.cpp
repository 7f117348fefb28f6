#include "content/scenes/battle_scene.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/dummy/dummy_look.h"
#include "content/dummy/ragdoll_dummy.h"
#include "content/models/accessory_models.h"
#include "content/models/model_builder.h"
#include "content/scenes/battle_selector.h"
#include "content/scenes/range_room.h"
#include "content/ui/ui_builder.h"
#include "content/weapons/breakable_props.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_area.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/destruction.h"
#include "game/weapons/helpers/camera_jump.h"
#include "game/weapons/helpers/velocity_limit_spreader.h"
#include "game/core/tags.h"

namespace content {

using namespace engine;

namespace {

// Behind the lane and above it, so that the floor in front of the dummy, where weapons go, fills the
// lower half of the screen.
constexpr glm::vec3 kCameraPosition{0.0f, 2.2f, 5.2f};
constexpr glm::vec3 kCameraTarget{0.0f, 0.9f, 0.8f};

GameObject* buildCamera(Engine& engine) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag(game::tags::MainCamera);
    cam->transform().setPosition(kCameraPosition);
    cam->transform().lookAt(kCameraTarget);
    cam->addComponent<Camera>()->fieldOfView = 50.0f;
    cam->addComponent<game::cameraJump>(); // the tank's shots shake it
    // Coins fly to a point just in front of the lens, where the coin counter sits on screen
    // (top left).
    GameObject* coinPoint = engine.createObject("coinPoint", cam);
    coinPoint->setTag(game::tags::coinPoint);
    coinPoint->transform().setLocalPosition({-1.05f, 0.62f, 1.5f});
    return cam;
}

// An animator that plays `clip` whenever the trigger of the same name is set.
Animator* addTriggeredClip(GameObject& object, ProceduralClip clip) {
    auto* a = object.addComponent<Animator>();
    a->addTrigger(clip.name);
    AnimatorState state;
    state.name = clip.name;
    state.trigger = clip.name;
    state.clip = std::move(clip);
    a->addState(std::move(state));
    return a;
}

// Props standing beside the lane, left and right of the dummy: shots that stray break them, and so
// does a press on those that allow it. They stay broken for the rest of the battle.
void buildLaneBreakables(Engine& engine) {
    constexpr float kStandHeight = 0.42f;
    struct Standing {
        const char* name;
        BreakableShape shape;
        glm::vec3 at;
        float yaw;
        bool breakByClick;
        const char* tag;
    };
    const Standing props[] = {
        {"Crate", BreakableShape::Crate, {-1.35f, 0.18f, 0.45f}, 20, true, nullptr},
        {"Watermelon", BreakableShape::Watermelon, {-1.75f, 0.17f, 1.0f}, 70, true, nullptr},
        // On a stand, so that a shot fired past it at the dummy meets it at a barrel's rising height.
        {"Television", BreakableShape::Television, {1.35f, kStandHeight + 0.17f, 0.45f}, 160, false,
         game::tags::Destructible},
    };
    GameObject* stand = engine.createObject("TV Stand");
    stand->transform().setPosition({1.35f, kStandHeight * 0.5f, 0.45f});
    stand->transform().setEulerAngles({0, 160, 0});
    const glm::vec3 standSize{0.62f, kStandHeight, 0.42f};
    stand->addComponent<BoxCollider>()->size = standSize;
    addPrimitive(engine, stand, "StandLook", PrimitiveShape::Box, {0, 0, 0}, {0, 0, 0}, standSize,
                 {hexColor(0x5A3E2B), 0.15f, 12.0f, {}, true});
    for (const Standing& p : props) {
        GameObject* object = engine.createObject(p.name);
        object->transform().setPosition(p.at);
        object->transform().setEulerAngles({0, p.yaw, 0});
        auto* body = object->addComponent<Rigidbody>();
        body->mass = 3.0f;
        addBreakableParts(engine, *object, p.shape);
        object->getComponent<game::destruction>()->BreakByClick = p.breakByClick;
        if (p.tag) object->setTag(p.tag);
    }
}

} // namespace

void buildBattleScene(Engine& engine, const BattleSetup& setup) {
    buildCamera(engine);
    buildRangeRoom(engine);

    // The dummy, with the head's reaction and the accessory holders riding on it.
    GameObject* dummy = buildRagdollDummy(engine, nullptr, {0.0f, 0.0f, 0.0f});
    dressDummy(engine, *dummy);
    dummy->addComponent<game::VelocityLimitSpreader>();
    GameObject* headPart = dummy->findChild("Head");
    GameObject* chestPart = dummy->findChild("Chest");
    GameObject* headPivot = engine.createObject("HeadPivot", headPart);
    headPivot->setTag(game::tags::head);
    addTriggeredClip(*headPivot, ProceduralClip::make("hit", 0.45f)
                                     .shake({0, 0, 1}, 14.0f, 7.0f, 2.0f)
                                     .scalePulse(1.06f, Ease::Out, 0.2f));
    addDummyFace(engine, *headPivot);
    // Aim points sit about a barrel height below what they should hit: a gun turns its floor-level
    // pivot toward the point, so its muzzle line passes some 0.3 m above it (0.26 m of barrel height
    // over the cosine of the upward aim). These two bring shots to the chest and to the head.
    GameObject* aimChest = engine.createObject("playerPoint", chestPart);
    aimChest->setTag(game::tags::playerPoint);
    aimChest->transform().setLocalPosition({0.0f, -0.40f, 0.08f});
    GameObject* aimHead = engine.createObject("playerPoint (1)", chestPart);
    aimHead->setTag(game::tags::playerPoint);
    aimHead->transform().setLocalPosition({0.0f, -0.10f, 0.08f});
    // The tank comes in from off screen along +x, a little behind the dummy, and stops beside it.
    GameObject* tankPoint = engine.createObject("tankPoint");
    tankPoint->setTag(game::tags::tankPoint);
    tankPoint->transform().setPositionAndRotation({-9.0f, 0.0f, -1.0f}, quatFromEulerDegrees({0, 90, 0}));
    std::vector<Ref<Transform>> holders =
        buildAccessoryHolders(engine, *setup.accessories, *headPivot, *chestPart);
    buildLaneBreakables(engine);

    // The manager's object: the manager, the pointer control, the projectile pool and the hit sounds.
    GameObject* managerObject = engine.createObject("gameManage");
    managerObject->setTag(game::tags::gameManage);
    auto* manager = managerObject->addComponent<game::gameManage>();
    auto* pointer = managerObject->addComponent<game::control>();
    pointer->objNum = setup.startWeapon;
    managerObject->addComponent<game::ObjectsPooler>();
    manager->atkObj = setup.weaponTemplates;
    if (setup.weapons)
        for (const WeaponEntry& w : setup.weapons->weapons)
            manager->atkObjPiece.push_back(w.price);
    // Auto-fire spots beside the lane, out of the way of the weapons the player places in front of
    // the dummy, each marked by a pad; a spot's object is inactive (pad and all) while a run holds it.
    for (const glm::vec3 at :
         {glm::vec3{-2.4f, 0, 2.1f}, glm::vec3{2.4f, 0, 2.1f}, glm::vec3{-2.7f, 0, 1.0f}}) {
        GameObject* spot =
            engine.createObject("autoFirePoint" + std::to_string(manager->autoFirePoint.size()));
        spot->transform().setPosition(at);
        addPrimitive(engine, spot, "Pad", PrimitiveShape::Cylinder, {0, 0.005f, 0}, {}, {0.5f, 0.01f, 0.5f},
                     {hexColor(0x3FA34D), 0.1f, 8.0f, hexColor(0x0C2A10), false});
        manager->autoFirePoint.emplace_back(&spot->transform());
    }
    manager->autoFireCD = setup.weapons ? setup.weapons->autoFireCD : float(kDefaultAutoFireCD);
    auto* hitSource = managerObject->addComponent<AudioSource>();
    hitSource->volume = 0.9f;
    for (int i = 0;; ++i) {
        auto clip = engine.resources().audioClip("sounds/hit" + std::to_string(i));
        if (!clip) break;
        manager->HitClips.push_back(clip);
    }

    GameObject* musicObject = engine.createObject("MusicSource");
    auto* music = musicObject->addComponent<AudioSource>();
    music->clip = engine.resources().audioClip("sounds/music");
    music->loop = true;
    music->playOnAwake = true;

    // The battle UI: the coin counter (its parent pulses), the menu button and the weapon selector.
    UiBuilder ui(engine);
    GameObject* canvas = ui.canvas("Canvas");
    // Touches that no control takes place weapons: a full-screen area behind the rest of the UI.
    GameObject* touchObject = engine.createObject("TouchArea", canvas);
    touchObject->addComponent<RectTransform>()->stretchToParent();
    auto* touch = touchObject->addComponent<TouchArea>();
    touch->passToWorld = true; // a press on a breakable prop breaks it
    touch->onPress.add(*pointer, "OnMouseButtonDown");
    touch->onHeld.add(*pointer, "OnMouseButton");
    touch->onRelease.add(*pointer, "OnMouseButtonUp");
    GameObject* counter =
        ui.panel(canvas, "CoinCounter", {0, 0}, {24, 18}, {250, 64}, hexColor(0x2B2118), 0.78f, 18.0f);
    addTriggeredClip(*counter, ProceduralClip::make("play", 0.25f).scalePulse(1.22f, Ease::Smooth, 0.35f));
    ui.image(counter, "coinIcon", {0, 0.5f}, {14, 0}, {40, 40}, hexColor(0xF2C230), 20.0f);
    auto* coinText =
        ui.text(counter, "coinText", "0", 34, hexColor(0xFFF4D6), TextAnchor::MiddleLeft, 64, 12);
    GameObject* menuButton =
        ui.button(canvas, "btnCharSelect", {1, 0}, {-24, 18}, {64, 64}, hexColor(0x2B2118), "\u2302", 40);
    menuButton->getComponent<Button>()->onClick.add(*manager, "btnCharSelect");
    canvas->addComponent<KeyShortcut>()->target = menuButton->getComponent<Button>();
    buildWeaponSelector(engine, ui, *canvas, *manager, setup.weapons, setup.weaponTemplates);

    manager->charObj = {dummy};
    manager->coinText = coinText;
    manager->ShopItemsTypes = holders;
    manager->MusicSource = music;
}

} // namespace content
