/*
 * Gives a physics-only figure its visible surface by reading the colliders already on it.
 * dressDummy walks the tree from the root, picks cloth or wood for each object and lets dressPart
 * turn its collider into a matching mesh, so the colliders must exist before it is called.
 * addDummyFace is independent of that walk and needs only the head object.
 */
#include "content/dummy/dummy_look.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace content {

using namespace engine;

namespace {

// Adds at most one mesh, for the first collider found in the order box, sphere, capsule; an object
// with none of these stays bare.
void dressPart(Engine& engine, GameObject& part, const PartLook& look) {
    if (auto* box = part.getComponent<BoxCollider>()) {
        addPrimitive(engine, &part, "look", PrimitiveShape::Box, box->center, {0, 0, 0}, box->size, look);
    } else if (auto* sphere = part.getComponent<SphereCollider>()) {
        float d = sphere->radius * 2.0f;
        addPrimitive(engine, &part, "look", PrimitiveShape::Sphere, sphere->center, {0, 0, 0}, {d, d, d},
                     look);
    } else if (auto* capsule = part.getComponent<CapsuleCollider>()) {
        // The unit capsule is 1 wide and 2 tall along y.
        float d = capsule->radius * 2.0f;
        // Direction 1 is already along y and needs no turn; 0 is laid along x by a turn about z,
        // and 2 along z by a turn about x.
        glm::vec3 euler{0.0f};
        if (capsule->direction == 0) euler = {0, 0, 90};
        if (capsule->direction == 2) euler = {90, 0, 0};
        // Height is halved because the unit mesh is 2 tall: radius 0.05 and height 0.30 give the
        // scale {0.1, 0.15, 0.1}.
        addPrimitive(engine, &part, "look", PrimitiveShape::Capsule, capsule->center, euler,
                     {d, capsule->height * 0.5f, d}, look);
    }
}

} // namespace

void dressDummy(Engine& engine, GameObject& root) {
    const PartLook canvas{hexColor(0xD9B98A), 0.12f, 12.0f, {}, true};
    const PartLook wood{hexColor(0x6B4A2E), 0.2f, 24.0f, {}, true};
    // A lambda cannot name itself, so it receives itself as `self`; the explicit void return type
    // is what lets it make that call inside its own body.
    auto walk = [&](auto& self, GameObject& o) -> void {
        // Wood goes to names starting with "Stand" and to direct children of "Stand", such as its
        // post and arm; anything nested deeper would get canvas.
        bool isStand = o.name().rfind("Stand", 0) == 0 || (o.parent() && o.parent()->name() == "Stand");
        dressPart(engine, o, isStand ? wood : canvas);
        // The children are listed first, so the recursion, which creates objects, does not run
        // over the live child list.
        std::vector<GameObject*> kids;
        for (auto& ch : o.children())
            kids.push_back(ch.get());
        for (GameObject* k : kids)
            self(self, *k);
    };
    walk(walk, root);
}

void addDummyFace(Engine& engine, GameObject& head) {
    const PartLook ink{hexColor(0x2A1E16), 0.3f, 32.0f, {}, false};
    const PartLook button{hexColor(0x1E1A18), 0.7f, 64.0f, {}, false};
    for (float side : {-1.0f, 1.0f}) {
        // The eye's centre lies about 0.1185 from the head's centre, just inside the 0.12 radius,
        // so the flattened sphere shows as a button on the surface.
        addPrimitive(engine, &head, side < 0 ? "EyeL" : "EyeR", PrimitiveShape::Sphere,
                     {0.042f * side, 0.025f, 0.108f}, {0, 0, 0}, {0.032f, 0.032f, 0.014f}, button);
        addPrimitive(engine, &head, side < 0 ? "BrowL" : "BrowR", PrimitiveShape::Box,
                     {0.045f * side, 0.062f, 0.1f}, {-20, 0, 12 * side}, {0.04f, 0.007f, 0.006f}, ink);
    }
    // A stitched grin: short dashes on an arc.
    for (int i = 0; i < 5; ++i) {
        // t runs -1, -0.5, 0, 0.5, 1. The middle dash sits at y = -0.04 and the outer two at
        // -0.028, which lifts the corners, while z drops from 0.111 to 0.107 to follow the curve
        // of the head.
        float t = (float(i) - 2.0f) / 2.0f;
        addPrimitive(engine, &head, "Stitch" + std::to_string(i), PrimitiveShape::Box,
                     {0.03f * t, -0.04f + 0.012f * t * t, 0.111f - 0.004f * t * t}, {-25, 0, 25 * t},
                     {0.012f, 0.004f, 0.004f}, ink);
    }
}

} // namespace content
