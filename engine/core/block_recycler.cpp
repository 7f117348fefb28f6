#include "engine/core/block_recycler.h"

#include <new>
#include <vector>

namespace engine::block_recycler {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 33; // class c holds blocks of c * 64 bytes, up to 2 KiB

// Never destroyed: blocks may be freed into it by objects that die during the program's exit, and a
// leak checker then still sees the parked blocks as reachable.
std::vector<void*>* lists() {
    static auto* table = new std::vector<void*>[kClasses];
    return table;
}

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

} // namespace

void* allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c == 0 || c >= kClasses) return ::operator new(size);
    auto& list = lists()[c];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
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
    try {
        lists()[c].push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

} // namespace engine::block_recycler
