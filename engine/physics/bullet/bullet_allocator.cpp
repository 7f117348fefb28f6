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
constexpr size_t kPooledMax = 512;
constexpr size_t kClasses = kPooledMax / kGrain;
// Every block starts with its size class, padded to keep Bullet's own alignment work simple.
constexpr size_t kHeader = 16;

struct FreeBlock {
    FreeBlock* next;
};
std::mutex g_poolMutex;
FreeBlock* g_freeLists[kClasses + 1] = {};

void* pooledAlloc(size_t size) {
    g_bulletRequests.fetch_add(1, std::memory_order_relaxed);
    size_t cls = size <= kPooledMax ? (size + kGrain - 1) / kGrain : 0; // 0: not pooled
    if (cls) {
        std::lock_guard<std::mutex> lock(g_poolMutex);
        if (FreeBlock* b = g_freeLists[cls]) {
            g_freeLists[cls] = b->next;
            return b;
        }
    }
    g_bulletFresh.fetch_add(1, std::memory_order_relaxed);
    size_t bytes = kHeader + (cls ? cls * kGrain : size);
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes));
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
