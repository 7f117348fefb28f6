// Adding to a coin balance. A balance is stored as a 32-bit number, so a sum past its largest value
// stays at 2,147,483,647 (and one below its smallest at the smallest) rather than wrapping round to
// a negative balance that would lock the player out of every shop.
#pragma once

#include <algorithm>
#include <climits>

namespace game {

inline int addCoins(int balance, long long amount) {
    return int(std::clamp<long long>((long long)balance + amount, INT_MIN, INT_MAX));
}

} // namespace game
