// Bullet's hashed cache of overlapping broadphase pairs, made with room for a battle's pairs. Bullet
// starts it at two pairs and doubles it, with its hash tables, whenever it is full, so a battle at
// its busiest (projectiles of three auto-fire runs passing a pile of chunks) would ask the heap in
// the middle of a frame; from this room on it grows as Bullet grows it.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class PairCache final : public btHashedOverlappingPairCache {
public:
    PairCache();

    // A power of two: the cache finds a pair's bucket by masking its hash with the room less one.
    static constexpr int kPairsRoom = 2048;
};

} // namespace engine::bullet
