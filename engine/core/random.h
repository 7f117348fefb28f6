// The shared random generator (PCG32): seedable from the command line so that a headless run is a
// pure function of its inputs and seed.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint32_t nextU32();
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value(); // [0, 1]

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

} // namespace engine
