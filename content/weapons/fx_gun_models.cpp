/*
 * Builds three fanciful guns from primitives: a wand, a blaster with prongs and a raygun. Each
 * builder hangs its parts on the root it is given and returns the muzzle with the centre and size
 * of a box around the gun; particleGunModels lists the builders by name. The parts are placed by
 * hand along +z, so a longer front end needs its muzzle moved too.
 */
#include "content/weapons/fx_gun_models.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

// Cylinders and cones stand along y; this turns them to lie along the gun's +z.
constexpr glm::vec3 kAlongZ{90, 0, 0};

// An empty child with no rotation of its own, so it faces the way the root does.
GameObject* muzzle(Engine& engine, GameObject& root, const glm::vec3& at) {
    GameObject* point = engine.createObject("firePoint", &root);
    point->transform().setLocalPosition(at);
    return point;
}

// One rgb fills both colours of the look, the second at 0.8 of the first, so a gem keeps a single
// hue.
PartLook gem(unsigned rgb) {
    return {hexColor(rgb), 0.9f, 96.0f, hexColor(rgb) * 0.8f, false};
}

BuiltModel arcaneWand(Engine& engine, GameObject& root) {
    const PartLook wood{hexColor(0x4A2C1A), 0.2f, 16.0f};
    const PartLook gold{hexColor(0xE0B040), 0.8f, 64.0f};
    addPrimitive(engine, &root, "Shaft", PrimitiveShape::Cylinder, {0, 0.24f, 0.0f}, kAlongZ,
                 {0.035f, 0.26f, 0.035f}, wood);
    // Reaches from just above the floor, y = 0.01, to 0.23, slightly into the shaft it carries.
    addPrimitive(engine, &root, "Stand", PrimitiveShape::Box, {0, 0.12f, -0.12f}, {}, {0.05f, 0.22f, 0.05f},
                 wood);
    addPrimitive(engine, &root, "Collar", PrimitiveShape::Torus, {0, 0.24f, 0.25f}, kAlongZ,
                 {0.08f, 0.08f, 0.08f}, gold);
    addPrimitive(engine, &root, "Crystal", PrimitiveShape::Cone, {0, 0.24f, 0.33f}, {90, 0, 0},
                 {0.06f, 0.14f, 0.06f}, gem(0x9B5CFF));
    // Wraps the base of the crystal, which begins at z = 0.26, and hides where it starts.
    addPrimitive(engine, &root, "Orb", PrimitiveShape::Sphere, {0, 0.24f, 0.28f}, {}, glm::vec3(0.07f),
                 gem(0xC9A2FF));
    // The crystal's tip is at z = 0.4, beyond the box's front at 0.33; the muzzle clears both.
    return {muzzle(engine, root, {0, 0.24f, 0.46f}), {0, 0.2f, 0.06f}, {0.1f, 0.3f, 0.54f}};
}

BuiltModel facetBlaster(Engine& engine, GameObject& root) {
    const PartLook shell{hexColor(0x2E3440), 0.5f, 32.0f};
    const PartLook trim{hexColor(0x9AA5B1), 0.7f, 64.0f};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Box, {0, 0.26f, -0.02f}, {}, {0.12f, 0.11f, 0.28f},
                 shell);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.16f, -0.09f}, {-15, 0, 0},
                 {0.06f, 0.14f, 0.08f}, shell);
    // The sign mirrors place and turn, so the prongs close toward the gem: from about 0.055 off
    // the centre line at the rear to 0.025 at the front.
    for (int side : {-1, 1})
        addPrimitive(engine, &root, side < 0 ? "Prong L" : "Prong R", PrimitiveShape::Box,
                     {0.04f * float(side), 0.26f, 0.17f}, {0, -12.0f * float(side), 0}, {0.02f, 0.05f, 0.14f},
                     trim);
    addPrimitive(engine, &root, "Gem", PrimitiveShape::Sphere, {0, 0.26f, 0.2f}, {45, 45, 0},
                 {0.05f, 0.07f, 0.05f}, gem(0x3DFFB5));
    return {muzzle(engine, root, {0, 0.26f, 0.33f}), {0, 0.22f, 0.03f}, {0.13f, 0.2f, 0.4f}};
}

BuiltModel retroRaygun(Engine& engine, GameObject& root) {
    const PartLook red{hexColor(0xC8102E), 0.6f, 48.0f};
    const PartLook chrome{hexColor(0xD8DEE9), 0.9f, 96.0f};
    addPrimitive(engine, &root, "Body", PrimitiveShape::Capsule, {0, 0.26f, 0.0f}, kAlongZ,
                 {0.09f, 0.13f, 0.09f}, red);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.16f, -0.07f}, {-20, 0, 0},
                 {0.05f, 0.14f, 0.07f}, chrome);
    // The rings shrink toward the emitter: sizes 0.1, 0.08 and 0.06 at z = 0.08, 0.13 and 0.18.
    for (int i = 0; i < 3; ++i)
        addPrimitive(engine, &root, "Ring" + std::to_string(i), PrimitiveShape::Torus,
                     {0, 0.26f, 0.08f + 0.05f * float(i)}, kAlongZ, glm::vec3(0.1f - 0.02f * float(i)),
                     chrome);
    addPrimitive(engine, &root, "Fin", PrimitiveShape::Box, {0, 0.34f, -0.06f}, {20, 0, 0},
                 {0.015f, 0.08f, 0.1f}, red);
    addPrimitive(engine, &root, "Emitter", PrimitiveShape::Sphere, {0, 0.26f, 0.22f}, {}, glm::vec3(0.04f),
                 gem(0xFFF07A));
    // The emitter ends at z = 0.24, so the muzzle is 0.07 ahead of it.
    return {muzzle(engine, root, {0, 0.26f, 0.31f}), {0, 0.22f, 0.03f}, {0.11f, 0.2f, 0.36f}};
}

} // namespace

std::vector<ModelKind> particleGunModels() {
    return {{"arcaneWand", arcaneWand}, {"facetBlaster", facetBlaster}, {"retroRaygun", retroRaygun}};
}

} // namespace content
