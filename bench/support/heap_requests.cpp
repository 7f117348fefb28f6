// The allocator of a counting program: glibc's own functions behind a counter. glibc documents this
// replacement (malloc, free, calloc, realloc, and the aligned forms), and its internal calls go
// through these symbols too, so strdup or fopen inside libc are counted like anything else.
//
// Nothing here may allocate: the counter is a few words in static storage, or in a file mapped at
// load time with plain system calls.
#include "bench/support/heap_requests.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#ifndef RR_HEAP_COUNTER_OFF
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

bench_support::HeapCounterFile g_local{bench_support::HeapCounterFile::kMagic, 0, 0};
// Points at g_local until the constructor below has mapped RR_HEAP_COUNTER_FILE; the loader runs
// it before any thread of the program exists.
bench_support::HeapCounterFile* g_counts = &g_local;

// The call stacks of a traced window (see traceBegin). A request made by the unwinder itself is
// counted but not recorded; a request of another thread takes a slot of its own.
constexpr int kTraces = 64, kTraceDepth = 32;
struct Trace {
    void* frames[kTraceDepth];
    int depth;
};
Trace g_traces[kTraces];
std::atomic<int> g_traceCount{0};
std::atomic<bool> g_tracing{false};
bool g_traceWanted = false;
__attribute__((tls_model("initial-exec"))) thread_local bool t_inTrace = false;

void recordTrace() {
    if (t_inTrace) return;
    const int slot = g_traceCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kTraces) return;
    t_inTrace = true;
    Trace& t = g_traces[slot];
    t.depth = backtrace(t.frames, kTraceDepth);
    t_inTrace = false;
}

inline void countRequest() {
    std::atomic_ref<uint64_t>(g_counts->requests).fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) [[unlikely]]
        recordTrace();
}

inline void countFree(void* p) {
    if (p) std::atomic_ref<uint64_t>(g_counts->frees).fetch_add(1, std::memory_order_relaxed);
}

void writeText(const char* text) {
    size_t n = 0;
    while (text[n])
        ++n;
    while (n > 0) {
        ssize_t written = write(2, text, n);
        if (written <= 0) return;
        text += written, n -= size_t(written);
    }
}

// Runs before the C++ runtime's own constructors, so that their allocations land in the file too.
__attribute__((constructor(101))) void mapCounterFile() {
    const char* path = getenv("RR_HEAP_COUNTER_FILE");
    if (!path || !*path) return;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    void* mapped = MAP_FAILED;
    if (ftruncate(fd, sizeof(bench_support::HeapCounterFile)) == 0)
        mapped =
            mmap(nullptr, sizeof(bench_support::HeapCounterFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return; // the reader finds no magic and says so
    auto* shared = static_cast<bench_support::HeapCounterFile*>(mapped);
    shared->requests = g_local.requests;
    shared->frees = g_local.frees;
    std::atomic_ref<uint64_t>(shared->magic).store(bench_support::HeapCounterFile::kMagic);
    g_counts = shared;
}

__attribute__((constructor(102))) void readTraceSwitch() {
    const char* wanted = getenv("RR_HEAP_BACKTRACE");
    g_traceWanted = wanted && *wanted && *wanted != '0';
}

bool validAlignment(size_t alignment) {
    return alignment >= sizeof(void*) && (alignment & (alignment - 1)) == 0;
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    countRequest();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countRequest();
    return __libc_calloc(count, size);
}

// realloc(p, 0) frees in glibc and realloc(nullptr, n) is malloc; both still ask the allocator.
void* realloc(void* p, size_t size) {
    countRequest();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
    size_t bytes;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void free(void* p) {
    countFree(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    countRequest();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    countRequest();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (!validAlignment(alignment)) return EINVAL;
    countRequest();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    countRequest();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) {
    countRequest();
    return __libc_pvalloc(size);
}

} // extern "C"

namespace bench_support {
bool counting() {
    return true;
}
uint64_t heapRequests() {
    return std::atomic_ref<uint64_t>(g_counts->requests).load(std::memory_order_relaxed);
}
bool tracing() {
    return g_traceWanted;
}
void traceBegin() {
    if (!g_traceWanted) return;
    static bool unwinderLoaded = false;
    if (!unwinderLoaded) { // backtrace() loads libgcc's unwinder at its first call
        void* warm[1];
        backtrace(warm, 1);
        unwinderLoaded = true;
    }
    g_traceCount.store(0, std::memory_order_relaxed);
    g_tracing.store(true, std::memory_order_relaxed);
}
void traceEnd() {
    g_tracing.store(false, std::memory_order_relaxed);
}
void traceWrite() {
    if (!g_traceWanted) return;
    const int count = g_traceCount.load(std::memory_order_relaxed);
    for (int i = 0; i < count && i < kTraces; ++i) {
        writeText("--- heap request\n");
        backtrace_symbols_fd(g_traces[i].frames, g_traces[i].depth, 2);
    }
    if (count > kTraces) writeText("--- (more requests than the trace keeps)\n");
}
} // namespace bench_support

#else // RR_HEAP_COUNTER_OFF: a sanitizer owns malloc in this build

namespace bench_support {
bool counting() {
    return false;
}
uint64_t heapRequests() {
    return 0;
}
bool tracing() {
    return false;
}
void traceBegin() {}
void traceEnd() {}
void traceWrite() {}
} // namespace bench_support

#endif
