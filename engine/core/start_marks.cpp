/*
 * Collects named time points in one process-wide list, filled only between enable and disable.
 */
#include "engine/core/start_marks.h"

namespace engine::start_marks {
namespace {

bool g_enabled = false;
Clock::time_point g_origin;
std::vector<Mark> g_marks;

} // namespace

void enable(Clock::time_point origin) {
    g_enabled = true;
    g_origin = origin;
    // Enabling again starts an empty list with the new origin.
    g_marks.clear();
}

void disable() {
    g_enabled = false;
    g_marks.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    g_marks.shrink_to_fit();
}

bool enabled() {
    return g_enabled;
}

void mark(std::string_view name) {
    if (g_enabled) g_marks.push_back({std::string(name), Clock::now()});
}

Clock::time_point origin() {
    return g_origin;
}

const std::vector<Mark>& marks() {
    return g_marks;
}

} // namespace engine::start_marks
