#include "content/weapons/launchers_to_come.h"

namespace content {

std::vector<LauncherKind> launchersToCome() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    const ValueRule fxFire{.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional};
    // The prop launcher fires as the bow does: it pushes every projectile itself, and whether its score
    // is read depends on what it throws.
    const std::vector<ValueRule> propValues{
        {.key = "atkCD", .max = 60},
        {.key = "forceCount", .max = 1e6},
        {.key = "piancha", .presence = Presence::Optional, .max = 180},
        {.key = "scoreAtk", .type = Type::WholeNumber, .presence = Presence::Conditional, .max = maxScoreAtk},
        fxFire,
    };
    return {
        {.name = "prop", .values = propValues},
    };
}

} // namespace content
