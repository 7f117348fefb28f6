/*
 * Judges single includes by their path text and applies that judgement to the source files below
 * the layer folders. checkTree finds the files, picks out the include lines with a regex, and
 * sends quoted ones to includeViolation and angled ones to libraryIncludeViolation. Both answer
 * with the reason for a refusal, or nullopt, and checkTree puts the file and line in front of it.
 * The two rule functions never touch the disk, so they can be asked about files that do not exist.
 */
#include "include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

namespace layers {
namespace {

// Lower layers first: a file may include its own layer and the ones before it.
constexpr std::array<std::string_view, 4> kLayers = {"engine", "game", "content", "app"};
constexpr std::array<std::string_view, 4> kBackends = {"sdl", "gl", "openal", "bullet"};

// The index in kLayers of the path's first part, so a larger number is a higher layer:
// "engine/core/log.h" gives 0 and "app/main.cpp" gives 3. A path that starts with ".." has no
// layer.
std::optional<size_t> layerOf(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    const std::string top = path.begin()->string();
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (top == kLayers[i]) return i;
    return std::nullopt;
}

// "engine/render/gl/" for anything inside that backend folder.
std::optional<std::string> backendFolderOf(const std::filesystem::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path)
        parts.push_back(part.string());
    // Four parts are the least that can name a file inside a backend: engine, area, backend, file.
    // The third part must match whole, so "engine/physics/bullets/x.h" lies in no backend.
    if (parts.size() < 4 || parts[0] != "engine") return std::nullopt;
    for (std::string_view backend : kBackends)
        if (parts[2] == backend) return parts[0] + "/" + parts[1] + "/" + parts[2] + "/";
    return std::nullopt;
}

// The libraries behind the backends, by the header names they ship, and the folders that adapt them.
struct Library {
    std::string_view name;
    std::array<std::string_view, 5> prefixes; // empty ones unused
    std::array<std::string_view, 2> folders;
};
// A header belongs to a library when it starts with one of its prefixes. Folders end in a slash so
// that a plain text comparison cannot take "engine/render/glyphs.h" for the gl folder.
constexpr Library kLibraries[] = {
    // SDL_ttf rasterises the GL renderer's text.
    {"SDL", {"SDL"}, {"engine/platform/sdl/", "engine/render/gl/"}},
    // The SDL window creates the GL context and checks its version.
    {"OpenGL (epoxy)", {"epoxy/", "GL/"}, {"engine/render/gl/", "engine/platform/sdl/"}},
    {"OpenAL", {"AL/"}, {"engine/audio/openal/"}},
    {"Bullet",
     {"bt", "BulletCollision/", "BulletDynamics/", "LinearMath/", "bullet/"},
     {"engine/physics/bullet/"}},
};

bool isSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

} // namespace

std::optional<std::string> includeViolation(std::string_view file, std::string_view include) {
    const std::filesystem::path from(file);
    std::filesystem::path target(include);
    // Joined to the including file's folder, "../../game/battle/control.h" from
    // engine/core/engine.cpp becomes "game/battle/control.h". "nlohmann/json.hpp" becomes
    // "engine/core/nlohmann/json.hpp" and passes as the file's own layer.
    if (!layerOf(target)) target = (from.parent_path() / target).lexically_normal();
    const std::optional<size_t> fromLayer = layerOf(from);
    const std::optional<size_t> toLayer = layerOf(target);
    if (!fromLayer || !toLayer) return std::nullopt; // a library, or a file outside the layers

    if (*toLayer > *fromLayer)
        return std::string(kLayers[*fromLayer]) + " must not include " + std::string(kLayers[*toLayer]) +
               " (layers point down only: app → content → game → engine)";
    if (std::optional<std::string> backend = backendFolderOf(target)) {
        // The full folder is compared, so one backend does not count as inside another:
        // engine/platform/sdl/ may not include from engine/render/gl/.
        const bool inside = from.generic_string().starts_with(*backend);
        if (kLayers[*fromLayer] != "app" && !inside)
            return "only app/ and " + *backend + " itself may include the backend " + *backend +
                   "; elsewhere use the engine's interface";
    }
    return std::nullopt;
}

// The first library whose prefix matches settles the answer. Unlike includeViolation this makes no
// exception for app/. The file is compared as text, so it must be relative to the root and use
// forward slashes.
std::optional<std::string> libraryIncludeViolation(std::string_view file, std::string_view header) {
    if (!layerOf(std::filesystem::path(file))) return std::nullopt;
    for (const Library& library : kLibraries) {
        bool matches = false;
        for (std::string_view prefix : library.prefixes)
            matches = matches || (!prefix.empty() && header.starts_with(prefix));
        if (!matches) continue;
        for (std::string_view folder : library.folders)
            if (!folder.empty() && file.starts_with(folder)) return std::nullopt;
        std::string where;
        for (std::string_view folder : library.folders)
            if (!folder.empty()) where += (where.empty() ? "" : " and ") + std::string(folder);
        return std::string(library.name) + " is included only in " + where +
               ", the backend that adapts it; elsewhere use the engine's interface";
    }
    return std::nullopt;
}

TreeReport checkTree(const std::filesystem::path& root) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    TreeReport report;
    for (std::string_view layer : kLayers) {
        const std::filesystem::path dir = root / layer;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        // With the error code, a folder that cannot be read ends the walk of this layer instead of
        // throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && isSource(it->path())) files.push_back(it->path());
        std::sort(files.begin(), files.end()); // reports in a stable order
        for (const auto& path : files) {
            // Gives the form the rule functions compare against, such as
            // "engine/audio/audio_device.cpp", whatever the root and the platform's separator.
            const std::string relative = path.lexically_relative(root).generic_string();
            std::ifstream in(path);
            ++report.files;
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                ++report.includes;
                const bool angled = m[1].str() == "<";
                const std::string header = m[2].str();
                auto why =
                    angled ? libraryIncludeViolation(relative, header) : includeViolation(relative, header);
                if (why)
                    report.violations.push_back({relative, number,
                                                 relative + ":" + std::to_string(number) + ": includes " +
                                                     (angled ? "<" + header + ">" : "\"" + header + "\"") +
                                                     ": " + *why});
            }
        }
    }
    return report;
}

} // namespace layers
