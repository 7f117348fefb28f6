// The layer rules, read from the include lines: app → content → game → engine, arrows pointing down
// only; each backend folder (engine/*/sdl, gl, openal, bullet) reached only from app/ and from
// inside itself; and each backend's library included only inside that backend. A test checks them
// so that nobody has to remember them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// Why `file` (a path from the source root, "engine/audio/audio_device.cpp") may not include
// `include` (as written between the quotes); nullopt when it may. An include that is not written
// from the root ("../game/x.h", "ui_pass.h") is resolved against the file's folder first.
std::optional<std::string> includeViolation(std::string_view file, std::string_view include);

// Why `file` may not include the library header `header` (as written between the angle brackets);
// nullopt when it may. A library that a backend adapts (SDL, OpenGL through epoxy, OpenAL, Bullet)
// is included only inside its backend folder, so nothing else can lean on it by accident.
std::optional<std::string> libraryIncludeViolation(std::string_view file, std::string_view header);

struct Violation {
    std::string file; // from the root
    int line = 0;
    std::string message; // "file:line: ..."
};

struct TreeReport {
    int files = 0;
    int includes = 0;
    std::vector<Violation> violations;
};

// Reads every source file below root/engine, root/game, root/content and root/app.
TreeReport checkTree(const std::filesystem::path& root);

} // namespace layers
