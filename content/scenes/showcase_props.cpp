#include "content/scenes/showcase_props.h"

#include "content/models/model_builder.h"
#include "content/scenes/showcase_scene.h"
#include "content/scenes/showcase_tour.h"
#include "engine/core/engine.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text_mesh.h"
#include "game/showcase/epi_showcase.h"
#include "game/showcase/girar.h"
#include "game/showcase/mover.h"
#include "game/showcase/physics_update_rate.h"
#include "game/showcase/rotate_object.h"
#include "game/showcase/rotatefan.h"
#include "game/showcase/spin.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {

using namespace engine;

namespace {

using Shape = PrimitiveShape;

// Positions are the station's own: +x toward the camera's left, +z toward the camera. The hats'
// stand and its Wear buttons reach to 1 m of the middle on the hats' side: the plane's wings keep
// 0.4 m clear of them, and the pendulum swings on the far side, where nothing stands behind it.
const glm::vec3 kTurntableAt{0.0f, 0.0f, 0.0f};
const glm::vec3 kPlaneAt{-0.15f, 0.0f, -1.0f};
const glm::vec3 kPendulumAt{1.35f, 0.0f, -0.45f};
const glm::vec3 kCrateAt{0.2f, 0.0f, 0.85f};
constexpr float kPlatterTop = 0.5f;

const PartLook kWood{hexColor(0x8A5A34), 0.15f, 16.0f};
const PartLook kDarkWood{hexColor(0x5A3A22), 0.15f, 16.0f};
const PartLook kSteel{hexColor(0xB8BEC6), 0.6f, 64.0f};
const PartLook kBlack{hexColor(0x2A2A2E), 0.3f, 32.0f};

GameObject* group(Engine& engine, GameObject* parent, std::string name, glm::vec3 at) {
    GameObject* o = engine.createObject(std::move(name), parent);
    o->transform().setLocalPosition(at);
    return o;
}

GameObject* label(Engine& engine, GameObject* parent, const char* name, glm::vec3 at, const char* text) {
    GameObject* o = group(engine, parent, name, at);
    o->transform().setLocalEulerAngles({0, 180, 0}); // the text reads toward the camera
    auto* t = o->addComponent<TextMesh>();
    t->text = text;
    t->characterSize = 0.09f;
    t->fontSize = 48;
    t->color = glm::vec4(hexColor(0xFFF4DC), 1.0f);
    t->alignment = TextAlignment::Center;
    return o;
}

// A desk fan facing the camera; its blades turn 5 degrees a frame about their own forward axis.
GameObject* buildFan(Engine& engine, GameObject* platter) {
    GameObject* fan = group(engine, platter, "DeskFan", {0, kPlatterTop, 0});
    addPrimitive(engine, fan, "Base", Shape::Cylinder, {0, 0.025f, 0}, {}, {0.34f, 0.05f, 0.34f}, kBlack);
    addPrimitive(engine, fan, "Neck", Shape::Cylinder, {0, 0.3f, 0}, {}, {0.05f, 0.5f, 0.05f}, kSteel);
    GameObject* head = group(engine, fan, "Head", {0, 0.6f, 0});
    addPrimitive(engine, head, "Motor", Shape::Capsule, {0, 0, -0.1f}, {90, 0, 0}, {0.14f, 0.1f, 0.14f},
                 kBlack);
    addPrimitive(engine, head, "Guard", Shape::Torus, {0, 0, 0.02f}, {90, 0, 0}, {0.62f, 0.62f, 0.62f},
                 kSteel);
    GameObject* blades = group(engine, head, "Blades", {0, 0, 0.02f});
    blades->addComponent<game::Rotatefan>(); // 5 degrees a frame
    addPrimitive(engine, blades, "Hub", Shape::Sphere, {}, {}, glm::vec3(0.07f), kSteel);
    const PartLook blade{hexColor(0x3A86C8), 0.4f, 32.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* arm = group(engine, blades, "BladeArm" + std::to_string(i), {});
        arm->transform().setLocalEulerAngles({0, 0, float(i) * 120.0f});
        addPrimitive(engine, arm, "Blade", Shape::Sphere, {0, 0.14f, 0}, {0, 25, 0}, {0.1f, 0.24f, 0.015f},
                     blade);
    }
    return fan;
}

// A spinning top on a saucer, two turns a second about its own up axis.
GameObject* buildTop(Engine& engine, GameObject* platter) {
    GameObject* stand = group(engine, platter, "SpinningTop", {0, kPlatterTop, 0});
    addPrimitive(engine, stand, "Saucer", Shape::Cylinder, {0, 0.01f, 0}, {}, {0.5f, 0.02f, 0.5f}, kSteel);
    GameObject* top = group(engine, stand, "Top", {0, 0.02f, 0});
    top->addComponent<game::spin>()->RotationSpeed = 720;
    addPrimitive(engine, top, "Tip", Shape::Cone, {0, 0.09f, 0}, {180, 0, 0}, {0.3f, 0.18f, 0.3f},
                 {hexColor(0xC8402F), 0.4f, 32.0f});
    addPrimitive(engine, top, "Crown", Shape::Cylinder, {0, 0.2f, 0}, {}, {0.34f, 0.05f, 0.34f},
                 {hexColor(0xF2C14E), 0.4f, 32.0f});
    // Off-centre stripes, so that the turn shows.
    addPrimitive(engine, top, "Stripe0", Shape::Box, {0.09f, 0.228f, 0}, {}, {0.12f, 0.01f, 0.04f},
                 {hexColor(0x1B7F7A), 0.3f, 16.0f});
    addPrimitive(engine, top, "Stripe1", Shape::Box, {-0.09f, 0.228f, 0}, {}, {0.12f, 0.01f, 0.04f},
                 {hexColor(0xF4F1E8), 0.3f, 16.0f});
    addPrimitive(engine, top, "Handle", Shape::Cylinder, {0, 0.29f, 0}, {}, {0.04f, 0.14f, 0.04f}, kDarkWood);
    return stand;
}

// A globe on its tilted axis, turning 30 degrees a second.
GameObject* buildGlobe(Engine& engine, GameObject* platter) {
    GameObject* stand = group(engine, platter, "Globe", {0, kPlatterTop, 0});
    addPrimitive(engine, stand, "Foot", Shape::Cylinder, {0, 0.02f, 0}, {}, {0.3f, 0.04f, 0.3f}, kDarkWood);
    addPrimitive(engine, stand, "Post", Shape::Cylinder, {0, 0.12f, 0}, {}, {0.04f, 0.2f, 0.04f}, kDarkWood);
    GameObject* axis = group(engine, stand, "Axis", {0, 0.5f, 0});
    axis->transform().setLocalEulerAngles({0, 0, 23.4f});
    addPrimitive(engine, axis, "Meridian", Shape::Torus, {}, {90, 0, 0}, glm::vec3(0.68f), kSteel);
    GameObject* earth = group(engine, axis, "Earth", {});
    earth->addComponent<game::RotateObject>(); // 30 degrees a second
    addPrimitive(engine, earth, "Sea", Shape::Sphere, {}, {}, glm::vec3(0.56f),
                 {hexColor(0x2F6DB5), 0.5f, 48.0f});
    // Continents as flattened blobs on the surface.
    const struct {
        glm::vec3 dir, size;
    } lands[] = {{{0.6f, 0.5f, 0.62f}, {0.22f, 0.2f, 0.08f}},
                 {{-0.5f, -0.2f, 0.84f}, {0.18f, 0.26f, 0.08f}},
                 {{-0.7f, 0.45f, -0.55f}, {0.26f, 0.16f, 0.08f}},
                 {{0.4f, -0.45f, -0.8f}, {0.16f, 0.16f, 0.08f}}};
    int n = 0;
    for (const auto& l : lands) {
        const glm::vec3 d = glm::normalize(l.dir);
        GameObject* land = addPrimitive(engine, earth, "Land" + std::to_string(n++), Shape::Sphere,
                                        d * 0.255f, {}, l.size, {hexColor(0x5E9E4A), 0.2f, 16.0f});
        land->transform().setLocalRotation(lookRotation(d));
    }
    return stand;
}

// The turntable: a pedestal whose platter EpiShowcase turns, showing one exhibit at a time.
void buildTurntable(Engine& engine, GameObject* station) {
    GameObject* table = group(engine, station, "Turntable", kTurntableAt);
    addPrimitive(engine, table, "Pedestal", Shape::Cylinder, {0, 0.22f, 0}, {}, {0.7f, 0.44f, 0.7f}, kWood);
    GameObject* platter = group(engine, table, "Platter", {0, 0, 0});
    addPrimitive(engine, platter, "Disc", Shape::Cylinder, {0, kPlatterTop - 0.03f, 0}, {},
                 {0.8f, 0.06f, 0.8f}, kBlack);
    addPrimitive(engine, platter, "Mark", Shape::Box, {0, kPlatterTop, 0.34f}, {}, {0.06f, 0.01f, 0.08f},
                 {hexColor(0xF2C14E), 0.3f, 16.0f});

    std::vector<GameObject*> exhibits{buildFan(engine, platter), buildTop(engine, platter),
                                      buildGlobe(engine, platter)};
    auto* showcase = table->addComponent<game::EpiShowcase>();
    for (GameObject* e : exhibits) {
        e->setActive(e == exhibits.front()); // the first shows first
        showcase->showcaseObjects.push_back(e);
    }
    // The arrow keys, not the defaults D and A: those slide the crate beside it.
    showcase->nextKey = KeyCode::RightArrow;
    showcase->prevKey = KeyCode::LeftArrow;
    showcase->useObjectRotation = true;
    showcase->rotationObject = platter;
    showcase->rotationSpeed = 0.5f; // 30 degrees a second at 60 frames a second
    label(engine, table, "TurntableLabel", {0, 0.25f, 0.37f}, "\u2190 \u2192");
}

// A toy plane on a post, nose to the camera: Q and E roll it, Z turns it round once (and a degree).
void buildPlane(Engine& engine, GameObject* station) {
    GameObject* stand = group(engine, station, "PlaneStand", kPlaneAt);
    addPrimitive(engine, stand, "Foot", Shape::Cylinder, {0, 0.02f, 0}, {}, {0.36f, 0.04f, 0.36f}, kDarkWood);
    addPrimitive(engine, stand, "Post", Shape::Cylinder, {0, 0.65f, 0}, {}, {0.04f, 1.3f, 0.04f}, kSteel);
    GameObject* plane = group(engine, stand, "ToyPlane", {0, 1.42f, 0});
    plane->addComponent<game::girar>();
    const PartLook body{hexColor(0xD9822B), 0.4f, 32.0f};
    const PartLook wing{hexColor(0xF4F1E8), 0.3f, 24.0f};
    addPrimitive(engine, plane, "Fuselage", Shape::Capsule, {}, {90, 0, 0}, {0.14f, 0.26f, 0.14f}, body);
    addPrimitive(engine, plane, "Wings", Shape::Box, {0, 0, 0.04f}, {}, {0.9f, 0.025f, 0.16f}, wing);
    addPrimitive(engine, plane, "WingTipL", Shape::Box, {0.44f, 0, 0.04f}, {}, {0.04f, 0.03f, 0.17f},
                 {hexColor(0xC8402F), 0.3f, 24.0f});
    addPrimitive(engine, plane, "WingTipR", Shape::Box, {-0.44f, 0, 0.04f}, {}, {0.04f, 0.03f, 0.17f},
                 {hexColor(0x1B7F7A), 0.3f, 24.0f});
    addPrimitive(engine, plane, "Tailplane", Shape::Box, {0, 0, -0.24f}, {}, {0.34f, 0.02f, 0.08f}, wing);
    addPrimitive(engine, plane, "Fin", Shape::Box, {0, 0.08f, -0.24f}, {}, {0.02f, 0.14f, 0.08f}, body);
    addPrimitive(engine, plane, "Cockpit", Shape::Sphere, {0, 0.06f, 0.08f}, {}, {0.09f, 0.07f, 0.12f},
                 {hexColor(0x9CC9E8), 0.8f, 96.0f});
    GameObject* propeller = group(engine, plane, "Propeller", {0, 0, 0.28f});
    propeller->addComponent<game::Rotatefan>()->speed = 24;
    addPrimitive(engine, propeller, "Spinner", Shape::Cone, {0, 0, 0.02f}, {90, 0, 0}, {0.06f, 0.06f, 0.06f},
                 kSteel);
    addPrimitive(engine, propeller, "Blade", Shape::Box, {}, {}, {0.03f, 0.3f, 0.01f}, kBlack);
    label(engine, stand, "PlaneLabel", {0, 1.0f, 0.06f}, "Q E  Z");
}

// A crate that A and D slide 20 m along the room, and back.
void buildCrate(Engine& engine, GameObject* station) {
    GameObject* crate = group(engine, station, "Crate", kCrateAt);
    crate->addComponent<game::mover>();
    addPrimitive(engine, crate, "Box", Shape::Box, {0, 0.18f, 0}, {}, glm::vec3(0.36f), kWood);
    for (int i = 0; i < 4; ++i) {
        const float s = i % 2 == 0 ? 1.0f : -1.0f;
        const glm::vec3 at =
            i < 2 ? glm::vec3(s * 0.17f, 0.18f, 0.182f) : glm::vec3(0, 0.18f + s * 0.17f, 0.182f);
        const glm::vec3 size = i < 2 ? glm::vec3(0.04f, 0.36f, 0.01f) : glm::vec3(0.36f, 0.04f, 0.01f);
        addPrimitive(engine, crate, "Slat" + std::to_string(i), Shape::Box, at, {}, size, kDarkWood);
    }
    label(engine, crate, "CrateLabel", {0, 0.18f, 0.19f}, "A D");
}

// A pendulum on a frame, swinging freely on a hinge; its PhysicsUpdateRate steps the physics 60 times a
// second, the game's own rate, as the step outlives the scene (worked out in single precision it is
// 0.016666668 s where the game sets 1/60 s, a billionth of a second apart).
void buildPendulum(Engine& engine, GameObject* station) {
    GameObject* frame = group(engine, station, "Pendulum", kPendulumAt);
    frame->addComponent<game::PhysicsUpdateRate>()->updatesPerSecond = 60;
    addPrimitive(engine, frame, "Foot", Shape::Box, {0, 0.02f, 0}, {}, {0.5f, 0.04f, 0.22f}, kDarkWood);
    addPrimitive(engine, frame, "PostL", Shape::Box, {0.22f, 0.75f, 0}, {}, {0.04f, 1.5f, 0.04f}, kWood);
    addPrimitive(engine, frame, "PostR", Shape::Box, {-0.22f, 0.75f, 0}, {}, {0.04f, 1.5f, 0.04f}, kWood);
    addPrimitive(engine, frame, "Beam", Shape::Box, {0, 1.5f, 0}, {}, {0.5f, 0.05f, 0.06f}, kWood);

    // The bob starts 35 degrees out, swinging in the plane facing the camera.
    constexpr float kRod = 0.95f, kStart = 35.0f;
    GameObject* bob = engine.createObject("Bob", frame);
    const glm::vec3 pivot{0, 1.48f, 0};
    const float a = glm::radians(kStart);
    bob->transform().setLocalPosition(pivot + glm::vec3(std::sin(a) * kRod, -std::cos(a) * kRod, 0));
    bob->transform().setLocalEulerAngles({0, 0, kStart});
    auto* body = bob->addComponent<Rigidbody>();
    body->mass = 1.0f;
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
    bob->addComponent<SphereCollider>()->radius = 0.08f;
    auto* hinge = bob->addComponent<HingeJoint>();
    hinge->axis = {0, 0, 1};
    hinge->anchor = {0, kRod, 0};
    addPrimitive(engine, bob, "Weight", Shape::Sphere, {}, {}, glm::vec3(0.16f),
                 {hexColor(0xC9A227), 0.7f, 80.0f});
    addPrimitive(engine, bob, "Rod", Shape::Cylinder, {0, kRod * 0.5f, 0}, {}, {0.015f, kRod, 0.015f},
                 kSteel);
}

} // namespace

void buildShowcaseProps(Engine& engine, const ShowcaseLayout& layout) {
    GameObject* station = layout.propStation;
    buildTurntable(engine, station);
    buildPlane(engine, station);
    buildCrate(engine, station);
    buildPendulum(engine, station);
    // The tour comes with the props, so that the scene builds both with one call.
    buildShowcaseTour(engine, layout);
}

} // namespace content
