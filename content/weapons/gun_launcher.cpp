#include "content/weapons/gun_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/gun.h"

namespace content {

using namespace engine;

namespace {

void buildGun(Engine&, const LauncherParts& parts) {
    const KindValues& values = parts.entry.launcher.values;
    GameObject& root = parts.root;

    // Held guns follow the finger; on release the body turns dynamic and the gun drops.
    auto* body = root.addComponent<Rigidbody>();
    body->mass = 1.5f;
    body->isKinematic = true;
    auto* collider = root.addComponent<BoxCollider>();
    collider->center = parts.model.colliderCenter;
    collider->size = parts.model.colliderSize;

    auto* g = root.addComponent<game::gun>();
    g->atkCD = values.number("atkCD");
    g->bullet = parts.projectile;
    g->firePoint = parts.model.firePoint ? &parts.model.firePoint->transform() : nullptr;
    g->forceCount = values.number("forceCount", g->forceCount);
    g->piancha = values.number("piancha", g->piancha);
    g->scoreAtk = values.whole("scoreAtk", g->scoreAtk);
    g->fxFire = parts.fxFire;
}

// Whether the launch reads a value decides whether the entry must give it or must not.
void expect(std::vector<ValueProblem>& problems, const KindValues& values, std::string_view key,
            const std::string& path, bool read, const std::string& why) {
    if (read == values.has(key)) return;
    problems.push_back({path, (read ? "missing: " : "no code reads it: ") + why});
}

std::vector<ValueProblem> checkGun(const WeaponEntry& entry, GameObject* projectile,
                                   const ProjectileKind* projectileKind) {
    std::vector<ValueProblem> problems;
    if (!projectile || !entry.projectile) return problems;
    const KindValues& gun = entry.launcher.values;
    const KindValues& shot = entry.projectile->values;
    const std::string a = "a " + entry.projectile->kind + " projectile";
    const game::gun::Handover handover = game::gun::handoverTo(*projectile);

    expect(problems, gun, "forceCount", "gun.forceCount", handover.push != nullptr,
           handover.push ? a + " carries bullet, which takes the gun's force at every launch"
                         : "the gun hands its force to a projectile's bullet, and " + a + " carries none");

    const bool scorePaid = handover.score && handover.scorePaid;
    expect(problems, gun, "scoreAtk", "gun.scoreAtk", scorePaid,
           scorePaid ? a + " takes the gun's score at every launch"
           : handover.score
               ? "the gun hands its score to the bullet that pushes " + a +
                     ", and a bullet on a trigger never scores"
               : a + " carries none of bullet, bullet_light and bullet_fire, which take the score");

    // The projectile's own score counts only where the launch does not overwrite it first.
    const ValueRule* own = nullptr;
    if (projectileKind)
        for (const ValueRule& rule : projectileKind->values)
            if (rule.key == "scoreAtk" && rule.takenBy) own = &rule;
    if (own) {
        engine::Component* taker = own->takenBy(*projectile);
        const bool overwritten = taker && taker == handover.scoreTaker;
        expect(problems, shot, "scoreAtk", "projectile.scoreAtk", taker && !overwritten,
               overwritten ? "the gun hands gun.scoreAtk to " + a + " at every launch, before it can score"
                           : a + " scores with its own value, which the gun leaves alone");
    }
    return problems;
}

} // namespace

LauncherKind gunLauncher() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    return {
        .name = "gun",
        .values = {{.key = "atkCD", .max = 60},
                   {.key = "forceCount", .presence = Presence::Conditional, .max = 1e6},
                   {.key = "piancha", .presence = Presence::Optional, .max = 180},
                   {.key = "scoreAtk",
                    .type = Type::WholeNumber,
                    .presence = Presence::Conditional,
                    .max = maxScoreAtk},
                   {.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional}},
        .build = buildGun,
        .check = checkGun,
    };
}

} // namespace content
