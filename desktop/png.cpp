// PNG files (see png.h).
#include "desktop/png.h"

#include <cerrno>
#include <cstdio>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Bit-by-bit CRC-32 as PNG chunks need it, low bit first, with the register starting at all ones
// and inverted at the end.
static uint32_t crc32(const uint8_t* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - (crc & 1) is all ones when the bit shifted out is 1 and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// The checksum that closes a zlib stream. Reducing at each step keeps both sums below 65521, so b
// fits the high half; empty data gives 1.
static uint32_t adler32(const Bytes& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// High byte first, the order of PNG's numbers and of the Adler-32 trailer, unlike the bit stream
// below.
static void put32(Bytes* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Deflate's bit stream: values from their low bit on, Huffman codes from
// their high bit on.
struct Bits {
    Bytes* out;
    // Between calls it holds `count` bits, 0 to 7, with zeros above them; putBits ORs into it and
    // relies on those zeros.
    uint32_t pending;
    uint32_t count;
};

// A count of 0 writes nothing, which putRun uses for lengths without extra bits.
static void putBits(Bits* bits, uint32_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        bits->pending |= ((value >> i) & 1) << bits->count;
        if (++bits->count == 8) {
            bits->out->push_back(static_cast<uint8_t>(bits->pending));
            bits->pending = 0;
            bits->count = 0;
        }
    }
}

static void putCode(Bits* bits, uint32_t code, uint32_t length) {
    for (uint32_t i = length; i-- > 0;) {
        putBits(bits, (code >> i) & 1, 1);
    }
}

// A literal byte, the end of the block (256) or a length code (257 to 285),
// in deflate's fixed code.
static void putSymbol(Bits* bits, uint32_t symbol) {
    // The ranges differ in code length: 8 bits to 143, 9 to 255, 7 to 279, then 8 again. 'A' (65)
    // becomes 0x71 in 8 bits.
    if (symbol < 144) {
        putCode(bits, 0x30 + symbol, 8);
    } else if (symbol < 256) {
        putCode(bits, 0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        putCode(bits, symbol - 256, 7);
    } else {
        putCode(bits, 0xC0 + symbol - 280, 8);
    }
}

// A copy of the byte before, `length` (3 to 258) times: distance 1.
static void putRun(Bits* bits, uint32_t length) {
    static const uint16_t base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    uint32_t code = 28;
    // Searching down from the top gives 258 its own code rather than 227 plus 31. Length 20 stops
    // at base 19, so symbol 269 and the value 1 in two extra bits. A length below 3 would run off
    // the table's start.
    while (base[code] > length) {
        --code;
    }
    putSymbol(bits, 257 + code);
    putBits(bits, length - base[code], extra[code]);
    putCode(bits, 0, 5); // distance code 0: distance 1
}

// The zlib stream of `data`: one final block in the fixed code.
static Bytes deflate(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    Bits bits = {&out, 0, 0};
    putBits(&bits, 1, 1); // the final block
    putBits(&bits, 1, 2); // fixed code
    for (size_t i = 0; i < data.size();) {
        putSymbol(&bits, data[i]);
        // Counts the repeats after the literal just written, since a copy needs a byte before it.
        // 261 equal bytes become one literal, a copy of 258 and two literals.
        size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i]) {
            ++run;
        }
        i += 1 + run;
        for (; run >= 3;) {
            const size_t length = run < 258 ? run : 258;
            putRun(&bits, static_cast<uint32_t>(length));
            run -= length;
        }
        // One or two bytes are too short for a copy. i is already past the run, so i - run still
        // lies inside it.
        for (; run > 0; --run) {
            putSymbol(&bits, data[i - run]);
        }
    }
    putSymbol(&bits, 256);
    // The unused high bits of the last byte are zero, and the checksum then starts on a byte
    // boundary.
    if (bits.count > 0) {
        out.push_back(static_cast<uint8_t>(bits.pending));
    }
    put32(&out, adler32(data));
    return out;
}

static void putChunk(Bytes* file, const char* type, const Bytes& data) {
    put32(file, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the CRC covers the type and the data but not the
    // length.
    const size_t start = file->size();
    file->insert(file->end(), type, type + 4);
    file->insert(file->end(), data.begin(), data.end());
    put32(file, crc32(file->data() + start, file->size() - start));
}

bool png_Write(const char* path, const uint32_t* pixels, uint32_t width, uint32_t height) {
    std::vector<uint32_t> palette;
    Bytes indices(size_t{width} * height);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t rgb = pixels[i] & 0xFFFFFFu;
        size_t index = 0;
        while (index < palette.size() && palette[index] != rgb) {
            ++index;
        }
        if (index == palette.size()) {
            // Checked before adding, so an index fits in a byte; the file has not been opened yet.
            if (palette.size() == 256) {
                errno = EINVAL;
                return false;
            }
            palette.push_back(rgb);
        }
        indices[i] = static_cast<uint8_t>(index);
    }
    // Each row after the first as its difference from the row above
    // (filter 2): a repeated row is all zeros.
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = &indices[size_t{y} * width];
        const uint8_t* above = y == 0 ? nullptr : row - width;
        rows.push_back(above == nullptr ? 0 : 2);
        for (uint32_t x = 0; x < width; ++x) {
            // The difference wraps modulo 256: index 1 below index 3 is stored as 254, and a
            // reader adding 3 gets 1 back.
            rows.push_back(static_cast<uint8_t>(row[x] - (above == nullptr ? 0 : above[x])));
        }
    }
    Bytes header;
    put32(&header, width);
    put32(&header, height);
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, filters, no interlace
    Bytes colours;
    for (uint32_t rgb : palette) {
        colours.insert(colours.end(), {static_cast<uint8_t>(rgb >> 16),
                                       static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    }
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(&file, "IHDR", header);
    putChunk(&file, "PLTE", colours);
    putChunk(&file, "IDAT", deflate(rows));
    putChunk(&file, "IEND", Bytes());
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write, and its result
    // catches errors in flushing buffered data.
    return std::fclose(out) == 0 && written;
}
