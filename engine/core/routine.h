// Timed routines as C++20 coroutines: a component method returning Routine can `co_await
// waitSeconds(s)` (game time) or `co_await nextFrame()`. A routine runs at once up to its first wait
// when started; the engine resumes it after the update pass of a later frame. Several instances of
// one routine may run side by side; a routine ends when its component's object is destroyed or
// deactivated.
#pragma once

#include "engine/core/block_recycler.h"
#include "engine/core/method_table.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Seconds, Frame } kind = Kind::None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // A pooled projectile schedules a timed return at every shot: its frame is recycled, not
        // taken from the heap each time.
        static void* operator new(std::size_t size) { return block_recycler::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            block_recycler::release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, seconds};
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {RoutineWait::Kind::Frame, 0}; }
    void await_resume() const noexcept {}
};

// Wait this many seconds of game time. Even a wait of 0 lasts until a later frame.
inline WaitSecondsAwaiter waitSeconds(double seconds) {
    return {seconds};
}
inline NextFrameAwaiter nextFrame() {
    return {};
}

using RoutineId = uint64_t;

} // namespace engine
