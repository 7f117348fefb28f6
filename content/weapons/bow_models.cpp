#include "content/weapons/bow_models.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace content {

using namespace engine;

namespace {

// Cylinders and cones stand along y; this turns them to lie along the launcher's +z.
constexpr glm::vec3 kAlongZ{90, 0, 0};

const PartLook kWood{hexColor(0x8A4A22), 0.25f, 24.0f};
const PartLook kDarkWood{hexColor(0x5A3A1E), 0.15f, 16.0f};
const PartLook kString{hexColor(0xF2EBD9), 0.1f, 8.0f};
const PartLook kSteel{hexColor(0xB8C0C8), 0.8f, 64.0f};
const PartLook kFletching{hexColor(0xD7263D), 0.1f, 8.0f};

GameObject* muzzle(Engine& engine, GameObject& root, const glm::vec3& at) {
    GameObject* point = engine.createObject("firePoint", &root);
    point->transform().setLocalPosition(at);
    return point;
}

// An arrow lying along +z with its tip at `tip`: shaft, steel head and three red feathers.
void nockedArrow(Engine& engine, GameObject& root, const glm::vec3& tip, float length) {
    const glm::vec3 mid = tip - glm::vec3(0, 0, length * 0.5f);
    addPrimitive(engine, &root, "ArrowShaft", PrimitiveShape::Cylinder, mid, kAlongZ,
                 {0.012f, length, 0.012f}, kWood);
    addPrimitive(engine, &root, "ArrowHead", PrimitiveShape::Cone, tip - glm::vec3(0, 0, 0.03f), kAlongZ,
                 {0.03f, 0.06f, 0.03f}, kSteel);
    for (int i = 0; i < 3; ++i)
        addPrimitive(engine, &root, "ArrowFeather", PrimitiveShape::Box,
                     tip - glm::vec3(0, 0, length - 0.05f), {0, 0, 120.0f * float(i)}, {0.002f, 0.04f, 0.08f},
                     kFletching);
}

// A part of unit length along y, stretched and turned to run from `a` to `b`.
GameObject* between(Engine& engine, GameObject& root, std::string name, PrimitiveShape shape, glm::vec3 a,
                    glm::vec3 b, float thickness, float unitLength, const PartLook& look) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    GameObject* part = addPrimitive(engine, &root, std::move(name), shape, 0.5f * (a + b), {},
                                    {thickness, length / unitLength, thickness}, look);
    const glm::vec3 up{0, 1, 0}, dir = d / length;
    const glm::vec3 axis = glm::cross(up, dir);
    if (glm::length(axis) > 1e-6f)
        part->transform().setLocalRotation(
            glm::angleAxis(std::acos(glm::clamp(glm::dot(up, dir), -1.0f, 1.0f)), glm::normalize(axis)));
    return part;
}

// The two limbs of a bow, bending back from the grip toward the string along z = -draw (s / halfSpan)^2,
// `side` the direction in which the limbs reach (up for a longbow, sideways for a crossbow), with tips
// that curl forward again, and the string straight from tip to tip.
void limbs(Engine& engine, GameObject& root, const glm::vec3& grip, const glm::vec3& side, float halfSpan,
           float draw, float thickness, const PartLook& look) {
    constexpr int kStaves = 6;
    auto arc = [&](float s) {
        float f = s / halfSpan;
        return grip + side * s + glm::vec3(0, 0, -draw * f * f);
    };
    for (float dir : {-1.0f, 1.0f}) {
        for (int i = 0; i < kStaves; ++i) {
            float s0 = dir * halfSpan * float(i) / kStaves, s1 = dir * halfSpan * float(i + 1) / kStaves;
            // Capsules overlap at their rounded ends, so the limb reads as one bent stave.
            between(engine, root, "Limb", PrimitiveShape::Capsule, arc(s0), arc(s1),
                    thickness * (1.0f - 0.09f * float(i)), 2.0f, look);
        }
        const glm::vec3 tip = arc(dir * halfSpan);
        between(engine, root, "LimbTip", PrimitiveShape::Capsule, tip,
                tip + side * (dir * halfSpan * 0.12f) + glm::vec3(0, 0, draw * 0.35f), thickness * 0.45f,
                2.0f, look);
    }
    between(engine, root, "String", PrimitiveShape::Cylinder, arc(-halfSpan), arc(halfSpan), 0.007f, 1.0f,
            kString);
}

// A tall bow, canted as an archer holds it, with an arrow on the string.
BuiltModel longbow(Engine& engine, GameObject& root) {
    constexpr float kCant = 35.0f;
    const glm::vec3 side{std::sin(glm::radians(kCant)), std::cos(glm::radians(kCant)), 0};
    const glm::vec3 grip{0, 0.42f, 0.06f};
    limbs(engine, root, grip, side, 0.4f, 0.17f, 0.045f, kWood);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, grip, {0, 0, -kCant}, {0.05f, 0.13f, 0.055f},
                 kDarkWood);
    for (float wrap : {-0.05f, 0.05f})
        addPrimitive(engine, &root, "Wrap", PrimitiveShape::Box, grip + side * wrap, {0, 0, -kCant},
                     {0.056f, 0.015f, 0.06f}, kString);
    nockedArrow(engine, root, {0, 0.42f, 0.24f}, 0.36f);
    return {muzzle(engine, root, {0, 0.42f, 0.3f}), {0, 0.42f, 0}, {0.5f, 0.7f, 0.26f}};
}

BuiltModel crossbow(Engine& engine, GameObject& root) {
    const glm::vec3 prod{0, 0.28f, 0.2f};
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.26f, 0.02f}, {}, {0.05f, 0.045f, 0.44f},
                 kDarkWood);
    addPrimitive(engine, &root, "Butt", PrimitiveShape::Box, {0, 0.22f, -0.18f}, {-12, 0, 0},
                 {0.05f, 0.09f, 0.12f}, kDarkWood);
    addPrimitive(engine, &root, "Trigger", PrimitiveShape::Box, {0, 0.22f, -0.04f}, {15, 0, 0},
                 {0.012f, 0.05f, 0.015f}, kSteel);
    limbs(engine, root, prod, {1, 0, 0}, 0.28f, 0.1f, 0.04f, {hexColor(0x3C4650), 0.6f, 48.0f});
    nockedArrow(engine, root, {0, 0.29f, 0.26f}, 0.24f);
    return {muzzle(engine, root, {0, 0.29f, 0.31f}), {0, 0.25f, 0.03f}, {0.62f, 0.14f, 0.5f}};
}

} // namespace

std::vector<ModelKind> bowModels() {
    return {{"longbow", longbow}, {"crossbow", crossbow}};
}

} // namespace content
