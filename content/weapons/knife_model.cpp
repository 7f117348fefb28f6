#include "content/weapons/knife_model.h"

#include "content/models/model_builder.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

// Cylinders and cones stand along y; this turns them to lie along the knife's +z.
constexpr glm::vec3 kAlongZ{90, 0, 0};
// The knife's middle, in the root's space: the parts turn about it.
constexpr glm::vec3 kMiddle{0, 0.36f, 0.14f};
// A throwing knife of about 30 cm once the start routine has halved the root's scale.
constexpr float kSize = 1.4f;

// The child that carries the parts and turns them end over end in flight.
GameObject* addSpinner(Engine& engine, GameObject& root) {
    GameObject* spinner = engine.createObject("Spinner", &root);
    spinner->transform().setLocalPosition(kMiddle);
    spinner->transform().setLocalScale(glm::vec3(kSize));
    auto* spin = spinner->addComponent<Animator>();
    spin->defaultState = "spin";
    AnimatorState flying;
    flying.name = "spin";
    flying.clip = ProceduralClip::make("spin", 1.0f, true).spin({1, 0, 0}, 1080);
    spin->addState(std::move(flying));
    spin->setEnabled(false);
    return spinner;
}

// No muzzle: the knife is what flies. The collider covers the knife's length and stays clear of the
// floor under the root.
BuiltModel thrownModel() {
    return {nullptr, kMiddle, kSize * glm::vec3(0.08f, 0.24f, 0.84f)};
}

BuiltModel knife(Engine& engine, GameObject& root) {
    GameObject* spinner = addSpinner(engine, root);

    const PartLook steel{hexColor(0xD5DBE1), 0.9f, 96.0f};
    const PartLook edge{hexColor(0xF4F7FA), 1.0f, 128.0f};
    const PartLook handle{hexColor(0x2B1B12), 0.15f, 16.0f};
    const PartLook brass{hexColor(0xC8A03C), 0.7f, 64.0f};
    // Offsets from the middle: the blade ahead of it, the handle behind.
    addPrimitive(engine, spinner, "Blade", PrimitiveShape::Box, {0, 0, 0.1f}, {}, {0.03f, 0.13f, 0.4f},
                 steel);
    addPrimitive(engine, spinner, "Edge", PrimitiveShape::Box, {0, -0.07f, 0.1f}, {}, {0.015f, 0.02f, 0.4f},
                 edge);
    addPrimitive(engine, spinner, "Tip", PrimitiveShape::Cone, {0, 0, 0.37f}, kAlongZ, {0.03f, 0.15f, 0.13f},
                 steel);
    addPrimitive(engine, spinner, "Guard", PrimitiveShape::Box, {0, 0, -0.12f}, {}, {0.07f, 0.24f, 0.04f},
                 brass);
    addPrimitive(engine, spinner, "Handle", PrimitiveShape::Cylinder, {0, 0, -0.25f}, kAlongZ,
                 {0.07f, 0.22f, 0.07f}, handle);
    addPrimitive(engine, spinner, "Pommel", PrimitiveShape::Sphere, {0, 0, -0.38f}, {}, glm::vec3(0.085f),
                 brass);
    return thrownModel();
}

// A kunai: a dark leaf-shaped blade, a cord-wrapped grip and a ring at its end.
BuiltModel kunai(Engine& engine, GameObject& root) {
    GameObject* spinner = addSpinner(engine, root);
    const PartLook blade{hexColor(0x3B4148), 0.9f, 96.0f};
    const PartLook cord{hexColor(0x9B1C1C), 0.1f, 8.0f};
    const PartLook ring{hexColor(0x2A2E33), 0.8f, 64.0f};
    addPrimitive(engine, spinner, "Blade", PrimitiveShape::Cone, {0, 0, 0.2f}, kAlongZ, {0.07f, 0.34f, 0.17f},
                 blade);
    addPrimitive(engine, spinner, "Heel", PrimitiveShape::Cone, {0, 0, -0.01f}, {-90, 0, 0},
                 {0.07f, 0.08f, 0.17f}, blade);
    addPrimitive(engine, spinner, "Grip", PrimitiveShape::Cylinder, {0, 0, -0.16f}, kAlongZ,
                 {0.055f, 0.22f, 0.055f}, cord);
    addPrimitive(engine, spinner, "Ring", PrimitiveShape::Torus, {0, 0, -0.33f}, {0, 0, 90},
                 {0.12f, 0.12f, 0.12f}, ring);
    return thrownModel();
}

} // namespace

std::vector<ModelKind> knifeModels() {
    return {{"knife", knife}, {"kunai", kunai}};
}

} // namespace content
