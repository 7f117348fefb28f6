/*
 * Describes a launcher as two functions put into a LauncherKind: one gives the root its held body
 * and a game::gun, the other judges the entry's force and score against the chosen projectile. The
 * judging asks game::gun what that projectile can take over, then words each finding around the
 * projectile's kind.
 */
#include "content/weapons/gun_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/aimed_launcher_kind.h"
#include "engine/core/engine.h"
#include "game/weapons/gun.h"

namespace content {

using namespace engine;

namespace {

void buildGun(Engine&, const LauncherParts& parts) {
    addHeldBody(parts, 1.5f);
    giveLauncherValues(*parts.root.addComponent<game::gun>(), parts);
}

std::vector<ValueProblem> checkGun(const WeaponEntry& entry, GameObject* projectile,
                                   const ProjectileKind* projectileKind) {
    std::vector<ValueProblem> problems;
    // Both are dereferenced below, so without a projectile object or an entry for it the answer is
    // an empty list.
    if (!projectile || !entry.projectile) return problems;
    const KindValues& gun = entry.launcher.values;
    const std::string a = "a " + entry.projectile->kind + " projectile";
    const game::gun::Handover handover = game::gun::handoverTo(*projectile);

    // The reason must fit either finding, a value that goes unread or one that is missing, so its
    // text follows the same test as the flag.
    expectValue(problems, gun, "forceCount", "gun.forceCount", handover.push != nullptr,
                handover.push
                    ? a + " carries bullet, which takes the gun's force at every launch"
                    : "the gun hands its force to a projectile's bullet, and " + a + " carries none");

    // A component that takes the score is not enough, since it must also be one that pays it out.
    const bool scorePaid = handover.score && handover.scorePaid;
    expectValue(problems, gun, "scoreAtk", "gun.scoreAtk", scorePaid,
                scorePaid ? a + " takes the gun's score at every launch"
                : handover.score
                    ? "the gun hands its score to the bullet that pushes " + a +
                          ", and a bullet on a trigger never scores"
                    : a + " carries none of bullet, bullet_light and bullet_fire, which take the score");

    expectOwnScore(problems, entry, *projectile, projectileKind, handover.scoreTaker, "gun", a);
    return problems;
}

} // namespace

LauncherKind gunLauncher() {
    using Presence = ValueRule::Presence;
    // Conditional, because whether the values are needed depends on the projectile, which checkGun
    // settles.
    return {
        .name = "gun",
        .values = aimedLauncherValues(Presence::Conditional),
        .build = buildGun,
        .check = checkGun,
    };
}

} // namespace content
