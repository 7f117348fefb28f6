/*
 * Advances a 64-bit state by a multiply and add, and derives ranges and floats from its 32-bit
 * outputs.
 */
#include "engine/core/random.h"

namespace engine {

void Random::setSeed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask makes the left shift 0, not 32, when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // 64 bits hold even INT_MIN to INT_MAX; for 0 to 10, a draw of 0x80000000 gives 5.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Lemire's multiply-shift: unbiased enough for game use and branch-free.
    return int(int64_t(lo) + int64_t((uint64_t(nextU32()) * span) >> 32));
}

float Random::value() {
    return float(nextU32() >> 8) / float(0xFFFFFF);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

} // namespace engine
