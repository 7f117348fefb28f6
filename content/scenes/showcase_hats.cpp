#include "content/scenes/showcase_hats.h"

#include "content/dummy/posable_dummy.h"
#include "content/models/hat_models.h"
#include "content/models/model_builder.h"
#include "content/scenes/showcase_scene.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text_mesh.h"
#include "game/showcase/button_rotation_script.h"
#include "game/showcase/dummy_script.h"
#include "game/showcase/hat_button_script.h"
#include "game/showcase/hat_name_script.h"

#include <array>
#include <string>

namespace content {

using namespace engine;

namespace {

// Positions relative to the station, which stands in front of the camera; +x is the camera's left.
constexpr float kStandX = 1.2f;                   // the variants' stand, on the camera's left
constexpr float kTierY[3] = {1.45f, 1.0f, 0.55f}; // variant 1 on top
constexpr float kTierWidth = 0.36f;
constexpr float kWearButtonX = 1.64f;
constexpr float kNameY = 2.2f;
constexpr float kControlsX = -1.05f; // pose and turn, on the camera's right

const PartLook kWood{hexColor(0x6B4A2E), 0.2f, 24.0f, {}, true};
const PartLook kBrass{hexColor(0xC9A227), 0.5f, 48.0f, {}, true};

// Text that reads for the camera, which looks along -z: its forward axis points away from it.
TextMesh* addWorldText(Engine& engine, GameObject* parent, const std::string& name, glm::vec3 at,
                       const std::string& text, float size, glm::vec4 colour) {
    GameObject* o = engine.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles({0, 180, 0});
    auto* t = o->addComponent<TextMesh>();
    t->text = text;
    t->characterSize = size;
    t->fontSize = 48;
    t->color = colour;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlignment::Center;
    return t;
}

// A push button standing in the room: a coloured block with a collider, its label on the front face.
GameObject* addButton(Engine& engine, GameObject* station, const std::string& name, glm::vec3 at,
                      glm::vec2 size, unsigned colour, const std::string& label) {
    GameObject* b = engine.createObject(name, station);
    b->transform().setLocalPosition(at);
    constexpr float depth = 0.08f;
    b->addComponent<BoxCollider>()->size = {size.x, size.y, depth};
    addPrimitive(engine, b, "look", PrimitiveShape::Box, {}, {}, {size.x, size.y, depth},
                 {hexColor(colour), 0.35f, 32.0f, {}, true});
    addWorldText(engine, b, "Label", {0, 0, depth * 0.5f + 0.004f}, label, size.y * 0.55f, glm::vec4(1.0f));
    return b;
}

game::HatButtonScript* hatButton(Engine& engine, GameObject* station, const std::string& name, glm::vec3 at,
                                 glm::vec2 size, unsigned colour, const std::string& label, int tipoBoton,
                                 game::DummyScript* dummy) {
    auto* s =
        addButton(engine, station, name, at, size, colour, label)->addComponent<game::HatButtonScript>();
    s->tipoBoton = tipoBoton;
    s->dummy = dummy;
    return s;
}

// The variants' stand: a post with a round shelf for each, the display point on its top.
std::array<GameObject*, 3> buildStand(Engine& engine, GameObject* station) {
    GameObject* stand = engine.createObject("HatStand", station);
    stand->transform().setLocalPosition({kStandX, 0, -0.15f});
    addPrimitive(engine, stand, "Foot", PrimitiveShape::Cylinder, {0, 0.02f, 0}, {}, {0.42f, 0.04f, 0.42f},
                 kWood);
    addPrimitive(engine, stand, "Post", PrimitiveShape::Cylinder, {0, kTierY[0] * 0.5f, 0}, {},
                 {0.05f, kTierY[0], 0.05f}, kWood);
    std::array<GameObject*, 3> points{};
    for (int i = 0; i < 3; ++i) {
        const float top = kTierY[i];
        addPrimitive(engine, stand, "Shelf" + std::to_string(i + 1), PrimitiveShape::Cylinder,
                     {0, top - 0.015f, 0}, {}, {kTierWidth, 0.03f, kTierWidth}, kWood);
        addPrimitive(engine, stand, "Rim" + std::to_string(i + 1), PrimitiveShape::Torus,
                     {0, top - 0.015f, 0}, {}, {kTierWidth, 0.2f, kTierWidth}, kBrass);
        points[size_t(i)] = engine.createObject("v" + std::to_string(i + 1) + "Target", stand);
        points[size_t(i)]->transform().setLocalPosition({0, top, 0});
    }
    return points;
}

} // namespace

void buildHatShowcase(Engine& engine, const ShowcaseLayout& layout) {
    if (!engine.resources().hasTemplate(hatTemplatePath(0, 1))) registerHatTemplates(engine);
    GameObject* station = layout.hatStation;

    GameObject* dummyObject = buildPosableDummy(engine, station);
    auto* dummy = dummyObject->addComponent<game::DummyScript>();
    dummy->anim = dummyObject->getComponent<Animator>();
    dummy->targetHat = dummyObject->findChild("Hips/Spine/Head/Skull/targetHat");
    for (int variant = 1; variant <= 3; ++variant) {
        auto& list = variant == 1 ? dummy->hatsV1 : variant == 2 ? dummy->hatsV2 : dummy->hatsV3;
        for (GameObject* t : loadHatTemplates(engine, variant))
            list.emplace_back(t);
    }
    const auto points = buildStand(engine, station);
    dummy->v1Target = points[0];
    dummy->v2Target = points[1];
    dummy->v3Target = points[2];

    // The hat's name above the dummy, between the buttons that step through the hats.
    TextMesh* name = addWorldText(engine, station, "HatName", {0, kNameY, 0}, "", 0.16f, glm::vec4(1.0f));
    name->gameObject().addComponent<game::hatNameScript>()->dummy = dummy;
    const glm::vec2 step{0.22f, 0.22f};
    hatButton(engine, station, "previewsHat", {0.78f, kNameY, 0}, step, 0xD9822B, "\u25C0", 1, dummy);
    hatButton(engine, station, "nextHat", {-0.78f, kNameY, 0}, step, 0xD9822B, "\u25B6", 2, dummy);

    // One button beside each variant's shelf puts that variant on the dummy's head.
    for (int i = 0; i < 3; ++i)
        hatButton(engine, station, "switchHat" + std::to_string(i + 1),
                  {kWearButtonX, kTierY[i] + 0.08f, -0.15f}, {0.34f, 0.14f}, 0x1B7F7A,
                  "Wear " + std::to_string(i + 1), 3 + i, dummy);

    hatButton(engine, station, "cambiarPose", {kControlsX, 1.25f, 0}, {0.4f, 0.16f}, 0x6A3D7A, "Pose", 6,
              dummy);
    // Button 1 turns the dummy's front towards +x, the camera's left: it sits on that side.
    for (int b = 1; b <= 2; ++b) {
        const float x = kControlsX + (b == 1 ? 0.11f : -0.11f);
        GameObject* o = addButton(engine, station, "rotateDummy" + std::to_string(b), {x, 0.98f, 0},
                                  {0.18f, 0.16f}, 0x2F5A88, b == 1 ? "\u25C0" : "\u25B6");
        auto* turn = o->addComponent<game::ButtonRotationScript>();
        turn->button = b;
        turn->dummy = dummy;
    }
    addWorldText(engine, station, "TurnLabel", {kControlsX, 0.82f, 0}, "hold to turn", 0.07f,
                 glm::vec4(0.95f, 0.92f, 0.85f, 1.0f));
}

} // namespace content
