// Counts every operator new of the benchmark program that includes it (once, in its only source
// file), so that a benchmark can report heap allocations per shot or per launch.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<uint64_t> g_news{0};
inline uint64_t allocationsSoFar() {
    return g_news.load(std::memory_order_relaxed);
}
} // namespace bench_support

void* operator new(std::size_t size) {
    bench_support::g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
