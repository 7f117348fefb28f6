/*
 * Builds three guns from primitives hung on the root that is passed in, with every part centred on
 * x = 0. Each builder returns its muzzle, then the centre and size of its collider box. Those
 * numbers are written by hand and not worked out from the parts, so a change to a gun's shape may
 * need a change to them too, with the muzzle kept in front of the box.
 */
#include "content/weapons/gun_models.h"

#include "content/models/model_builder.h"
#include "content/weapons/gun_model_parts.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

BuiltModel pistol(Engine& engine, GameObject& root) {
    const PartLook steel{hexColor(0x2F3338), 0.6f, 48.0f};
    const PartLook grip{hexColor(0x5A3A22), 0.15f, 16.0f};
    addPrimitive(engine, &root, "Slide", PrimitiveShape::Box, {0, 0.27f, 0.02f}, {}, {0.07f, 0.07f, 0.30f},
                 steel);
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.27f, 0.2f}, kAlongZ,
                 {0.04f, 0.14f, 0.04f}, steel);
    addPrimitive(engine, &root, "Frame", PrimitiveShape::Box, {0, 0.215f, 0.04f}, {}, {0.065f, 0.04f, 0.2f},
                 steel);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.15f, -0.08f}, {-15, 0, 0},
                 {0.06f, 0.15f, 0.085f}, grip);
    addPrimitive(engine, &root, "Sight", PrimitiveShape::Box, {0, 0.31f, 0.14f}, {}, {0.015f, 0.015f, 0.02f},
                 steel);
    // The box ends at z = 0.04 + 0.34 / 2 = 0.21, so the muzzle at 0.32 stands 0.11 ahead of it.
    return {addMuzzle(engine, root, {0, 0.27f, 0.32f}), {0, 0.22f, 0.04f}, {0.08f, 0.2f, 0.34f}};
}

BuiltModel flamethrower(Engine& engine, GameObject& root) {
    const PartLook tank{hexColor(0xB8322A), 0.45f, 32.0f};
    const PartLook metal{hexColor(0x6F747A), 0.6f, 48.0f};
    const PartLook pilot{hexColor(0xFF8A1F), 0.2f, 8.0f, hexColor(0xFF6A00), false};
    addPrimitive(engine, &root, "Tank", PrimitiveShape::Capsule, {0, 0.26f, -0.06f}, kAlongZ,
                 {0.13f, 0.14f, 0.13f}, tank);
    addPrimitive(engine, &root, "Pipe", PrimitiveShape::Cylinder, {0, 0.26f, 0.2f}, kAlongZ,
                 {0.05f, 0.2f, 0.05f}, metal);
    // Turned the opposite way to kAlongZ: the tip points back at the pipe and the wide end opens
    // forward.
    addPrimitive(engine, &root, "Nozzle", PrimitiveShape::Cone, {0, 0.26f, 0.32f}, {-90, 0, 0},
                 {0.08f, 0.06f, 0.08f}, metal);
    addPrimitive(engine, &root, "Handle", PrimitiveShape::Box, {0, 0.17f, 0.08f}, {-10, 0, 0},
                 {0.045f, 0.12f, 0.06f}, metal);
    addPrimitive(engine, &root, "Pilot", PrimitiveShape::Sphere, {0, 0.225f, 0.3f}, {},
                 {0.025f, 0.025f, 0.025f}, pilot);
    // The box reaches z = 0.06 + 0.25 = 0.31, which leaves 0.14 to the muzzle.
    return {addMuzzle(engine, root, {0, 0.26f, 0.45f}), {0, 0.22f, 0.06f}, {0.14f, 0.2f, 0.5f}};
}

BuiltModel laser(Engine& engine, GameObject& root) {
    const PartLook shell{hexColor(0xE9ECEF), 0.7f, 64.0f};
    const PartLook trim{hexColor(0x34495E), 0.5f, 32.0f};
    const PartLook lens{hexColor(0x7FF7FF), 0.9f, 96.0f, hexColor(0x00E5FF), false};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Box, {0, 0.26f, 0}, {}, {0.1f, 0.09f, 0.3f}, shell);
    addPrimitive(engine, &root, "Fin", PrimitiveShape::Box, {0, 0.32f, -0.04f}, {}, {0.02f, 0.04f, 0.18f},
                 trim);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.06f}, {-12, 0, 0},
                 {0.05f, 0.13f, 0.07f}, trim);
    // The ring and the lens share one centre, so the lens sits in the ring's hole; move them
    // together.
    addPrimitive(engine, &root, "Ring", PrimitiveShape::Torus, {0, 0.26f, 0.16f}, kAlongZ,
                 {0.11f, 0.11f, 0.11f}, trim);
    addPrimitive(engine, &root, "Lens", PrimitiveShape::Sphere, {0, 0.26f, 0.16f}, {}, {0.05f, 0.05f, 0.05f},
                 lens);
    // The box reaches z = 0.17 and the muzzle is at 0.24, the smallest gap of these three guns at
    // 0.07.
    return {addMuzzle(engine, root, {0, 0.26f, 0.24f}), {0, 0.23f, 0}, {0.11f, 0.16f, 0.34f}};
}

} // namespace

// The table holds the functions themselves; no part is made until one is called with an engine and
// a root.
std::vector<ModelKind> gunModels() {
    return {{"pistol", pistol}, {"flamethrower", flamethrower}, {"laser", laser}};
}

} // namespace content
