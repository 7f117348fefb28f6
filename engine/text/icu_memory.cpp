#include "engine/text/icu_memory.h"

#include <unicode/uclean.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::icu_memory {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kPooledMax = 2048; // ICU's per-call blocks are far smaller; bigger ones are rare
constexpr size_t kClasses = kPooledMax / kGrain;

// Every block starts with this header, which keeps malloc's 16-byte alignment. The tag tells our
// blocks from ones ICU took from malloc before install(): it mixes the block's own address in, so
// stray bytes in front of a foreign block cannot pass for it.
struct Header {
    size_t capacity; // the class's bytes for a pooled block, the exact size otherwise
    uint64_t tag;
};
static_assert(sizeof(Header) == 16);
constexpr uint64_t kMagic = 0x1C0'B10C'5EED'F00Dull;

uint64_t tagOf(const void* user) {
    return kMagic ^ uint64_t(reinterpret_cast<uintptr_t>(user));
}
Header* headerOf(void* user) {
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(user) - sizeof(Header));
}

// Reads the header of a block that may not be ours: in front of a foreign block lie malloc's own
// bytes (under the address sanitizer, its red zone), which are read but never trusted.
__attribute__((no_sanitize("address"))) bool ours(void* user) {
    return headerOf(user)->tag == tagOf(user);
}

struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: ICU frees into it while the program exits.
std::mutex g_mutex;
FreeBlock* g_free[kClasses + 1] = {};
std::atomic<uint64_t> g_requests{0};
std::atomic<uint64_t> g_fromHeap{0};

size_t classOf(size_t size) {
    return size <= kPooledMax ? (size + kGrain - 1) / kGrain : 0; // 0: not pooled
}

void* allocate(const void*, size_t size) {
    g_requests.fetch_add(1, std::memory_order_relaxed);
    const size_t cls = classOf(size);
    if (cls) {
        std::lock_guard lock(g_mutex);
        if (FreeBlock* b = g_free[cls]) {
            g_free[cls] = b->next;
            return b;
        }
    }
    g_fromHeap.fetch_add(1, std::memory_order_relaxed);
    const size_t capacity = cls ? cls * kGrain : size;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!header) return nullptr;
    void* user = header + 1;
    *header = {capacity, tagOf(user)};
    return user;
}

void release(const void*, void* user) {
    if (!user) return;
    if (!ours(user)) {
        std::free(user); // taken from malloc before install()
        return;
    }
    Header* header = headerOf(user);
    const size_t cls = classOf(header->capacity);
    if (!cls) {
        std::free(header);
        return;
    }
    std::lock_guard lock(g_mutex);
    auto* b = static_cast<FreeBlock*>(user);
    b->next = g_free[cls];
    g_free[cls] = b;
}

void* reallocate(const void* context, void* user, size_t size) {
    if (!user) return allocate(context, size);
    if (!ours(user)) return std::realloc(user, size);
    Header* header = headerOf(user);
    if (size <= header->capacity) return user;
    void* grown = allocate(context, size);
    if (!grown) return nullptr;
    std::memcpy(grown, user, header->capacity);
    release(context, user);
    return grown;
}

} // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        u_setMemoryFunctions(nullptr, allocate, reallocate, release, &status);
    });
}

Counts counts() {
    return {g_requests.load(std::memory_order_relaxed), g_fromHeap.load(std::memory_order_relaxed)};
}

} // namespace engine::icu_memory
