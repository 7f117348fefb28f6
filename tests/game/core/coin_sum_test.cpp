// addCoins: coin sums stop at the store's limits instead of wrapping around.
#include "game/core/coin_sum.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct SumCase {
    int balance;
    long long amount;
    int expected;
};

TEST(AddCoins, AddsWithinTheLimitsAndSaturatesAtThem) {
    const SumCase cases[] = {
        {500, 100, 600},
        {0, 0, 0},
        {-1, 100, 99},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 99, 100, INT_MAX}, // one past the limit
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {2000000000, 550LL * 1000000, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN},
        {100, -30, 70},
    };
    for (const SumCase& c : cases)
        EXPECT_EQ(game::addCoins(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

} // namespace
