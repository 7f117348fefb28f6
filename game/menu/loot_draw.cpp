/*
 * Maps generator draws onto one slot, using cumulative chances so that one roll picks the tier.
 * drawSlot takes three rolls in a fixed order, tier, group, item, and reordering them would change
 * what a given generator state yields.
 */
#include "game/menu/loot_draw.h"

#include "engine/core/random.h"

#include <algorithm>

namespace game::loot_draw {

std::string_view tierName(Tier tier) {
    switch (tier) {
    case Tier::Basic:
        return "Basic";
    case Tier::Advanced:
        return "Advanced";
    case Tier::Unique:
        return "Unique";
    }
    return "Basic";
}

std::array<int, kTierCount> odds(int box) {
    switch (box) {
    case 1:
        return {95, 4, 1};
    case 2:
        return {5, 65, 30};
    case 3:
        return {3, 30, 67};
    default:
        return {100, 0, 0};
    }
}

Tier tierFor(int box, int r) {
    const std::array<int, kTierCount> chances = odds(box);
    if (r < chances[0]) return Tier::Basic;
    // Box 2 with r = 69 is below 5 + 65 and gives Advanced; r = 70 gives Unique.
    if (r < chances[0] + chances[1]) return Tier::Advanced;
    return Tier::Unique;
}

LootItem drawSlot(int box, engine::Random& random, std::span<const int> itemCounts) {
    const Tier tier = tierFor(box, random.range(0, 100));
    const int type = typeOffset(tier) + random.range(0, kGroupsPerTier);
    // A type past the span counts as 0 items. Ten items draw 1 to 8; zero still draws 1, since max
    // keeps the range from being empty.
    const int count = size_t(type) < itemCounts.size() ? itemCounts[size_t(type)] : 0;
    // The last item is never drawn: the range ends before it.
    const int item = random.range(1, std::max(2, count - 1));
    return {type, item};
}

} // namespace game::loot_draw
