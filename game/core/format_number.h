// Short coin counts for the HUD and shops: three significant digits and a K / M / B suffix
// ("1.99K", "12.3K", "2.14B"), written with the device culture's separators.
#pragma once

#include <string>

namespace game {

// Digits after the first three are cut, never rounded up: a player with 1999 coins must not read
// "2K" and think they can afford a 2000-coin item. Below 1000 the count is written in full.
std::string FormatNumber(long long n);

} // namespace game
