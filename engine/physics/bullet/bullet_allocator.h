// Bullet's allocator: pooled small blocks, counted. Installed when the program starts, before any
// world exists, so every block Bullet frees through the hook was allocated through it. The world's
// allocation counts read allocatorCounts(), which links this file into every program with a world.
#pragma once

#include <cstdint>

namespace engine::bullet {

struct AllocatorCounts {
    uint64_t requests = 0; // every request Bullet made
    uint64_t fromHeap = 0; // those that had to go to the heap (the rest reuse freed blocks)
};
AllocatorCounts allocatorCounts();

} // namespace engine::bullet
