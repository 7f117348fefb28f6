/*
 * Builds a held launcher and reports entries whose score does not fit what they throw; the check
 * works on the finished projectile, since its components show whether the score is taken.
 */
#include "content/weapons/prop_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/aimed_launcher_kind.h"
#include "engine/core/engine.h"
#include "game/weapons/prop.h"

namespace content {

using namespace engine;

namespace {

void buildProp(Engine&, const LauncherParts& parts) {
    addHeldBody(parts, 3.0f);
    giveLauncherValues(*parts.root.addComponent<game::prop>(), parts);
}

std::vector<ValueProblem> checkProp(const WeaponEntry& entry, GameObject* projectile, const ProjectileKind*) {
    std::vector<ValueProblem> problems;
    // Without a projectile there is nothing to compare, so no problem is reported here.
    if (!projectile || !entry.projectile) return problems;
    const bool taken = game::prop::scoreTakenBy(*projectile) != nullptr;
    // Taken and given, or neither, passes. A projectile that takes the score with no scoreAtk in
    // the entry is reported as missing, a scoreAtk that nothing takes as unread.
    if (taken == entry.launcher.values.has("scoreAtk")) return problems;
    const std::string a = "a " + entry.projectile->kind + " projectile";
    problems.push_back({"prop.scoreAtk",
                        taken
                            ? "missing: " + a + " takes the launcher's score at every throw"
                            : "no code reads it: " + a + " carries nothing that takes the launcher's score"});
    return problems;
}

} // namespace

LauncherKind propLauncher() {
    using Presence = ValueRule::Presence;
    return {
        .name = "prop",
        .values = aimedLauncherValues(Presence::Required),
        .build = buildProp,
        .check = checkProp,
    };
}

} // namespace content
