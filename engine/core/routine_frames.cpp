#include "engine/core/routine.h"

#include <new>
#include <vector>

namespace engine::routine_frames {
namespace {

// Frames are rounded up to 64-byte classes; freed frames wait in a list per class for the next
// routine of that size. Everything runs on the main thread.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32; // frames up to 2 KiB are recycled

struct FreeList {
    std::vector<void*> frames;
};

FreeList* lists() {
    static FreeList table[kClasses];
    return table;
}

std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

} // namespace

void* allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c < kClasses) {
        auto& list = lists()[c].frames;
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(c * kGranule);
    }
    return ::operator new(size);
}

void release(void* frame, std::size_t size) noexcept {
    std::size_t c = classOf(size);
    if (c < kClasses) {
        auto& list = lists()[c].frames;
        try {
            list.push_back(frame);
            return;
        } catch (...) {
        }
        ::operator delete(frame);
        return;
    }
    ::operator delete(frame);
}

} // namespace engine::routine_frames
