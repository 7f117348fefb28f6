/*
 * Builds five gun models out of primitives and offers them by name. Each builder fixes its
 * colours, hangs its parts straight under the root, adds a muzzle and returns it with the centre
 * and size of a collider box. The guns point along +z. Parts, muzzle and box are separate numbers,
 * so moving one does not move the others, and a longer barrel needs all three changed. The
 * builders share no state.
 */
#include "content/weapons/odd_gun_models.h"

#include "content/models/model_builder.h"
#include "content/weapons/gun_model_parts.h"
#include "engine/core/engine.h"

#include <cmath>
#include <numbers>

namespace content {

using namespace engine;

namespace {

// A long smooth barrel held by brass bands in a wooden stock that runs almost to the muzzle.
BuiltModel musket(Engine& engine, GameObject& root) {
    const PartLook wood{hexColor(0x6B3E1F), 0.2f, 18.0f};
    const PartLook iron{hexColor(0x4A4A4A), 0.6f, 40.0f};
    const PartLook brass{hexColor(0xC9A13B), 0.9f, 80.0f};
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.31f, 0.3f}, kAlongZ,
                 {0.035f, 0.8f, 0.035f}, iron);
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.28f, 0.12f}, {}, {0.05f, 0.05f, 0.72f},
                 wood);
    // The -12 degree tilt lowers the rear end: half the 0.3 length runs back to about z -0.51 and
    // down to about y 0.21, where the butt plate sits with the same tilt. Move one and the other
    // must follow.
    addPrimitive(engine, &root, "Butt", PrimitiveShape::Box, {0, 0.24f, -0.36f}, {-12, 0, 0},
                 {0.06f, 0.13f, 0.3f}, wood);
    // Both bands must fall on the stock, whose box runs from z -0.24 to 0.48 (0.12 minus and plus
    // half of 0.72).
    for (float z : {0.2f, 0.42f})
        addPrimitive(engine, &root, "Band", PrimitiveShape::Torus, {0, 0.3f, z}, kAlongZ, glm::vec3(0.09f),
                     brass);
    addPrimitive(engine, &root, "Lock", PrimitiveShape::Box, {0.035f, 0.31f, -0.12f}, {},
                 {0.02f, 0.04f, 0.1f}, iron);
    addPrimitive(engine, &root, "Hammer", PrimitiveShape::Box, {0.035f, 0.35f, -0.15f}, {-30, 0, 0},
                 {0.015f, 0.05f, 0.02f}, iron);
    addPrimitive(engine, &root, "ButtPlate", PrimitiveShape::Box, {0, 0.21f, -0.5f}, {-12, 0, 0},
                 {0.065f, 0.14f, 0.015f}, brass);
    // The collider box ends at z 0.7 (0.1 plus half of 1.2), so the muzzle at 0.74 lies just
    // outside it and a shot does not start inside the gun's own box.
    return {addMuzzle(engine, root, {0, 0.31f, 0.74f}), {0, 0.27f, 0.1f}, {0.08f, 0.24f, 1.2f}};
}

// A yellow power tool: a boxy body with the nail strip slanting under the nose and a battery under the
// handle.
BuiltModel nailgun(Engine& engine, GameObject& root) {
    const PartLook yellow{hexColor(0xF2B705), 0.35f, 24.0f};
    const PartLook black{hexColor(0x1F1F1F), 0.2f, 16.0f};
    const PartLook steel{hexColor(0x9AA0A6), 0.7f, 56.0f};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Box, {0, 0.3f, 0}, {}, {0.08f, 0.12f, 0.28f}, yellow);
    addPrimitive(engine, &root, "Nose", PrimitiveShape::Box, {0, 0.27f, 0.18f}, {}, {0.05f, 0.09f, 0.08f},
                 black);
    addPrimitive(engine, &root, "Tip", PrimitiveShape::Cylinder, {0, 0.26f, 0.24f}, kAlongZ,
                 {0.025f, 0.05f, 0.025f}, steel);
    // The 30 degree turn drops the front end: the strip's middle line meets the body's underside
    // at y 0.24 behind and hangs at about y 0.14 in front.
    addPrimitive(engine, &root, "NailStrip", PrimitiveShape::Box, {0, 0.19f, 0.1f}, {30, 0, 0},
                 {0.025f, 0.03f, 0.2f}, steel);
    addPrimitive(engine, &root, "Handle", PrimitiveShape::Box, {0, 0.2f, -0.08f}, {-10, 0, 0},
                 {0.05f, 0.14f, 0.06f}, black);
    addPrimitive(engine, &root, "Battery", PrimitiveShape::Box, {0, 0.11f, -0.09f}, {}, {0.08f, 0.05f, 0.12f},
                 black);
    // Only 0.002 wider than the body, so the stripe stands 0.001 proud on each side; at an equal
    // width the two faces would coincide and flicker.
    addPrimitive(engine, &root, "Stripe", PrimitiveShape::Box, {0, 0.3f, 0}, {}, {0.082f, 0.02f, 0.2f},
                 black);
    return {addMuzzle(engine, root, {0, 0.26f, 0.3f}), {0, 0.21f, 0.03f}, {0.1f, 0.3f, 0.48f}};
}

// A chunky orange pistol with a wide short barrel that breaks open at its hinge.
BuiltModel flaregun(Engine& engine, GameObject& root) {
    const PartLook orange{hexColor(0xFF6F1A), 0.4f, 24.0f};
    const PartLook dark{hexColor(0x333333), 0.3f, 16.0f};
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.29f, 0.1f}, kAlongZ,
                 {0.09f, 0.22f, 0.09f}, orange);
    // A thin dark disc on the barrel's front end, 0.11 ahead of the barrel's middle, passes for a
    // hole. A barrel of another length has to move it too.
    addPrimitive(engine, &root, "Bore", PrimitiveShape::Cylinder, {0, 0.29f, 0.21f}, kAlongZ,
                 {0.06f, 0.01f, 0.06f}, dark);
    addPrimitive(engine, &root, "Hinge", PrimitiveShape::Cylinder, {0, 0.245f, -0.02f}, {0, 0, 90},
                 {0.035f, 0.09f, 0.035f}, dark);
    addPrimitive(engine, &root, "Frame", PrimitiveShape::Box, {0, 0.28f, -0.06f}, {}, {0.07f, 0.09f, 0.1f},
                 orange);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.1f}, {-18, 0, 0},
                 {0.06f, 0.16f, 0.08f}, orange);
    addPrimitive(engine, &root, "Hammer", PrimitiveShape::Box, {0, 0.34f, -0.1f}, {-30, 0, 0},
                 {0.02f, 0.05f, 0.025f}, dark);
    addPrimitive(engine, &root, "TriggerGuard", PrimitiveShape::Torus, {0, 0.21f, -0.02f}, {0, 0, 90},
                 glm::vec3(0.07f), dark);
    // This box reaches only z 0.17, short of the barrel's front, which leaves the muzzle 0.08
    // ahead of it.
    return {addMuzzle(engine, root, {0, 0.29f, 0.25f}), {0, 0.23f, 0.02f}, {0.11f, 0.25f, 0.3f}};
}

// A freeze ray: a white body with a glassy coolant tank on top, and an emitter stepping down through
// three icy glowing rings.
BuiltModel freezeRay(Engine& engine, GameObject& root) {
    const PartLook white{hexColor(0xF4F8FB), 0.6f, 48.0f};
    const PartLook steel{hexColor(0x7D8A96), 0.8f, 64.0f};
    const PartLook ice{hexColor(0x9FE8FF), 0.9f, 96.0f, hexColor(0x3FC8FF), false};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Box, {0, 0.28f, -0.04f}, {}, {0.1f, 0.1f, 0.26f},
                 white);
    addPrimitive(engine, &root, "Coolant", PrimitiveShape::Capsule, {0, 0.37f, -0.06f}, kAlongZ,
                 {0.07f, 0.08f, 0.07f}, ice);
    for (float z : {-0.12f, 0.0f})
        addPrimitive(engine, &root, "TankClamp", PrimitiveShape::Box, {0, 0.34f, z}, {},
                     {0.08f, 0.02f, 0.02f}, steel);
    addPrimitive(engine, &root, "Emitter", PrimitiveShape::Cone, {0, 0.28f, 0.16f}, kAlongZ,
                 {0.09f, 0.16f, 0.09f}, steel);
    // Each ring sits 0.045 further on and is 0.03 smaller: z 0.1, 0.145 and 0.19 with sizes 0.13,
    // 0.1 and 0.07. The size would fall below zero at i = 5, so many more rings need a smaller
    // step.
    for (int i = 0; i < 3; ++i)
        addPrimitive(engine, &root, "Ring", PrimitiveShape::Torus, {0, 0.28f, 0.1f + 0.045f * float(i)},
                     kAlongZ, glm::vec3(0.13f - 0.03f * float(i)), ice);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.1f}, {-15, 0, 0},
                 {0.05f, 0.14f, 0.06f}, steel);
    return {addMuzzle(engine, root, {0, 0.28f, 0.28f}), {0, 0.25f, 0.0f}, {0.12f, 0.26f, 0.48f}};
}

// A stubby wide tube over a revolving six-round drum, with a folding stock and a front grip.
BuiltModel grenadeLauncher(Engine& engine, GameObject& root) {
    const PartLook black{hexColor(0x232629), 0.5f, 40.0f};
    const PartLook tan{hexColor(0xB59B6A), 0.25f, 20.0f};
    const PartLook round{hexColor(0x4F6D2F), 0.3f, 24.0f};
    addPrimitive(engine, &root, "Tube", PrimitiveShape::Cylinder, {0, 0.31f, 0.2f}, kAlongZ,
                 {0.08f, 0.3f, 0.08f}, black);
    addPrimitive(engine, &root, "Drum", PrimitiveShape::Cylinder, {0, 0.29f, -0.03f}, kAlongZ,
                 {0.2f, 0.16f, 0.2f}, tan);
    for (int i = 0; i < 6; ++i) {
        // A step of pi/3 is 60 degrees, so six rounds close the circle; for i = 1 the round sits
        // at x 0.0325 and y about 0.346. Another count needs another step.
        const float a = float(i) * std::numbers::pi_v<float> / 3.0f;
        // At 0.065 from the axis and with a radius of 0.0225, a round stays within the drum's
        // radius of 0.1. Its length of 0.165 against the drum's 0.16 lets the ends show on both
        // faces.
        addPrimitive(engine, &root, "Round", PrimitiveShape::Cylinder,
                     {0.065f * std::cos(a), 0.29f + 0.065f * std::sin(a), -0.03f}, kAlongZ,
                     {0.045f, 0.165f, 0.045f}, round);
    }
    addPrimitive(engine, &root, "FrontGrip", PrimitiveShape::Box, {0, 0.2f, 0.22f}, {}, {0.04f, 0.11f, 0.05f},
                 black);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.15f}, {-15, 0, 0},
                 {0.045f, 0.13f, 0.06f}, black);
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.27f, -0.3f}, {}, {0.05f, 0.08f, 0.2f},
                 tan);
    addPrimitive(engine, &root, "Sight", PrimitiveShape::Box, {0, 0.37f, 0.22f}, {}, {0.015f, 0.05f, 0.05f},
                 black);
    // The box is 0.21 wide to take in the 0.2 drum, and it ends at z 0.37, before the muzzle at
    // 0.4.
    return {addMuzzle(engine, root, {0, 0.31f, 0.4f}), {0, 0.25f, 0.02f}, {0.21f, 0.3f, 0.7f}};
}

} // namespace

// The builders are private to this file, so this list is the way to reach them; making the list
// builds no model.
std::vector<ModelKind> oddGunModels() {
    return {{"musket", musket},
            {"nailgun", nailgun},
            {"flaregun", flaregun},
            {"freezeray", freezeRay},
            {"grenadelauncher", grenadeLauncher}};
}

} // namespace content
