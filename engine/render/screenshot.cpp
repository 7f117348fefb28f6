/*
 * Reads the renderer's current frame and writes it as a PNG, either to a path the caller chose or
 * under a new time-stamped name in a folder. Both routes read the frame first and give up if that
 * fails, before anything is written. The folder route then asks for its folder, encodes the
 * picture in memory, claims a free name and writes the bytes itself.
 */
#include "engine/render/screenshot.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr int kMostNamesTried = 1000;

bool readDrawnFrame(Engine& engine, std::vector<uint8_t>& rgba, glm::ivec2& size) {
    Renderer* renderer = engine.service<Renderer>();
    return renderer && renderer->readFrame(rgba, size);
}

// Fixed-width fields, largest unit first, make the names sort by time within a folder.
std::string timeStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was taken, so the same call can simply be repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take less than it was offered: if 60 of 100 bytes went out, the next call
        // offers the 40 from byte 60.
        done += size_t(n);
    }
    return true;
}

} // namespace

bool saveScreenshot(Engine& engine, const std::string& path) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0, 0};
    if (!readDrawnFrame(engine, rgba, size)) {
        log::warning("cannot write '" + path +
                     "': there is no drawn picture to read (headless runs draw nothing)");
        return false;
    }
    return writePng(path, rgba.data(), size.x, size.y);
}

SavedScreenshot saveScreenshotInFolder(Engine& engine, const std::function<std::string()>& folderOf,
                                       const std::string& prefix, std::time_t when) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0, 0};
    if (!readDrawnFrame(engine, rgba, size))
        return {{}, "there is no picture to save (headless runs draw nothing)"};
    const std::string folder = folderOf();
    if (folder.empty()) return {{}, "there is no pictures folder (no home folder is known)"};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, "cannot make the folder " + folder + ": " + ec.message()};
    // Encoded before a name is claimed, so that an empty result leaves no file behind.
    const std::vector<uint8_t> png = encodePng(rgba.data(), size.x, size.y);
    if (png.empty()) return {{}, "the picture has no size"};

    const std::string stem = (std::filesystem::path(folder) / (prefix + "-" + timeStamp(when))).string();
    for (int n = 1; n <= kMostNamesTried; ++n) {
        // The first try carries no number, the second "-2", the last "-1000".
        const std::string path = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        // O_EXCL: the name is ours only if no file had it, whoever made that one and when.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {{}, "cannot write " + path + ": " + std::strerror(errno)};
        const bool written = writeAll(fd, png);
        // close may overwrite errno, so the write's own reason is kept for the message.
        const int writeError = errno;
        // close comes first in the condition so that it also runs after a failed write; it can
        // itself report a write error that surfaced late.
        if (close(fd) != 0 || !written) {
            unlink(path.c_str());
            return {{}, "cannot write " + path + ": " + std::strerror(written ? errno : writeError)};
        }
        return {path, {}};
    }
    return {{}, "every name for it in " + folder + " is taken"};
}

} // namespace engine
