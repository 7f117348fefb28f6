/*
 * Holds the steps that aimed launcher kinds have in common, in two groups. When a launcher is
 * built, one function puts the held body on its root and another copies the entry's values and the
 * built parts into the launcher component. When an entry is checked, the other functions compare
 * the values it gives with those the launch would read, and append a problem for each mismatch to
 * the caller's list.
 */
#include "content/weapons/aimed_launcher_kind.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/launch/aimed_launcher.h"

namespace content {

using namespace engine;

std::vector<ValueRule> aimedLauncherValues(ValueRule::Presence forcePresence) {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    // scoreAtk is conditional because this table can't tell whether it is needed: that depends on
    // the projectile, so the kind's check settles it through expectValue.
    return {
        {.key = "atkCD", .max = 60},
        {.key = "forceCount", .presence = forcePresence, .max = 1e6},
        {.key = "piancha", .presence = Presence::Optional, .max = 180},
        {.key = "scoreAtk", .type = Type::WholeNumber, .presence = Presence::Conditional, .max = maxScoreAtk},
        {.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional}};
}

void addHeldBody(const LauncherParts& parts, float mass) {
    auto* body = parts.root.addComponent<Rigidbody>();
    body->mass = mass;
    body->isKinematic = true;
    auto* collider = parts.root.addComponent<BoxCollider>();
    collider->center = parts.model.colliderCenter;
    collider->size = parts.model.colliderSize;
}

void giveLauncherValues(game::AimedLauncher& launcher, const LauncherParts& parts) {
    const KindValues& values = parts.entry.launcher.values;
    launcher.atkCD = values.number("atkCD");
    launcher.bullet = parts.projectile;
    launcher.firePoint = parts.model.firePoint ? &parts.model.firePoint->transform() : nullptr;
    // The launcher's current value is passed as the fallback, so a key the entry omits keeps the
    // component's own default; piancha and scoreAtk work the same way.
    launcher.forceCount = values.number("forceCount", launcher.forceCount);
    launcher.piancha = values.number("piancha", launcher.piancha);
    launcher.scoreAtk = values.whole("scoreAtk", launcher.scoreAtk);
    launcher.fxFire = parts.fxFire;
}

void expectValue(std::vector<ValueProblem>& problems, const KindValues& values, std::string_view key,
                 const std::string& path, bool read, const std::string& why) {
    // Read and given, or unread and absent, are both fine. A value read but absent is reported as
    // missing, and one given but unread as having no reader.
    if (read == values.has(key)) return;
    problems.push_back({path, (read ? "missing: " : "no code reads it: ") + why});
}

void expectOwnScore(std::vector<ValueProblem>& problems, const WeaponEntry& entry, GameObject& projectile,
                    const ProjectileKind* projectileKind, const Component* taker, const std::string& launcher,
                    const std::string& a) {
    const ValueRule* own = nullptr;
    if (projectileKind)
        for (const ValueRule& rule : projectileKind->values)
            if (rule.key == "scoreAtk" && rule.takenBy) own = &rule;
    if (!own) return;
    Component* scorer = own->takenBy(projectile);
    // The same component on both sides means the launch replaces the projectile's score, so the
    // entry must not give one. With no taker this stays false and the projectile's own value
    // counts.
    const bool overwritten = scorer && scorer == taker;
    expectValue(problems, entry.projectile->values, "scoreAtk", "projectile.scoreAtk", scorer && !overwritten,
                overwritten ? "the " + launcher + " hands " + launcher + ".scoreAtk to " + a +
                                  " at every launch, before it can score"
                            : a + " scores with its own value, which the " + launcher + " leaves alone");
}

} // namespace content
