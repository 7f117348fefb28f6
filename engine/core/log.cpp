/*
 * Writes each line, under one mutex, to stderr unless quiet, to a file if one is open and to the
 * captures alive at the time. Captures enter g_captures when built and leave it when destroyed, so
 * the list owns none of them.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_quiet = false;
std::vector<Capture*> g_captures;

void write(std::string_view prefix, std::string_view line) {
    std::lock_guard lock(g_mutex);
    if (!g_quiet) {
        // The lengths are passed because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
    }
    if (g_file) {
        std::fprintf(g_file, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
        std::fflush(g_file);
    }
    for (Capture* c : g_captures)
        c->lines.push_back(std::string(prefix) + std::string(line));
}

} // namespace

void info(std::string_view line) {
    write("", line);
}
void warning(std::string_view line) {
    write("warning: ", line);
}

void setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    // A file that can't be opened leaves g_file null, and write then skips it.
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setQuiet(bool quiet) {
    g_quiet = quiet;
}

Capture::Capture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    std::erase(g_captures, this);
}

bool Capture::contains(std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine::log
