#include "engine/render/screenshot.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

bool saveScreenshot(Engine& engine, const std::string& path) {
    Renderer* renderer = engine.service<Renderer>();
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0, 0};
    if (!renderer || !renderer->readFrame(rgba, size)) {
        log::warning("cannot write '" + path +
                     "': there is no drawn picture to read (headless runs draw nothing)");
        return false;
    }
    return writePng(path, rgba.data(), size.x, size.y);
}

} // namespace engine
