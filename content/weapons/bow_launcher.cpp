#include "content/weapons/bow_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"

namespace content {

using namespace engine;

namespace {

void buildBow(Engine&, const LauncherParts& parts) {
    const KindValues& values = parts.entry.launcher.values;
    GameObject& root = parts.root;

    // Held bows follow the finger; on release the body turns dynamic and the bow drops.
    auto* body = root.addComponent<Rigidbody>();
    body->mass = 1.0f;
    body->isKinematic = true;
    auto* collider = root.addComponent<BoxCollider>();
    collider->center = parts.model.colliderCenter;
    collider->size = parts.model.colliderSize;

    auto* b = root.addComponent<game::bow>();
    b->atkCD = values.number("atkCD");
    b->bullet = parts.projectile;
    b->firePoint = parts.model.firePoint ? &parts.model.firePoint->transform() : nullptr;
    b->forceCount = values.number("forceCount", b->forceCount);
    b->piancha = values.number("piancha", b->piancha);
    b->scoreAtk = values.whole("scoreAtk", b->scoreAtk);
    b->fxFire = parts.fxFire;
}

void expect(std::vector<ValueProblem>& problems, const KindValues& values, std::string_view key,
            const std::string& path, bool read, const std::string& why) {
    if (read == values.has(key)) return;
    problems.push_back({path, (read ? "missing: " : "no code reads it: ") + why});
}

// An arrow pays from its collision handler, which a trigger never calls.
bool paysOut(GameObject& projectile, Component* taker) {
    if (taker != projectile.getComponent<game::arrow>()) return taker != nullptr;
    const auto* collider = projectile.getComponent<Collider>();
    return collider && !collider->isTrigger;
}

std::vector<ValueProblem> checkBow(const WeaponEntry& entry, GameObject* projectile,
                                   const ProjectileKind* projectileKind) {
    std::vector<ValueProblem> problems;
    if (!projectile || !entry.projectile) return problems;
    const KindValues& bow = entry.launcher.values;
    const KindValues& shot = entry.projectile->values;
    const std::string& kind = entry.projectile->kind;
    const std::string a = (kind.find_first_of("aeiou") == 0 ? "an " : "a ") + kind + " projectile";
    Component* taker = game::bow::scoreTakerOf(*projectile);

    const bool scorePaid = taker && paysOut(*projectile, taker);
    expect(problems, bow, "scoreAtk", "bow.scoreAtk", scorePaid,
           scorePaid ? a + " takes the bow's score at every launch"
           : taker
               ? "the bow hands its score to the arrow of " + a + ", and an arrow on a trigger never scores"
               : "the bow hands its score to arrow, bullet_light or bullet_fire, and " + a +
                     " carries none of them");

    // The projectile's own score counts only where the launch does not overwrite it first.
    const ValueRule* own = nullptr;
    if (projectileKind)
        for (const ValueRule& rule : projectileKind->values)
            if (rule.key == "scoreAtk" && rule.takenBy) own = &rule;
    if (own) {
        Component* scorer = own->takenBy(*projectile);
        const bool overwritten = scorer && scorer == taker;
        expect(problems, shot, "scoreAtk", "projectile.scoreAtk", scorer && !overwritten,
               overwritten ? "the bow hands bow.scoreAtk to " + a + " at every launch, before it can score"
                           : a + " scores with its own value, which the bow leaves alone");
    }
    return problems;
}

} // namespace

LauncherKind bowLauncher() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    return {
        .name = "bow",
        // The bow pushes every projectile itself; whether its score is read depends on what it fires.
        .values = {{.key = "atkCD", .max = 60},
                   {.key = "forceCount", .max = 1e6},
                   {.key = "piancha", .presence = Presence::Optional, .max = 180},
                   {.key = "scoreAtk",
                    .type = Type::WholeNumber,
                    .presence = Presence::Conditional,
                    .max = maxScoreAtk},
                   {.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional}},
        .build = buildBow,
        .check = checkBow,
    };
}

} // namespace content
