// Recycles freed memory blocks by size class (64-byte steps up to 2 KiB) for objects that come and
// go every few frames: game objects, components, routine frames. Main thread only. Larger blocks go
// straight to the heap.
#pragma once

#include <cstddef>

namespace engine::block_recycler {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

} // namespace engine::block_recycler
