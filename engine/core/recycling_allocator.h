// An allocator over the block recycler, for containers that are copied with every instantiated
// object (component and child lists, particle pools): a copy of a template then takes its memory
// from blocks freed by earlier copies instead of from the heap.
#pragma once

#include "engine/core/block_recycler.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T> struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U> RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(block_recycler::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { block_recycler::release(p, n * sizeof(T)); }
    template <class U> bool operator==(const RecyclingAllocator<U>&) const { return true; }
};

template <class T> using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

} // namespace engine
