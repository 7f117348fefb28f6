#include "content/weapons/knife_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/knife.h"

namespace content {

using namespace engine;

namespace {

void buildKnife(Engine&, const LauncherParts& parts) {
    const KindValues& values = parts.entry.launcher.values;
    GameObject& root = parts.root;

    // Held, it follows the finger; thrown, it flies under gravity, swept so that it cannot pass
    // through a thin limb between two steps.
    auto* body = root.addComponent<Rigidbody>();
    body->mass = 0.3f;
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    body->isKinematic = true;
    body->continuous = true;
    // Off until the throw: a fresh knife in the finger touches nothing.
    auto* collider = root.addComponent<BoxCollider>();
    collider->center = parts.model.colliderCenter;
    collider->size = parts.model.colliderSize;
    collider->setEnabled(false);

    auto* k = root.addComponent<game::knife>();
    k->forceCount = values.number("forceCount");
    k->scoreAtk = values.whole("scoreAtk", k->scoreAtk);
    k->fxHit = parts.fxHit;
}

// The throw reads the force and the score, and the first contact spawns the hit effect, so there is
// nothing a knife entry may give that goes unread; a knife never fires a projectile, which the
// catalogue refuses on its own. What is left to ask is a throw that could never reach the dummy.
std::vector<ValueProblem> checkKnife(const WeaponEntry& entry, GameObject*, const ProjectileKind*) {
    std::vector<ValueProblem> problems;
    if (entry.launcher.values.number("forceCount") <= 0)
        problems.push_back({"knife.forceCount", "a knife thrown with no force drops where it was held"});
    return problems;
}

} // namespace

LauncherKind knifeLauncher() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    return {
        .name = "knife",
        .values = {{.key = "forceCount", .max = 1e6},
                   {.key = "scoreAtk", .type = Type::WholeNumber, .max = maxScoreAtk},
                   {.key = "fxHit", .type = Type::Effect, .presence = Presence::Optional}},
        .firesProjectile = false,
        .build = buildKnife,
        .check = checkKnife,
    };
}

} // namespace content
