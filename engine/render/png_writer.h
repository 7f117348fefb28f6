// Writes RGBA8 pictures as PNG files without a library: zlib's "stored" deflate blocks (no
// compression) wrapped in the PNG chunks with their CRC-32 and Adler-32. Screenshots and icons are
// written rarely, so the bigger files cost less than another dependency would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width * height * 4 bytes, rows from the top. Empty on bad dimensions.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height);
// False (with a warning in the log naming the file) when the file cannot be written.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

} // namespace engine
