// RuntimeState<T>: what a component has become while playing (a body's velocity, the voices a source
// plays, the world slot it holds), as opposed to the settings a designer fills in. A copy starts
// fresh: instantiate copies components with their compiler-written copy constructors, so wrapping the
// run-time state is all a class needs, and none keeps a second, hand-written list of its fields.
#pragma once

#include <type_traits>
#include <utility>

namespace engine {

template <class T> class RuntimeState {
public:
    RuntimeState() = default;
    explicit RuntimeState(const T& value) : value_(value) {}
    RuntimeState(const RuntimeState&) : value_() {}
    // Assigning a copy starts fresh as well, so that `state = {}` resets whichever overload it picks.
    RuntimeState& operator=(const RuntimeState&) {
        value_ = T();
        return *this;
    }
    // A template, so that an exact value (a velocity, nullptr) goes here while `= {}` prefers the
    // reset above.
    template <class U = T>
    requires(!std::is_same_v<std::remove_cvref_t<U>, RuntimeState> &&
             std::is_assignable_v<T&, U&&>) RuntimeState&
    operator=(U&& value) {
        value_ = std::forward<U>(value);
        return *this;
    }

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    // A pointer is reached through as a pointer would be.
    auto operator->() {
        if constexpr (std::is_pointer_v<T>)
            return value_;
        else
            return &value_;
    }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return value_;
        else
            return &value_;
    }

private:
    T value_{};
};

} // namespace engine
