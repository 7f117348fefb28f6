// Start-up marks: named moments of the program's start on the monotonic clock, kept only once the
// program asks for them (the game's --startup-timings), so that a benchmark learns from the program
// itself where its start goes instead of guessing from outside. Off, a mark costs one test of a flag.
// Marks belong to the main thread.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine::start_marks {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC: the same clock in every process

struct Mark {
    std::string name;
    Clock::time_point at;
};

// Starts keeping marks; `origin` is the moment the program's main began.
void enable(Clock::time_point origin);
// Stops keeping marks and forgets them (once the start has been reported).
void disable();
bool enabled();

// Records now under `name` (nothing when off).
void mark(std::string_view name);

Clock::time_point origin();
const std::vector<Mark>& marks();

} // namespace engine::start_marks
