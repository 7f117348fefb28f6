/*
 * Builds a template for each projectile kind and lists the values an entry may give it. A builder
 * creates the template root, puts the physics body, the collider and the scoring component on it,
 * copies the entry's values in and hangs the visible primitives below. The score rules name the
 * component that takes the score, so that a launcher's check can find it on the finished
 * projectile and tell whether the launcher would overwrite it.
 */
#include "content/weapons/projectile_templates.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"

namespace content {

using namespace engine;

namespace {

// Small and fast: swept collision so that a bullet does not pass through a thin limb between two steps.
Rigidbody& addFlyingBody(GameObject& root, float mass, float drag) {
    auto* body = root.addComponent<Rigidbody>();
    body->mass = mass;
    body->drag = drag;
    body->useGravity = false;
    body->continuous = true;
    return *body;
}

// Reads the force without a fallback, unlike the score, whose rule is conditional and may leave it
// out. Returns the component so that the bullet can add its score and effect; the flame ignores
// the result.
game::bullet& addPush(GameObject& root, const KindValues& values) {
    auto* b = root.addComponent<game::bullet>();
    b->forceCount = values.number("forceCount");
    return *b;
}

// Gives null when the projectile carries no such component. The tank's check compares this pointer
// with the bullet it writes to, so it must be the very component that scores.
template <class Component> engine::Component* takenBy(GameObject& projectile) {
    return projectile.getComponent<Component>();
}

void glow(GameObject& part) {
    if (auto* r = part.getComponent<MeshRenderer>()) r->material.unlit = true;
}

GameObject* bulletProjectile(Engine& engine, std::string name, const KindValues& values, GameObject* fxHit) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    addFlyingBody(*root, 0.05f, 0.0f);
    // The sphere is 0.06 across, wider than the 0.035 slug that is seen.
    root->addComponent<SphereCollider>()->radius = 0.03f;
    game::bullet& b = addPush(*root, values);
    b.scoreAtk = values.whole("scoreAtk", b.scoreAtk);
    b.fxHit = fxHit;
    addPrimitive(engine, root, "Slug", PrimitiveShape::Capsule, {}, {90, 0, 0}, {0.035f, 0.03f, 0.035f},
                 {hexColor(0xD9A441), 0.8f, 64.0f, hexColor(0x3A2A00), false});
    return root;
}

// A flame is pushed like a bullet but scores through its trigger: the bullet part only carries the push,
// and a flame leaves no sparks.
GameObject* fireProjectile(Engine& engine, std::string name, const KindValues& values, GameObject*) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    // The drag of 1.2 slows the flame as it flies, where the bullet has none.
    addFlyingBody(*root, 0.05f, 1.2f);
    auto* trigger = root->addComponent<SphereCollider>();
    trigger->radius = 0.12f;
    trigger->isTrigger = true;
    addPush(*root, values);
    auto* scorer = root->addComponent<game::bullet_fire>();
    scorer->scoreAtk = values.whole("scoreAtk", scorer->scoreAtk);
    const PartLook flame{hexColor(0xFF7A1A), 0.0f, 1.0f, hexColor(0xFF5A00), false};
    glow(*addPrimitive(engine, root, "Flame", PrimitiveShape::Sphere, {}, {}, glm::vec3(0.2f), flame));
    glow(*addPrimitive(engine, root, "Core", PrimitiveShape::Sphere, {}, {}, glm::vec3(0.11f),
                       {hexColor(0xFFE08A), 0.0f, 1.0f, hexColor(0xFFD040), false}));
    return root;
}

// The root's z scale is the beam's length: the beam, its trigger and its tip all sit in 0..1 along +z.
GameObject* lightProjectile(Engine& engine, std::string name, const KindValues& values, GameObject* fxHit) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    // The beam starts 0.05 long. Only z carries the length: the thickness of the parts below is
    // meant for an x and y scale of 1.
    root->transform().setLocalScale({1, 1, 0.05f});
    auto* body = root->addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* trigger = root->addComponent<BoxCollider>();
    trigger->center = {0, 0, 0.5f};
    trigger->size = {0.05f, 0.05f, 1.0f};
    trigger->isTrigger = true;
    auto* light = root->addComponent<game::bullet_light>();
    light->scaleSpeed = values.number("scaleSpeed");
    light->scoreAtk = values.whole("scoreAtk", light->scoreAtk);
    light->fxHit = fxHit;
    glow(*addPrimitive(engine, root, "Beam", PrimitiveShape::Box, {0, 0, 0.5f}, {}, {0.022f, 0.022f, 1.0f},
                       {hexColor(0x7FF7FF), 0.0f, 1.0f, hexColor(0x00E5FF), false}));
    // At local z 1 the point keeps to the beam's end whatever the root's z scale: at a scale of 8
    // it is 8 from the root.
    engine.createObject("hitPoint", root)->transform().setLocalPosition({0, 0, 1});
    return root;
}

} // namespace

std::vector<ProjectileKind> gunProjectiles() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    // The score is asked for or refused with the launcher: a gun overwrites a bullet's and a beam's own.
    const ValueRule force{.key = "forceCount", .max = 1e6};
    const ValueRule hitEffect{.key = "fxHit", .type = Type::Effect, .presence = Presence::Optional};
    // The taker decides who supplies the score. Under the tank, a bullet's taker is the component
    // the tank writes to, so the entry's own score is refused; a flame's taker is another
    // component, so its own score is required.
    auto score = [](auto taker) {
        return ValueRule{.key = "scoreAtk",
                         .type = Type::WholeNumber,
                         .presence = Presence::Conditional,
                         .max = maxScoreAtk,
                         .takenBy = taker};
    };
    return {
        {"bullet", {force, score(takenBy<game::bullet>), hitEffect}, bulletProjectile},
        {"fire", {force, score(takenBy<game::bullet_fire>)}, fireProjectile},
        {"light",
         {{.key = "scaleSpeed", .max = 100, .aboveMin = true}, score(takenBy<game::bullet_light>), hitEffect},
         lightProjectile},
    };
}

} // namespace content
