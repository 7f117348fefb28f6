// ICU's memory, recycled by size: ICU allocates and frees a few small blocks every time it formats a
// number (the coin counter formats on every scoring hit), and it offers no way to format without
// them. Installed through u_setMemoryFunctions, this keeps freed small blocks for ICU's next call,
// so a warm game takes nothing from the heap to write its counter.
#pragma once

#include <cstdint>

namespace engine::icu_memory {

// Routes ICU's allocations through the recycler; idempotent, thread-safe. Culture and the system
// language call it before they use ICU. Blocks ICU took before it still free correctly.
void install();

struct Counts {
    uint64_t requests = 0; // ICU's allocations through the recycler
    uint64_t fromHeap = 0; // of those, the ones no freed block could serve
};
Counts counts();

} // namespace engine::icu_memory
