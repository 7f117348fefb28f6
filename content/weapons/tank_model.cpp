#include "content/weapons/tank_model.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

// Cylinders stand along y: these lay them along z (a barrel) and along x (a wheel).
constexpr glm::vec3 kAlongZ{90, 0, 0};
constexpr glm::vec3 kAlongX{0, 0, 90};

constexpr float kHullY = 0.42f;   // the hull's centre
constexpr float kTurretY = 0.78f; // the turret's pivot, which is also the barrel's height

} // namespace

TankModel buildTankModel(Engine& engine, GameObject& root) {
    const PartLook hull{hexColor(0x5B6B35), 0.25f, 24.0f};
    const PartLook hullDark{hexColor(0x46532A), 0.2f, 20.0f};
    const PartLook track{hexColor(0x2A2A28), 0.1f, 8.0f};
    const PartLook wheel{hexColor(0x4A4A46), 0.3f, 24.0f};
    const PartLook steel{hexColor(0x3A4224), 0.5f, 40.0f};
    const PartLook band{hexColor(0xE8E2C8), 0.1f, 8.0f};

    // Hull with a sloped front plate and an engine deck at the back.
    addPrimitive(engine, &root, "Hull", PrimitiveShape::Box, {0, kHullY, -0.05f}, {}, {1.1f, 0.34f, 1.6f},
                 hull);
    addPrimitive(engine, &root, "Glacis", PrimitiveShape::Box, {0, kHullY + 0.02f, 0.82f}, {35, 0, 0},
                 {1.1f, 0.34f, 0.22f}, hull);
    addPrimitive(engine, &root, "EngineDeck", PrimitiveShape::Box, {0, kHullY + 0.2f, -0.6f}, {},
                 {0.8f, 0.06f, 0.45f}, hullDark);
    // Tracks on both sides, each with its road wheels showing on the outside.
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "L" : "R";
        addPrimitive(engine, &root, "Track" + name, PrimitiveShape::Box, {side * 0.66f, 0.22f, 0}, {},
                     {0.26f, 0.42f, 1.95f}, track);
        addPrimitive(engine, &root, "Fender" + name, PrimitiveShape::Box, {side * 0.66f, 0.45f, 0.02f}, {},
                     {0.3f, 0.04f, 2.0f}, hullDark);
        for (int i = 0; i < 5; ++i)
            addPrimitive(engine, &root, "Wheel" + name + std::to_string(i), PrimitiveShape::Cylinder,
                         {side * 0.8f, 0.2f, -0.72f + float(i) * 0.36f}, kAlongX, {0.3f, 0.03f, 0.3f}, wheel);
    }

    // The turret turns about its own pivot; the barrel lies on its forward axis.
    GameObject* head = engine.createObject("head", &root);
    head->transform().setLocalPosition({0, kTurretY, 0});
    addPrimitive(engine, head, "Turret", PrimitiveShape::Cylinder, {0, 0, -0.05f}, {}, {0.8f, 0.26f, 0.8f},
                 hull);
    addPrimitive(engine, head, "Mantlet", PrimitiveShape::Box, {0, 0, 0.38f}, {}, {0.34f, 0.2f, 0.16f},
                 hullDark);
    addPrimitive(engine, head, "Band", PrimitiveShape::Cylinder, {0, 0.02f, -0.05f}, {},
                 {0.82f, 0.05f, 0.82f}, band);
    addPrimitive(engine, head, "Hatch", PrimitiveShape::Cylinder, {0.14f, 0.15f, -0.15f}, {},
                 {0.26f, 0.05f, 0.26f}, hullDark);
    addPrimitive(engine, head, "Barrel", PrimitiveShape::Cylinder, {0, 0, 0.95f}, kAlongZ,
                 {0.09f, 1.1f, 0.09f}, steel);
    addPrimitive(engine, head, "MuzzleBrake", PrimitiveShape::Cylinder, {0, 0, 1.52f}, kAlongZ,
                 {0.14f, 0.12f, 0.14f}, steel);
    GameObject* firePoint = engine.createObject("firePoint", head);
    firePoint->transform().setLocalPosition({0, 0, 1.7f});

    return {head, firePoint, {0, 0.4f, 0}, {1.6f, 0.8f, 2.0f}};
}

ModelKind tankMarkerModel() {
    return {"tank", [](Engine& engine, GameObject& root) {
                // A yellow and black pad marks where the call goes out; the beacon glows on its mast.
                addPrimitive(engine, &root, "Pad", PrimitiveShape::Cylinder, {0, 0.01f, 0}, {},
                             {0.62f, 0.02f, 0.62f}, {hexColor(0x1E1E1C), 0.1f, 8.0f, {}, false});
                addPrimitive(engine, &root, "PadRing", PrimitiveShape::Torus, {0, 0.025f, 0}, {},
                             {0.55f, 0.3f, 0.55f}, {hexColor(0xF2C230), 0.2f, 16.0f, {}, false});
                addPrimitive(engine, &root, "Mast", PrimitiveShape::Cylinder, {0.22f, 0.2f, -0.18f}, {},
                             {0.02f, 0.4f, 0.02f}, {hexColor(0x6F747A), 0.5f, 32.0f});
                addPrimitive(engine, &root, "Beacon", PrimitiveShape::Sphere, {0.22f, 0.42f, -0.18f}, {},
                             glm::vec3(0.06f), {hexColor(0xFF3B2F), 0.2f, 8.0f, hexColor(0xFF2010), false});
                GameObject* miniature = engine.createObject("Miniature", &root);
                miniature->transform().setLocalPosition({0, 0.03f, 0});
                miniature->transform().setLocalScale(glm::vec3(0.24f));
                buildTankModel(engine, *miniature);
                return BuiltModel{nullptr, {0, 0.12f, 0}, {0.62f, 0.24f, 0.62f}};
            }};
}

} // namespace content
