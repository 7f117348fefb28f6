/*
 * Assembles a static set under one root object and returns that root. The floor and the back wall
 * each pair a box collider with a drawn box of the same size, so a change to one size needs the
 * other changed too. The sun and the lamp hang from the same root as the solid pieces.
 */
#include "content/scenes/range_room.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "game/core/tags.h"

namespace content {

using namespace engine;

GameObject* buildRangeRoom(Engine& engine) {
    GameObject* room = engine.createObject("Range");

    // The floor the player places weapons on: a 40 m slab whose top face is at y = 0.
    GameObject* floor = engine.createObject("Floor", room);
    floor->setTag(game::tags::groud);
    floor->transform().setLocalPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {40, 1, 40};
    addPrimitive(engine, floor, "FloorLook", PrimitiveShape::Box, {0, 0, 0}, {0, 0, 0}, {40, 1, 40},
                 {hexColor(0x9C7650), 0.1f, 16.0f, {}, false});
    // Lane stripes so that the player reads distance.
    for (int i = -2; i <= 2; ++i)
        addPrimitive(engine, room, "Stripe" + std::to_string(i + 2), PrimitiveShape::Box,
                     {float(i) * 1.6f, 0.002f, 3}, {0, 0, 0}, {0.05f, 0.004f, 10.0f},
                     {hexColor(0xE8D9B5), 0.05f, 8.0f, {}, false});

    // The centre height of 3 is half the wall's 6, so its foot meets the floor at y = 0; its front
    // face lies at z = -4 + 0.2 = -3.8.
    GameObject* wall = engine.createObject("BackWall", room);
    wall->transform().setLocalPosition({0, 3, -4});
    wall->addComponent<BoxCollider>()->size = {40, 6, 0.4f};
    addPrimitive(engine, wall, "WallLook", PrimitiveShape::Box, {0, 0, 0}, {0, 0, 0}, {40, 6, 0.4f},
                 {hexColor(0x6E8B74), 0.05f, 8.0f, {}, true});
    // A painted target behind the dummy.
    const unsigned rings[] = {0xF4F1E8, 0xC8402F, 0xF4F1E8, 0xC8402F};
    for (int i = 0; i < 4; ++i) {
        // Widths shrink 1.6, 1.22, 0.84, 0.46, and each smaller disc sits 0.002 further out than
        // the last, so it shows in front instead of fighting for the same depth. The discs start
        // at 0.21 because the wall's face is at local z = 0.2.
        float r = 1.6f - float(i) * 0.38f;
        addPrimitive(engine, wall, "TargetRing" + std::to_string(i), PrimitiveShape::Cylinder,
                     {0, -1.6f, 0.21f + float(i) * 0.002f}, {90, 0, 0}, {r, 0.004f, r},
                     {hexColor(rings[i]), 0.05f, 8.0f, {}, false});
    }

    GameObject* sun = engine.createObject("Sun", room);
    // A directional light takes only its rotation into account, so the sun is given no position.
    sun->transform().setEulerAngles({50, 160, 0}); // from behind the player, shadows fall toward the wall
    auto* sunLight = sun->addComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->color = hexColor(0xFFE8C8);
    sunLight->intensity = 1.1f;
    sunLight->shadows = true;

    GameObject* lamp = engine.createObject("Lamp", room);
    lamp->transform().setLocalPosition({1.5f, 3.2f, 2.0f});
    auto* lampLight = lamp->addComponent<Light>();
    lampLight->type = LightType::Point;
    lampLight->color = hexColor(0xFFD9A0);
    lampLight->intensity = 0.8f;
    // The target's centre, at about (0, 1.4, -3.8), is some 6.2 from the lamp and so within this
    // range.
    lampLight->range = 9.0f;
    return room;
}

} // namespace content
