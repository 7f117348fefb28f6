// The loot draw alone: the tiers follow the odds each box shows, and no draw ever gives a sixth type
// of a tier, a none item or the last item of a type.
#include "engine/core/random.h"
#include "game/menu/loot_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using namespace game::loot_draw;

namespace {

constexpr int kDraws = 300000;   // three slots of 100,000 boxes
constexpr int kItemsPerType = 7; // as the shipped catalogue has them: the none item and six

std::array<int, 18> shippedCounts() {
    std::array<int, 18> counts{};
    counts.fill(kItemsPerType);
    return counts;
}

TEST(LootDraw, EachBoxsTiersComeAtTheOddsItShows) {
    const std::array<int, 18> counts = shippedCounts();
    for (int box = kFirstBox; box <= kLastBox; ++box) {
        engine::Random random(20261224);
        std::array<int, kTierCount> seen{};
        for (int i = 0; i < kDraws; ++i)
            ++seen[size_t(tierOf(drawSlot(box, random, counts).type))];
        const std::array<int, kTierCount> shown = odds(box);
        for (int tier = 0; tier < kTierCount; ++tier) {
            const double p = shown[size_t(tier)] / 100.0;
            const double observed = double(seen[size_t(tier)]) / kDraws;
            // Five standard deviations: a fair draw stays inside; one point off is far outside.
            const double bound = 5.0 * std::sqrt(p * (1 - p) / kDraws);
            EXPECT_NEAR(observed, p, bound) << "box " << box << ", tier " << tierName(Tier(tier));
        }
    }
}

TEST(LootDraw, TheOddsAreTheShownTexts) {
    EXPECT_EQ(odds(1), (std::array<int, 3>{95, 4, 1}));
    EXPECT_EQ(odds(2), (std::array<int, 3>{5, 65, 30}));
    EXPECT_EQ(odds(3), (std::array<int, 3>{3, 30, 67}));
}

// Where each box's tiers change over r = 0..99; the basic box's r = 99 gives a Unique.
TEST(LootDraw, TheTierBoundariesOfEachBox) {
    struct Case {
        int box, r;
        Tier tier;
    };
    const Case cases[] = {
        {1, 0, Tier::Basic},     {1, 94, Tier::Basic},  {1, 95, Tier::Advanced}, {1, 98, Tier::Advanced},
        {1, 99, Tier::Unique},   {2, 4, Tier::Basic},   {2, 5, Tier::Advanced},  {2, 69, Tier::Advanced},
        {2, 70, Tier::Unique},   {2, 99, Tier::Unique}, {3, 2, Tier::Basic},     {3, 3, Tier::Advanced},
        {3, 32, Tier::Advanced}, {3, 33, Tier::Unique}, {3, 99, Tier::Unique},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tierFor(c.box, c.r), c.tier) << "box " << c.box << ", r " << c.r;
}

// Every drawable type and item turns up, and nothing else does.
TEST(LootDraw, NeverASixthTypeANoneItemOrATypesLastItem) {
    const std::array<int, 18> counts = shippedCounts();
    std::set<int> types;
    std::set<int> items;
    for (int box = kFirstBox; box <= kLastBox; ++box) {
        engine::Random random(7);
        for (int i = 0; i < kDraws; ++i) {
            const LootItem drawn = drawSlot(box, random, counts);
            types.insert(drawn.type);
            items.insert(drawn.item);
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16}));
    EXPECT_EQ(items, (std::set<int>{1, 2, 3, 4, 5}));
}

// The item range follows each type's own count; a type with the none item and one more gives that one.
TEST(LootDraw, TheItemRangeFollowsTheTypesOwnCount) {
    std::array<int, 18> counts = shippedCounts();
    counts.fill(2);
    counts[6] = 4; // items 1 and 2 can be drawn
    engine::Random random(11);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 20000; ++i) {
        const LootItem drawn = drawSlot(2, random, counts);
        seen.insert({drawn.type == 6 ? 6 : -1, drawn.item});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{6, 1}, {6, 2}, {-1, 1}}));
}

} // namespace
