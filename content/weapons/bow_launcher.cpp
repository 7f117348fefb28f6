/*
 * Defines the bow as a launcher kind: a table of values, a build step and a check. Building adds
 * the shared held body and fills a bow component from the entry. The check finds out which
 * projectile component would take the bow's score, then tests the bow's scoreAtk and the
 * projectile's own against that answer.
 */
#include "content/weapons/bow_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/aimed_launcher_kind.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"

namespace content {

using namespace engine;

namespace {

void buildBow(Engine&, const LauncherParts& parts) {
    addHeldBody(parts, 1.0f);
    giveLauncherValues(*parts.root.addComponent<game::bow>(), parts);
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
    // Without a projectile there is nothing to judge the scores by, so no problem is reported.
    if (!projectile || !entry.projectile) return problems;
    const KindValues& bow = entry.launcher.values;
    const std::string& kind = entry.projectile->kind;
    const std::string a = (kind.find_first_of("aeiou") == 0 ? "an " : "a ") + kind + " projectile";
    Component* taker = game::bow::scoreTakerOf(*projectile);

    // The taker is tested first because paysOut compares it with the projectile's arrow, and two
    // nulls would count as a match.
    const bool scorePaid = taker && paysOut(*projectile, taker);
    expectValue(problems, bow, "scoreAtk", "bow.scoreAtk", scorePaid,
                scorePaid ? a + " takes the bow's score at every launch"
                : taker   ? "the bow hands its score to the arrow of " + a +
                              ", and an arrow on a trigger never scores"
                        : "the bow hands its score to arrow, bullet_light or bullet_fire, and " + a +
                              " carries none of them");

    // This gets the taker itself, not scorePaid: an arrow on a trigger never pays, yet the bow
    // still overwrites its score.
    expectOwnScore(problems, entry, *projectile, projectileKind, taker, "bow", a);
    return problems;
}

} // namespace

LauncherKind bowLauncher() {
    using Presence = ValueRule::Presence;
    return {
        .name = "bow",
        // The bow pushes every projectile itself; whether its score is read depends on what it fires.
        .values = aimedLauncherValues(Presence::Required),
        .build = buildBow,
        .check = checkBow,
    };
}

} // namespace content
