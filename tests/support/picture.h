// A screenshot decoded with libpng (not with our own writer), for the windowed smoke tests.
#pragma once

#include <glm/glm.hpp>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// Decodes a PNG file into RGBA bytes that a test samples by pixel; a failed read gives width 0.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const {
        // Needs x and y inside the picture; at width 100, pixel (2, 1) starts at byte 408.
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

inline Picture readPng(const std::string& path) {
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
    // Set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) return {};
    pic.width = int(image.width);
    pic.height = int(image.height);
    return pic;
}
