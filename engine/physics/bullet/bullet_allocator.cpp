#include "engine/physics/bullet/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace engine::bullet {

namespace {

// Bullet allocates and frees broadphase nodes as bodies wake, sleep and move between its trees (about
// two per launched projectile). Small blocks go back to a free list of their size class instead of
// the system, so a warm world asks the heap for nothing; the counters show both figures.

std::atomic<uint64_t> g_bulletRequests{0};
std::atomic<uint64_t> g_bulletFresh{0};

constexpr size_t kGrain = 16;
constexpr size_t kPooledMax = 1024;
constexpr size_t kClasses = kPooledMax / kGrain;
// Every block starts with its size class, padded to keep Bullet's own alignment work simple.
constexpr size_t kHeader = 16;

// A size class that runs dry takes a slab of this many blocks in one heap request: a world that
// grows (a new pair of compounds touching, a prop's chunks meeting the floor) asks the heap once for
// a run of blocks instead of once for each. Slabs live as long as the program, as freed blocks do.
constexpr size_t kBlocksPerSlab = 16;

struct FreeBlock {
    FreeBlock* next;
};
// Every slab starts with a link to the one before, so that all of them stay reachable from here.
struct Slab {
    Slab* previous;
};
constexpr size_t kSlabHeader = 16;
static_assert(sizeof(Slab) <= kSlabHeader);
std::mutex g_poolMutex;
FreeBlock* g_freeLists[kClasses + 1] = {};
Slab* g_slabs = nullptr;

// Under the pool's lock: a new slab of blocks of size class `cls`, all but the first on its free
// list; the first is returned.
void* carveSlab(size_t cls) {
    const size_t blockBytes = kHeader + cls * kGrain;
    auto* raw = static_cast<unsigned char*>(std::malloc(kSlabHeader + blockBytes * kBlocksPerSlab));
    if (!raw) return nullptr;
    auto* slab = reinterpret_cast<Slab*>(raw);
    slab->previous = g_slabs;
    g_slabs = slab;
    unsigned char* first = raw + kSlabHeader;
    for (size_t i = 0; i < kBlocksPerSlab; ++i) {
        unsigned char* block = first + i * blockBytes;
        *reinterpret_cast<size_t*>(block) = cls;
        if (i == 0) continue;
        auto* b = reinterpret_cast<FreeBlock*>(block + kHeader);
        b->next = g_freeLists[cls];
        g_freeLists[cls] = b;
    }
    return first + kHeader;
}

void* pooledAlloc(size_t size) {
    g_bulletRequests.fetch_add(1, std::memory_order_relaxed);
    size_t cls = size <= kPooledMax ? (size + kGrain - 1) / kGrain : 0; // 0: not pooled
    if (cls) {
        std::lock_guard<std::mutex> lock(g_poolMutex);
        if (FreeBlock* b = g_freeLists[cls]) {
            g_freeLists[cls] = b->next;
            return b;
        }
        g_bulletFresh.fetch_add(1, std::memory_order_relaxed);
        return carveSlab(cls);
    }
    g_bulletFresh.fetch_add(1, std::memory_order_relaxed);
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!raw) return nullptr;
    *reinterpret_cast<size_t*>(raw) = cls;
    return raw + kHeader;
}

void pooledFree(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    size_t cls = *reinterpret_cast<size_t*>(raw);
    if (cls == 0) {
        std::free(raw);
        return;
    }
    std::lock_guard<std::mutex> lock(g_poolMutex);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_freeLists[cls];
    g_freeLists[cls] = b;
}

// Installed while the program starts, before any world exists: every block Bullet frees through the
// hook was allocated through it.
[[maybe_unused]] const bool g_allocatorInstalled = [] {
    btAlignedAllocSetCustom(pooledAlloc, pooledFree);
    return true;
}();

} // namespace

AllocatorCounts allocatorCounts() {
    return {g_bulletRequests.load(std::memory_order_relaxed), g_bulletFresh.load(std::memory_order_relaxed)};
}

} // namespace engine::bullet
