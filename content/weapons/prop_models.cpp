#include "content/weapons/prop_models.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

BuiltModel catapult(Engine& engine, GameObject& root) {
    const PartLook wood{hexColor(0x8B5A2B), 0.1f, 12.0f};
    const PartLook dark{hexColor(0x4E3218), 0.1f, 12.0f};
    const PartLook iron{hexColor(0x3A3D42), 0.6f, 48.0f};
    for (float x : {-0.14f, 0.14f}) {
        addPrimitive(engine, &root, "Rail", PrimitiveShape::Box, {x, 0.08f, 0}, {}, {0.05f, 0.05f, 0.5f}, wood);
        addPrimitive(engine, &root, "Post", PrimitiveShape::Box, {x, 0.2f, 0.02f}, {}, {0.04f, 0.24f, 0.04f},
                     dark);
        for (float z : {-0.18f, 0.18f})
            addPrimitive(engine, &root, "Wheel", PrimitiveShape::Cylinder, {x * 1.25f, 0.07f, z}, {0, 0, 90},
                         {0.14f, 0.03f, 0.14f}, iron);
    }
    addPrimitive(engine, &root, "Axle", PrimitiveShape::Cylinder, {0, 0.3f, 0.02f}, {0, 0, 90},
                 {0.03f, 0.3f, 0.03f}, iron);
    addPrimitive(engine, &root, "Crossbar", PrimitiveShape::Box, {0, 0.1f, -0.2f}, {}, {0.3f, 0.04f, 0.05f},
                 wood);
    // The arm leans forward from the axle to the bucket, which it has just swung up.
    addPrimitive(engine, &root, "Arm", PrimitiveShape::Box, {0, 0.33f, -0.08f}, {-60, 0, 0},
                 {0.05f, 0.04f, 0.26f}, wood);
    addPrimitive(engine, &root, "Bucket", PrimitiveShape::Sphere, {0, 0.42f, -0.16f}, {},
                 {0.13f, 0.06f, 0.13f}, dark);
    // Throws from just ahead of the frame, clear of its collider by a crate's half depth, at a gun's
    // barrel height: the dummy's aim points sit that far below what they should bring the shots to.
    GameObject* muzzle = engine.createObject("firePoint", &root);
    muzzle->transform().setLocalPosition({0, 0.3f, 0.5f});
    return {muzzle, {0, 0.15f, 0}, {0.36f, 0.3f, 0.5f}};
}

} // namespace

std::vector<ModelKind> propModels() {
    return {{"catapult", catapult}};
}

} // namespace content
