/*
 * Builds BMP images in memory from a spec, low byte first, with pixel colours computed from
 * position so that the same spec gives the same bytes. bmpFile appends file header, info header,
 * palette and rows in that order to one growing vector, and the append helpers and row writers
 * extend its end. The pixel offset and the file size depend on what follows them, so both start as
 * zero and are patched in place once known.
 */
#include "bmp_writer.h"

// Overwrites two bytes and never grows the vector, so at + 1 must already lie inside it. 0x1234 is
// stored as 34 12.
void put16(Bytes& file, size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(Bytes& file, size_t at, uint32_t value) {
    put16(file, at, static_cast<uint16_t>(value));
    put16(file, at + 2, static_cast<uint16_t>(value >> 16));
}

static void append16(Bytes& file, uint16_t value) {
    // The room has to exist first, because put16 only overwrites.
    file.resize(file.size() + 2);
    put16(file, file.size() - 2, value);
}

static void append32(Bytes& file, uint32_t value) {
    file.resize(file.size() + 4);
    put32(file, file.size() - 4, value);
}

// A count given in the spec wins at any depth. Otherwise 4 bits give 16 entries, and depths above
// 8 give 0, meaning no palette.
static uint32_t paletteSize(const BmpSpec& spec) {
    if (spec.coloursUsed != 0) {
        return spec.coloursUsed;
    }
    return spec.bitsPerPixel <= 8 ? 1u << spec.bitsPerPixel : 0;
}

static uint32_t pixelValue(const BmpSpec& spec, int32_t x, int32_t y) {
    const uint32_t colours = paletteSize(spec);
    if (colours != 0) {
        // The remainder keeps the index inside the palette: with 16 colours, x = 5 and y = 7 give
        // 19 % 16 = 3.
        return static_cast<uint32_t>(x + 2 * y) % colours;
    }
    const uint32_t red = static_cast<uint32_t>(40 * x) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(60 * y) & 0xFF;
    return 0xFF000000u | red << 16 | green << 8 | 0x80;
}

// Plain rows, bottom row first unless the height is negative, each padded to
// a multiple of four bytes.
static void appendPlainRows(Bytes& file, const BmpSpec& spec) {
    const int32_t rows = spec.height < 0 ? -spec.height : spec.height;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = spec.height < 0 ? r : rows - 1 - r;
        // Padding is measured from the row's own start, since the headers and palette before it
        // need not end on a multiple of four.
        const size_t start = file.size();
        uint32_t bits = 0;
        int filled = 0;
        for (int32_t x = 0; x < spec.width; ++x) {
            const uint32_t v = pixelValue(spec, x, y);
            if (spec.bitsPerPixel < 8) {
                // The leftmost pixel ends up in the highest bits: 4-bit values 3 and 10 make 0x3A.
                bits = bits << spec.bitsPerPixel | v;
                filled += spec.bitsPerPixel;
                if (filled == 8) {
                    file.push_back(static_cast<uint8_t>(bits));
                    bits = 0;
                    filled = 0;
                }
            } else if (spec.bitsPerPixel == 16) {
                // Keeps the top 5, 6 and 5 bits of the 8-bit channels, so a red of 40 becomes 5.
                const uint32_t r5 = (v >> 19) & 0x1F, g6 = (v >> 10) & 0x3F, b5 = (v >> 3) & 0x1F;
                append16(file, static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5));
            } else {
                // Low byte first gives blue, green, red, and alpha only at 32 bits.
                for (int i = 0; i < spec.bitsPerPixel / 8; ++i) {
                    file.push_back(static_cast<uint8_t>(v >> (8 * i)));
                }
            }
        }
        if (filled != 0) {
            // Moves a part-filled last byte to the high end: a lone 4-bit 3 becomes 0x30.
            file.push_back(static_cast<uint8_t>(bits << (8 - filled)));
        }
        while ((file.size() - start) % 4 != 0) {
            file.push_back(0);
        }
    }
}

// Run-length rows: each row as runs of two pixels (the run byte and a pixel
// byte, which for 4 bits holds two alternating values), an end of line after
// each row and an end of bitmap at the end.
static void appendRleRows(Bytes& file, const BmpSpec& spec) {
    for (int32_t r = 0; r < spec.height; ++r) {
        const int32_t y = spec.height - 1 - r;
        for (int32_t x = 0; x < spec.width; x += 2) {
            const int32_t run = spec.width - x < 2 ? 1 : 2;
            uint32_t value = pixelValue(spec, x, y);
            if (spec.compression == bmpRle4) {
                // In a run of one, the low half comes from beyond the right edge, but the run
                // length keeps it from being shown.
                value = value << 4 | pixelValue(spec, x + 1, y);
            }
            file.push_back(static_cast<uint8_t>(run));
            file.push_back(static_cast<uint8_t>(value));
        }
        file.push_back(0);
        file.push_back(0);
    }
    file.push_back(0);
    file.push_back(1);
}

Bytes bmpFile(const BmpSpec& spec) {
    Bytes file = {'B', 'M'};
    append32(file, 0); // file size, set at the end
    append32(file, 0); // reserved
    append32(file, 0); // pixel offset, set below
    append32(file, spec.headerSize);
    // The 12-byte header has 16-bit dimensions and no compression or colour count fields.
    if (spec.headerSize == 12) {
        append16(file, static_cast<uint16_t>(spec.width));
        append16(file, static_cast<uint16_t>(spec.height));
        append16(file, 1);
        append16(file, spec.bitsPerPixel);
    } else {
        append32(file, static_cast<uint32_t>(spec.width));
        append32(file, static_cast<uint32_t>(spec.height));
        append16(file, 1);
        append16(file, spec.bitsPerPixel);
        append32(file, spec.compression);
        append32(file, 0);    // image size: may be 0 for uncompressed rows
        append32(file, 2835); // 72 dots per inch, across and down
        append32(file, 2835);
        append32(file, spec.coloursUsed);
        append32(file, 0); // important colours
        const bool masks = spec.compression == bmpBitFields;
        if (spec.headerSize > 40) {
            // Masks, alpha mask, colour space type and the rest, zero.
            const size_t headerEnd = 14 + spec.headerSize;
            append32(file, masks ? (spec.bitsPerPixel == 16 ? 0xF800 : 0xFF0000) : 0);
            append32(file, masks ? (spec.bitsPerPixel == 16 ? 0x07E0 : 0xFF00) : 0);
            append32(file, masks ? (spec.bitsPerPixel == 16 ? 0x001F : 0xFF) : 0);
            append32(file, masks && spec.bitsPerPixel == 32 ? 0xFF000000u : 0);
            // Sets the exact header length: 108 zero-fills up to offset 122, while 52 cuts the
            // alpha mask off again.
            file.resize(headerEnd, 0);
        } else if (masks) {
            append32(file, spec.bitsPerPixel == 16 ? 0xF800 : 0xFF0000);
            append32(file, spec.bitsPerPixel == 16 ? 0x07E0 : 0xFF00);
            append32(file, spec.bitsPerPixel == 16 ? 0x001F : 0xFF);
        }
    }
    const uint32_t colours = paletteSize(spec);
    for (uint32_t i = 0; i < colours; ++i) {
        file.push_back(static_cast<uint8_t>(i * 37));  // blue
        file.push_back(static_cast<uint8_t>(i * 91));  // green
        file.push_back(static_cast<uint8_t>(255 - i)); // red
        // Palette entries have three bytes after a 12-byte header and a fourth, reserved byte
        // after the others.
        if (spec.headerSize != 12) {
            file.push_back(0);
        }
    }
    put32(file, bmpPixelOffset, static_cast<uint32_t>(file.size()));
    if (spec.compression == bmpRle8 || spec.compression == bmpRle4) {
        appendRleRows(file, spec);
    } else {
        appendPlainRows(file, spec);
    }
    put32(file, bmpFileSize, static_cast<uint32_t>(file.size()));
    return file;
}
