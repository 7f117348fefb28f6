/*
 * Builds a PNG in memory and can save it to disk. encodePng lays the rows out as scanlines, wraps
 * them in a zlib stream, and has chunk frame the header, the stream and the end marker. Adler-32
 * covers the raw scanlines, CRC-32 each chunk. writePng encodes before opening the file, so a
 * rejected picture leaves an existing file untouched.
 */
#include "engine/render/png_writer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {
namespace {

const std::array<uint32_t, 256>& crcTable() {
    // Built on the first call; C++ makes the initialisation of a local static thread-safe.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Highest byte first, as PNG and the zlib checksum need: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = crcTable();
    // Inverting on entry and exit lets an earlier result be passed in as `crc` to continue over
    // the next piece: this undoes the final inversion.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // 5552 bytes is the most that can be summed before b can overflow 32 bits.
        size_t n = size < 5552 ? size : 5552;
        size -= n;
        for (size_t i = 0; i < n; ++i) {
            a += *data++;
            b += a;
        }
        // Both sums must be reduced before the next run, or its 5552-byte limit would no longer
        // hold.
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > (1 << 24) || height > (1 << 24)) return {};
    // Scanlines, each led by filter type 0 (none).
    size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + stride * size_t(y), rgba + stride * size_t(y + 1));
    }

    std::vector<uint8_t> z;
    // Five header bytes per full block; the 16 cover the last block's header, the two stream bytes
    // and the four of the checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78); // deflate, 32K window
    z.push_back(0x01); // no preset dictionary, fastest; 0x7801 is a multiple of 31
    size_t pos = 0;
    do {
        // A stored block's length has 16 bits, so 70000 bytes split into blocks of 65535 and 4465.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0); // BFINAL, BTYPE = 00 (stored)
        // Low byte first, unlike put32, then the complement a decoder checks it against: 4465
        // (0x1171) is written 71 11 8E EE.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    put32(z, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> png = encodePng(rgba, width, height);
    if (png.empty()) {
        log::warning("cannot write '" + path + "': the picture is empty");
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log::warning("cannot write '" + path + "': the file cannot be opened");
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing comes first in the expression so that it also happens after a short write. Its
    // result counts because buffered bytes may fail to reach the file only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) log::warning("cannot write '" + path + "': writing failed");
    return ok;
}

} // namespace engine
