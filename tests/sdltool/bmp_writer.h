// Builds BMP files byte by byte, so that a test controls every header field:
// the headers of 12, 40, 108 and 124 bytes, 1 to 32 bits per pixel, palettes,
// bit-field masks and run-length coded rows.
#ifndef VUK_TESTS_SDLTOOL_BMP_WRITER_H
#define VUK_TESTS_SDLTOOL_BMP_WRITER_H

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum : uint32_t { bmpPlain = 0, bmpRle8 = 1, bmpRle4 = 2, bmpBitFields = 3 };

struct BmpSpec {
    uint32_t headerSize; // 12, 40, 108 or 124
    int32_t width;
    int32_t height; // negative: rows stored top row first
    uint16_t bitsPerPixel;
    uint32_t compression;
    uint32_t coloursUsed; // palette entries written; 0 gives 2^bitsPerPixel up to 8 bits
};

// A complete, valid file: pixel (x, y) takes the value (x + 2 y) modulo the
// palette size, or a colour made from x and y at 16 bits and more.
Bytes bmpFile(const BmpSpec& spec);

// Byte offsets of the fields that the malformed-file tests rewrite.
enum : size_t {
    bmpFileSize = 2,
    bmpPixelOffset = 10,
    bmpHeaderSize = 14,
    bmpWidth = 18,
    bmpHeight = 22,
    bmpPlanes = 26,
    bmpBits = 28,
    bmpCompression = 30,
    bmpColoursUsed = 46,
    bmpMasks = 54, // red, green, blue masks after a 40-byte header
};

void put16(Bytes& file, size_t at, uint16_t value);
void put32(Bytes& file, size_t at, uint32_t value);

#endif
