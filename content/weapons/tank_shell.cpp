/*
 * Describes one projectile kind to the catalogue: the rules for its block's values and the builder
 * that turns accepted values into a template. Rules and builder meet only through the key strings,
 * so a key renamed in one must be renamed in the other. The hit effect reaches the builder as a
 * finished template, not through the values.
 */
#include "content/weapons/tank_shell.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/weapons/bullet.h"

namespace content {

using namespace engine;

namespace {

GameObject* buildShell(Engine& engine, std::string name, const KindValues& values, GameObject* fxHit) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    auto* body = root->addComponent<Rigidbody>();
    body->mass = 0.2f;
    body->drag = 0.0f;
    body->useGravity = false;
    body->continuous = true;
    root->addComponent<SphereCollider>()->radius = 0.06f;
    auto* b = root->addComponent<game::bullet>();
    b->forceCount = values.number("forceCount");
    // The component's own score is passed as the fallback, so a block without scoreAtk leaves it
    // unchanged.
    b->scoreAtk = values.whole("scoreAtk", b->scoreAtk);
    b->fxHit = fxHit;
    const PartLook brass{hexColor(0xC9A24A), 0.8f, 64.0f};
    // The quarter turn about x lays the upright shapes along the shell's z axis.
    addPrimitive(engine, root, "Case", PrimitiveShape::Cylinder, {0, 0, -0.03f}, {90, 0, 0},
                 {0.1f, 0.12f, 0.1f}, brass);
    addPrimitive(engine, root, "Tip", PrimitiveShape::Cone, {0, 0, 0.07f}, {90, 0, 0}, {0.1f, 0.1f, 0.1f},
                 {hexColor(0x4A4F55), 0.6f, 48.0f});
    return root;
}

} // namespace

ProjectileKind tankShell() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    // forceCount relies on the rule's defaults: it is required, and 0 is accepted because aboveMin
    // stays false.
    return {"shell",
            {{.key = "forceCount", .max = 1e6},
             // Asked for or refused with the launcher: the tank overwrites a shell's own score.
             {.key = "scoreAtk",
              .type = Type::WholeNumber,
              .presence = Presence::Conditional,
              .max = maxScoreAtk,
              .takenBy = [](GameObject& p) -> engine::Component* { return p.getComponent<game::bullet>(); }},
             {.key = "fxHit", .type = Type::Effect, .presence = Presence::Optional}},
            buildShell};
}

} // namespace content
