// The draw of one loot box slot: a rarity tier by the odds the box shows the player, one of the
// tier's five accessory types, and an item of that type. Pure: it takes the shared generator and the
// number of items of each type, and touches nothing else, so that a purchase can draw its three
// slots before anything is shown and store them with the coins it takes.
//
// Types 5, 11 and 17 (the sixth type of each tier) are never drawn, nor item 0 (the none item) or the
// last item of a type.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Random;
}

namespace game::loot_draw {

inline constexpr int kSlots = 3;
inline constexpr int kGroupsPerTier = 5;
inline constexpr int kFirstBox = 1;
inline constexpr int kLastBox = 3;

enum class Tier { Basic, Advanced, Unique };
inline constexpr int kTierCount = 3;

// Named after the nodes of the loot slots that hold the tier's accessories.
std::string_view tierName(Tier tier);
// The first accessory type of the tier's block: 0, 6, 12.
constexpr int typeOffset(Tier tier) {
    return int(tier) * 6;
}
// The tier a drawable type belongs to.
constexpr Tier tierOf(int type) {
    return Tier(type / 6);
}

// Chances in percent of Basic, Advanced and Unique for box 1 (basic), 2 (advanced), 3 (unique):
// 95/4/1, 5/65/30, 3/30/67, as the box's odds texts say.
std::array<int, kTierCount> odds(int box);

// An accessory as the shop stores it: its type and its item index in the type's list.
struct LootItem {
    int type = 0;
    int item = 0;
    friend bool operator==(const LootItem&, const LootItem&) = default;
};

// r in [0, 100) picks the tier by the box's odds.
Tier tierFor(int box, int r);

// One slot's draw: r in [0, 100) for the tier, g in [0, 5) for the type offset + g, then k in
// [1, itemCount(type) - 1). `itemCounts` holds the number of items of each of the 18 types (the none
// item included); a type with fewer than three gives item 1, the only real item it could have.
LootItem drawSlot(int box, engine::Random& random, std::span<const int> itemCounts);

} // namespace game::loot_draw
