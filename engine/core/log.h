// The engine's log: ordinary and warning lines, to stderr and, once a file is set, to that file too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

void info(std::string_view line);
void warning(std::string_view line);

// Also append every line to this file (the desktop game keeps one in its data folder).
void setFile(const std::string& path);

// Tests capture the lines instead of (or besides) printing them.
struct Capture {
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<std::string> lines; // "warning: ..." for warnings, the plain text otherwise
    bool contains(std::string_view fragment) const;
};

// Silences stderr output (the test binaries keep it on; benchmarks turn it off).
void setQuiet(bool quiet);

} // namespace engine::log
