#include "content/weapons/prop_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/prop.h"

namespace content {

using namespace engine;

namespace {

void buildProp(Engine&, const LauncherParts& parts) {
    const KindValues& values = parts.entry.launcher.values;
    GameObject& root = parts.root;

    // Held launchers follow the finger; on release the body turns dynamic and the launcher drops.
    auto* body = root.addComponent<Rigidbody>();
    body->mass = 3.0f;
    body->isKinematic = true;
    auto* collider = root.addComponent<BoxCollider>();
    collider->center = parts.model.colliderCenter;
    collider->size = parts.model.colliderSize;

    auto* p = root.addComponent<game::prop>();
    p->atkCD = values.number("atkCD");
    p->bullet = parts.projectile;
    p->firePoint = parts.model.firePoint ? &parts.model.firePoint->transform() : nullptr;
    p->forceCount = values.number("forceCount", p->forceCount);
    p->piancha = values.number("piancha", p->piancha);
    p->scoreAtk = values.whole("scoreAtk", p->scoreAtk);
    p->fxFire = parts.fxFire;
}

std::vector<ValueProblem> checkProp(const WeaponEntry& entry, GameObject* projectile, const ProjectileKind*) {
    std::vector<ValueProblem> problems;
    if (!projectile || !entry.projectile) return problems;
    const bool taken = game::prop::scoreTakenBy(*projectile) != nullptr;
    if (taken == entry.launcher.values.has("scoreAtk")) return problems;
    const std::string a = "a " + entry.projectile->kind + " projectile";
    problems.push_back({"prop.scoreAtk", taken ? "missing: " + a + " takes the launcher's score at every throw"
                                               : "no code reads it: " + a +
                                                     " carries nothing that takes the launcher's score"});
    return problems;
}

} // namespace

LauncherKind propLauncher() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    return {
        .name = "prop",
        .values = {{.key = "atkCD", .max = 60},
                   {.key = "forceCount", .max = 1e6},
                   {.key = "piancha", .presence = Presence::Optional, .max = 180},
                   {.key = "scoreAtk",
                    .type = Type::WholeNumber,
                    .presence = Presence::Conditional,
                    .max = maxScoreAtk},
                   {.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional}},
        .build = buildProp,
        .check = checkProp,
    };
}

} // namespace content
