#include "engine/core/block_recycler.h"

#include <new>

namespace engine::block_recycler {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 33; // class c holds blocks of c * 64 bytes, up to 2 KiB

// A parked block holds the link to the block parked before it, so that parking one asks the heap for
// nothing however many are parked at once.
struct ParkedBlock {
    ParkedBlock* next;
};
static_assert(sizeof(ParkedBlock) <= kGranule);

// The last block parked in each class. Static storage that is never torn down: blocks may be freed
// into it by objects that die during the program's exit, and a leak checker then still sees every
// parked block as reachable, through the chain that starts here.
ParkedBlock* g_parked[kClasses] = {};

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

} // namespace

void* allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c == 0 || c >= kClasses) return ::operator new(size);
    if (ParkedBlock* block = g_parked[c]) {
        g_parked[c] = block->next;
        return block;
    }
    return ::operator new(c* kGranule);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    std::size_t c = classOf(size);
    if (c == 0 || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* parked = static_cast<ParkedBlock*>(block);
    parked->next = g_parked[c];
    g_parked[c] = parked;
}

} // namespace engine::block_recycler
