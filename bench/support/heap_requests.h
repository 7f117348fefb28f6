// Heap requests of the whole process, counted at the allocator: every call of malloc, calloc,
// realloc, reallocarray, aligned_alloc, posix_memalign, memalign, valloc and pvalloc, from any
// library (ICU, SQLite, Bullet, the C++ runtime's operator new), not only operator new.
//
// heap_requests.cpp defines those functions and forwards them to glibc's own (__libc_malloc & co.).
// Linked into a benchmark program, it replaces the allocator of that program; built as a shared
// library and preloaded (LD_PRELOAD) into the real game, it counts the game without the game
// knowing. With RR_HEAP_COUNTER_FILE naming a file, the counter keeps its figures in that file,
// mapped shared (the layout is HeapCounterFile below), so that another process reads them while
// the game waits for its next command.
//
// Under the address sanitizer, which owns malloc itself, nothing is interposed and counting() is
// false: figures from such a build would mean nothing.
#pragma once

#include <cstdint>

namespace bench_support {

// Whether this program counts at all (false in sanitizer builds).
bool counting();

// Allocating calls so far; frees are not requests.
uint64_t heapRequests();

// Where a window's requests come from: with RR_HEAP_BACKTRACE set in the environment, the requests
// between traceBegin() and traceEnd() are recorded with their call stacks (the first 64 of them, in
// static storage), and traceWrite() writes the last window's stacks to standard error, one block per
// request, through backtrace_symbols_fd (which asks the heap for nothing), so a program can trace
// every frame and write out only the ones it finds interesting. Without the variable, or in a
// sanitizer build, all three do nothing and tracing() is false. The first traceBegin() loads the
// unwinder, which asks the heap a few times: call it before reading heapRequests() for the window.
bool tracing();
void traceBegin();
void traceEnd();
void traceWrite();

// The layout of RR_HEAP_COUNTER_FILE: a reader maps the file (or reads it) and loads the fields.
struct HeapCounterFile {
    static constexpr uint64_t kMagic = 0x5252'4845'4150'0001; // "RRHEAP" and a layout number
    uint64_t magic;
    uint64_t requests;
    uint64_t frees;
};

} // namespace bench_support
