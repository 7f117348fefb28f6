#include "engine/physics/bullet/bullet_pair_cache.h"

namespace engine::bullet {

static_assert((PairCache::kPairsRoom & (PairCache::kPairsRoom - 1)) == 0);

PairCache::PairCache() {
    // What Bullet's own growth does for an empty cache: the pair list's room, and one bucket and one
    // chain link per pair of it, all empty. No pair exists yet, so there is nothing to rehash.
    getOverlappingPairArray().reserve(kPairsRoom);
    m_hashTable.resize(kPairsRoom, BT_NULL_PAIR);
    m_next.resize(kPairsRoom, BT_NULL_PAIR);
}

} // namespace engine::bullet
