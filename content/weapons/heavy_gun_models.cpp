/*
 * Assembles four larger guns from primitives on the root that is passed in, each along a
 * centreline at x = 0 and a fixed height that its barrel parts and muzzle share. Repeated parts
 * come from loops and carry the same name, so a name such as "Barrel" or "Coil" does not pick out
 * a single child. Each builder ends by returning the muzzle and a hand-written collider box, which
 * has to be kept in step with the parts and behind the muzzle.
 */
#include "content/weapons/heavy_gun_models.h"

#include "content/models/model_builder.h"
#include "content/weapons/gun_model_parts.h"
#include "engine/core/engine.h"

#include <cmath>
#include <numbers>

namespace content {

using namespace engine;

namespace {

// A torus stood up across the gun's axis, as a ring around a barrel.
void ring(Engine& engine, GameObject& root, const char* name, const glm::vec3& at, float size,
          const PartLook& look) {
    // One size serves all three axes, so a bigger ring also gets a thicker tube.
    addPrimitive(engine, &root, name, PrimitiveShape::Torus, at, kAlongZ, glm::vec3(size), look);
}

// Six barrels around a spindle in front of the motor housing, an ammunition box on the left.
BuiltModel minigun(Engine& engine, GameObject& root) {
    const PartLook steel{hexColor(0x5C6168), 0.7f, 56.0f};
    const PartLook dark{hexColor(0x2A2D31), 0.4f, 32.0f};
    const PartLook olive{hexColor(0x556B2F), 0.2f, 16.0f};
    const PartLook brass{hexColor(0xC9A13B), 0.9f, 80.0f};
    // The barrels stand 60 degrees apart on a circle of radius 0.045 around the spindle at y =
    // 0.3. For i = 0 the centre is (0.045, 0.3), for i = 1 about (0.023, 0.339) and for i = 3
    // (-0.045, 0.3). Neighbouring centres are therefore 0.045 apart too, which limits how thick a
    // barrel can be before it runs into the next.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 3.0f;
        addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder,
                     {0.045f * std::cos(a), 0.3f + 0.045f * std::sin(a), 0.25f}, kAlongZ,
                     {0.028f, 0.5f, 0.028f}, steel);
    }
    addPrimitive(engine, &root, "Spindle", PrimitiveShape::Cylinder, {0, 0.3f, 0.25f}, kAlongZ,
                 {0.03f, 0.5f, 0.03f}, dark);
    // The clamp size is not derived from the barrel circle, so a wider circle needs larger clamps
    // as well.
    ring(engine, root, "FrontClamp", {0, 0.3f, 0.42f}, 0.13f, dark);
    ring(engine, root, "RearClamp", {0, 0.3f, 0.12f}, 0.13f, dark);
    addPrimitive(engine, &root, "Motor", PrimitiveShape::Cylinder, {0, 0.3f, -0.12f}, kAlongZ,
                 {0.15f, 0.24f, 0.15f}, dark);
    addPrimitive(engine, &root, "Handle", PrimitiveShape::Box, {0, 0.43f, -0.1f}, {}, {0.025f, 0.025f, 0.18f},
                 steel);
    // The posts stand 0.08 either side of z = -0.1, the centre of the handle they carry.
    for (float z : {-0.18f, -0.02f})
        addPrimitive(engine, &root, "HandlePost", PrimitiveShape::Box, {0, 0.4f, z}, {},
                     {0.02f, 0.05f, 0.02f}, steel);
    addPrimitive(engine, &root, "AmmoBox", PrimitiveShape::Box, {-0.14f, 0.24f, -0.1f}, {},
                 {0.09f, 0.12f, 0.16f}, olive);
    addPrimitive(engine, &root, "Feed", PrimitiveShape::Box, {-0.08f, 0.28f, -0.02f}, {},
                 {0.05f, 0.03f, 0.1f}, brass);
    for (float x : {-0.05f, 0.05f})
        addPrimitive(engine, &root, "SpadeGrip", PrimitiveShape::Box, {x, 0.3f, -0.27f}, {},
                     {0.02f, 0.1f, 0.02f}, dark);
    // The box is shifted to x = -0.02, toward the ammunition box, and spans -0.15 to 0.11 across.
    // Its front is at z = 0.1 + 0.4 = 0.5, which puts the muzzle 0.05 ahead.
    return {addMuzzle(engine, root, {0, 0.3f, 0.55f}), {-0.02f, 0.28f, 0.1f}, {0.26f, 0.26f, 0.8f}};
}

// A wide tube with a flared bell, two hazard-yellow fuel canisters under it and a pilot flame.
BuiltModel napalm(Engine& engine, GameObject& root) {
    const PartLook green{hexColor(0x3F5F3A), 0.3f, 24.0f};
    const PartLook black{hexColor(0x1E1E1E), 0.3f, 16.0f};
    const PartLook hazard{hexColor(0xF2C12E), 0.35f, 24.0f};
    const PartLook pilot{hexColor(0xFF5A1A), 0.2f, 8.0f, hexColor(0xFF3A00), false};
    addPrimitive(engine, &root, "Tube", PrimitiveShape::Cylinder, {0, 0.32f, 0.1f}, kAlongZ,
                 {0.12f, 0.45f, 0.12f}, green);
    // The turn of -90 points the cone's tip back into the tube, so its wide end faces forward as
    // the flare; kAlongZ would close the tube with a point.
    addPrimitive(engine, &root, "Bell", PrimitiveShape::Cone, {0, 0.32f, 0.36f}, {-90, 0, 0},
                 {0.17f, 0.08f, 0.17f}, black);
    // The bands use the tube's centreline at y = 0.32 and have to follow it if the tube is raised.
    for (float z : {-0.05f, 0.2f})
        ring(engine, root, "Band", {0, 0.32f, z}, 0.13f, black);
    // A mirrored pair at y = 0.2, below the tube and either side of the grips, which stay on x =
    // 0.
    for (float x : {-0.065f, 0.065f})
        addPrimitive(engine, &root, "Canister", PrimitiveShape::Capsule, {x, 0.2f, -0.02f}, kAlongZ,
                     {0.075f, 0.11f, 0.075f}, hazard);
    addPrimitive(engine, &root, "FrontGrip", PrimitiveShape::Box, {0, 0.21f, 0.15f}, {-10, 0, 0},
                 {0.04f, 0.11f, 0.05f}, black);
    addPrimitive(engine, &root, "RearGrip", PrimitiveShape::Box, {0, 0.23f, -0.17f}, {-15, 0, 0},
                 {0.045f, 0.12f, 0.055f}, black);
    addPrimitive(engine, &root, "Pilot", PrimitiveShape::Sphere, {0, 0.24f, 0.38f}, {}, glm::vec3(0.035f),
                 pilot);
    // The box ends at z = 0.1 + 0.3 = 0.4, so the muzzle is 0.05 beyond it, on the tube's
    // centreline.
    return {addMuzzle(engine, root, {0, 0.32f, 0.45f}), {0, 0.26f, 0.1f}, {0.2f, 0.26f, 0.6f}};
}

// A round white sci-fi pistol with red glowing fins, a glowing core and an emitter cone.
BuiltModel blaster(Engine& engine, GameObject& root) {
    const PartLook shell{hexColor(0xF2F2F5), 0.7f, 64.0f};
    const PartLook dark{hexColor(0x2B2B35), 0.4f, 32.0f};
    const PartLook glowRed{hexColor(0xFF3B3B), 0.3f, 16.0f, hexColor(0xFF1A1A), false};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Capsule, {0, 0.28f, 0.02f}, kAlongZ,
                 {0.09f, 0.11f, 0.09f}, shell);
    // Here kAlongZ is right, as the emitter narrows toward the muzzle, unlike the napalm
    // launcher's bell.
    addPrimitive(engine, &root, "Emitter", PrimitiveShape::Cone, {0, 0.28f, 0.19f}, kAlongZ,
                 {0.07f, 0.1f, 0.07f}, dark);
    ring(engine, root, "Coil", {0, 0.28f, 0.12f}, 0.11f, glowRed);
    for (float x : {-0.052f, 0.052f})
        addPrimitive(engine, &root, "Fin", PrimitiveShape::Box, {x, 0.3f, -0.01f}, {}, {0.012f, 0.05f, 0.16f},
                     glowRed);
    addPrimitive(engine, &root, "Core", PrimitiveShape::Sphere, {0, 0.34f, -0.03f}, {}, glm::vec3(0.05f),
                 glowRed);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.18f, -0.06f}, {-15, 0, 0},
                 {0.05f, 0.14f, 0.065f}, dark);
    // The front of the box is at z = 0.03 + 0.21 = 0.24, and the muzzle stands 0.04 ahead of it.
    return {addMuzzle(engine, root, {0, 0.28f, 0.28f}), {0, 0.24f, 0.03f}, {0.12f, 0.22f, 0.42f}};
}

// Two long rails with blue glowing coils between them over a white power pack with capacitors.
BuiltModel railgun(Engine& engine, GameObject& root) {
    const PartLook rails{hexColor(0x3A3F4A), 0.8f, 64.0f};
    const PartLook white{hexColor(0xE6E8EE), 0.6f, 48.0f};
    const PartLook glowBlue{hexColor(0x5C8CFF), 0.3f, 16.0f, hexColor(0x2F6BFF), false};
    const PartLook core{hexColor(0xB8D0FF), 0.0f, 1.0f, hexColor(0x9CC0FF), false};
    // Both rails share their height and z centre with the charge bar below, which runs down the
    // gap between them at x = 0.
    for (float x : {-0.04f, 0.04f})
        addPrimitive(engine, &root, "Rail", PrimitiveShape::Box, {x, 0.3f, 0.25f}, {}, {0.02f, 0.05f, 0.6f},
                     rails);
    // The coils are 0.15 apart along the rails, and the last, at z = 0.5, stays behind the muzzle
    // at 0.6.
    for (float z : {0.05f, 0.2f, 0.35f, 0.5f})
        ring(engine, root, "Coil", {0, 0.3f, z}, 0.11f, glowBlue);
    addPrimitive(engine, &root, "Charge", PrimitiveShape::Box, {0, 0.3f, 0.25f}, {}, {0.02f, 0.02f, 0.55f},
                 core);
    addPrimitive(engine, &root, "PowerPack", PrimitiveShape::Box, {0, 0.29f, -0.15f}, {},
                 {0.12f, 0.12f, 0.26f}, white);
    // The capacitors lie alongside the power pack, with the same z centre of -0.15, so they should
    // move with it.
    for (float x : {-0.075f, 0.075f})
        addPrimitive(engine, &root, "Capacitor", PrimitiveShape::Cylinder, {x, 0.32f, -0.15f}, kAlongZ,
                     {0.04f, 0.22f, 0.04f}, glowBlue);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.19f, -0.14f}, {-15, 0, 0},
                 {0.045f, 0.12f, 0.06f}, rails);
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.28f, -0.38f}, {}, {0.06f, 0.09f, 0.22f},
                 white);
    // The longest box of the four, from z = -0.40 to 0.56, with the muzzle 0.04 past its front.
    return {addMuzzle(engine, root, {0, 0.3f, 0.6f}), {0, 0.27f, 0.08f}, {0.18f, 0.26f, 0.96f}};
}

} // namespace

std::vector<ModelKind> heavyGunModels() {
    return {{"minigun", minigun}, {"napalm", napalm}, {"blaster", blaster}, {"railgun", railgun}};
}

} // namespace content
