#include "game/core/format_number.h"

#include "engine/text/culture.h"

#include <cmath>

namespace game {

std::string FormatNumber(long long n) {
    // Work on the magnitude (unsigned, so the most negative value has one too) and let the culture
    // write the sign. Coin counts are never negative, but a bad save must not crash the HUD.
    const bool negative = n < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(n) : n;

    // log10(0) is minus infinity; the comparison sends it (and anything below 100) to 0.
    double exponent = std::log10(static_cast<double>(magnitude)) - 2.0;
    if (!(exponent >= 0.0)) exponent = 0.0;
    const int e = static_cast<int>(exponent);
    unsigned long long p = 1;
    for (int i = 0; i < e; ++i)
        p *= 10;
    magnitude = magnitude / p * p;

    const double sign = negative ? -1.0 : 1.0;
    const engine::Culture& culture = engine::Culture::current();
    // Both patterns, whichever this count needs: the first count past 1000 must not pay for
    // building the other.
    culture.prepare("0.##");
    culture.prepare("#,0");
    if (magnitude >= 1'000'000'000ULL) return culture.format(sign * (magnitude / 1e9), "0.##") + "B";
    if (magnitude >= 1'000'000ULL) return culture.format(sign * (magnitude / 1e6), "0.##") + "M";
    if (magnitude >= 1'000ULL) return culture.format(sign * (magnitude / 1e3), "0.##") + "K";
    return culture.format(sign * static_cast<double>(magnitude), "#,0");
}

} // namespace game
