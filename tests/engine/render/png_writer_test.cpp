// Screenshots and icons go through our own PNG writer. The checksums are tested against published
// values, and the file against the format's rules as another reader applies them (the windowed smoke
// test also decodes the screenshots with libpng).
#include "engine/core/log.h"
#include "engine/render/png_writer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Reads four bytes, highest first, as PNG and zlib store their numbers. The casts come before the
// shifts because a byte would otherwise be promoted to a signed int, and 0x80 or more shifted by
// 24 would reach its sign bit.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST(PngWriter, ChecksumsMatchPublishedValues) {
    const char* digits = "123456789";
    EXPECT_EQ(engine::crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(engine::adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
    // Long runs of 0xFF are where a missing modulo overflows.
    std::vector<uint8_t> ones(100000, 0xFF);
    // A plain reference Adler-32 that reduces both sums after every byte, so neither can come near
    // overflowing. The result holds b in the high half and a in the low half.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : ones) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(engine::adler32(ones.data(), ones.size()), (b << 16) | a);
}

// Walks the chunks and inflates the stored blocks, checking every length and checksum on the way.
std::vector<uint8_t> decodeStored(const std::vector<uint8_t>& png, int& width, int& height) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    std::vector<uint8_t> z;
    size_t at = 8;
    bool ended = false;
    // Twelve bytes are the smallest chunk: length, type and checksum, four each, with no data.
    while (at + 12 <= png.size()) {
        uint32_t length = be32(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The checksum covers the type and the data but not the length field, hence the start at
        // the type and the extra 4 bytes.
        EXPECT_EQ(be32(&png[at + 8 + length]), engine::crc32(&png[at + 4], length + 4)) << type;
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            width = int(be32(data));
            height = int(be32(data + 4));
            // Eight bits per channel, then colour type 6, which is RGB with alpha.
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 6);
        } else if (type == "IDAT") {
            // The data of all IDAT chunks forms one zlib stream, so it is joined before any of it
            // is decoded.
            z.insert(z.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, png.size());
    // The two header bytes read as one big-endian number must divide by 31; 0x78 0x01, for
    // example, is 30721 = 31 * 991.
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check";
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block. The bits above it are the block type, 0 for stored, and
        // padding, so the whole rest of the byte has to be zero.
        last = z[p] & 1;
        EXPECT_EQ(z[p] >> 1, 0) << "stored block";
        // Deflate stores these lengths low byte first, unlike the big-endian numbers around them.
        // The second is the complement of the first: a full block of 65535 bytes carries 0.
        unsigned len = z[p + 1] | z[p + 2] << 8, nlen = z[p + 3] | z[p + 4] << 8;
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        raw.insert(raw.end(), z.begin() + long(p + 5), z.begin() + long(p + 5 + len));
        p += 5 + len;
    }
    // The trailer is the checksum of the uncompressed bytes, and its four bytes must end the
    // stream.
    EXPECT_EQ(be32(&z[p]), engine::adler32(raw.data(), raw.size()));
    EXPECT_EQ(p + 4, z.size());
    return raw;
}

TEST(PngWriter, LargePictureSpansSeveralBlocksAndKeepsEveryPixel) {
    const int w = 300, h = 120; // 144 KB of scanlines: three stored blocks
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // i * 7 alone would repeat every 256 bytes and make rows 16 apart identical; the slow i / 1000
    // term shifts the pattern, so misplaced rows or blocks are noticed.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 7 + i / 1000);
    std::vector<uint8_t> png = engine::encodePng(rgba.data(), w, h);
    int width = 0, height = 0;
    std::vector<uint8_t> raw = decodeStored(png, width, height);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    // Every row is its 1200 bytes of pixels after one filter byte, so 120 rows make 144120. Fatal,
    // because the loop below indexes by this layout.
    ASSERT_EQ(raw.size(), size_t(h) * (size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &raw[size_t(y) * (size_t(w) * 4 + 1)];
        // Filter 0 leaves the row's bytes as they are, which is what allows the direct comparison
        // with the source pixels.
        ASSERT_EQ(row[0], 0) << "filter of row " << y;
        ASSERT_EQ(std::memcmp(row + 1, &rgba[size_t(y) * size_t(w) * 4], size_t(w) * 4), 0) << "row " << y;
    }
}

TEST(PngWriter, RefusesBadInputWithAMessage) {
    uint8_t pixel[4] = {1, 2, 3, 4};
    // A zero width, a negative height and a null picture are each tried with the other arguments
    // valid, and each gives an empty result.
    EXPECT_TRUE(engine::encodePng(pixel, 0, 1).empty());
    EXPECT_TRUE(engine::encodePng(pixel, 1, -1).empty());
    EXPECT_TRUE(engine::encodePng(nullptr, 1, 1).empty());
    engine::log::Capture capture;
    EXPECT_FALSE(engine::writePng("/nonexistent-folder/shot.png", pixel, 1, 1));
    EXPECT_TRUE(capture.contains("/nonexistent-folder/shot.png"));
}

} // namespace
