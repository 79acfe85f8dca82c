// The BMP file is the one input from outside: valid images of every kind the
// loader takes, and some thousands of damaged ones made from them here, each
// of which must fail or load cleanly, giving back every SDL allocation.
#include "strip_fixture.h"

#include <random>

#include "vuk/sdl/sdltool.h"

namespace {

struct Sample {
    std::string name;
    Bytes bytes;
};

// What SDL's own writer makes of a surface of the given format.
Bytes savedBySdl(uint32_t format) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, format);
    EXPECT_NE(image, nullptr);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 10, 200, 30, 128));
    Bytes bytes(4096);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(SDL_SaveBMP_RW(image, stream, 0), 0) << SDL_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(image);
    return bytes;
}

std::vector<Sample> validImages() {
    return {
        {"sdl-rgb24", savedBySdl(SDL_PIXELFORMAT_RGB24)},
        {"sdl-argb32", savedBySdl(SDL_PIXELFORMAT_ARGB8888)},
        {"rgb24", bmpFile({40, 5, 3, 24, bmpPlain, 0})},
        {"rgb24-top-down", bmpFile({40, 5, -3, 24, bmpPlain, 0})},
        {"rgb32", bmpFile({40, 4, 3, 32, bmpPlain, 0})},
        {"masks16", bmpFile({40, 5, 3, 16, bmpBitFields, 0})},
        {"masks32-v4", bmpFile({108, 4, 3, 32, bmpBitFields, 0})},
        {"rgb24-v5", bmpFile({124, 5, 3, 24, bmpPlain, 0})},
        {"palette8", bmpFile({40, 5, 3, 8, bmpPlain, 4})},
        {"palette4", bmpFile({40, 5, 3, 4, bmpPlain, 0})},
        {"palette1", bmpFile({40, 9, 3, 1, bmpPlain, 0})},
        {"rle8", bmpFile({40, 6, 4, 8, bmpRle8, 5})},
        {"rle4", bmpFile({40, 6, 4, 4, bmpRle4, 0})},
        {"core24", bmpFile({12, 3, 2, 24, bmpPlain, 0})},
        {"core8", bmpFile({12, 3, 2, 8, bmpPlain, 3})},
    };
}

// Every field that says how to read the rest, given values that are wrong.
void addRewrittenHeaders(std::vector<Sample>& out, const Sample& base) {
    const Bytes& b = base.bytes;
    const uint32_t size = static_cast<uint32_t>(b.size());
    struct Field {
        const char* name;
        size_t at;
        int width; // bytes
        std::vector<uint32_t> values;
    } fields[] = {
        {"header-size",
         bmpHeaderSize,
         4,
         {0, 1, 11, 13, 16, 39, 41, 52, 56, 64, 107, 109, 123, 125, 0x7FFFFFFF, 0xFFFFFFFF}},
        {"pixel-offset", bmpPixelOffset, 4, {0, 1, 13, 14, 53, size, size + 1, 0x7FFFFFFF, ~0u}},
        {"width",
         bmpWidth,
         4,
         {0, 0xFFFFFFFF, 0xFFFFFFFB, 0x80000000, 0x7FFFFFFF, 4096, 4097, 65535, 1u << 24}},
        {"height", bmpHeight, 4, {0, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 4096, 65535, 1u << 20}},
        {"planes", bmpPlanes, 2, {0, 2, 0xFFFF}},
        {"bits", bmpBits, 2, {0, 2, 3, 5, 7, 9, 15, 17, 31, 33, 48, 64, 0xFFFF}},
        {"compression", bmpCompression, 4, {0, 1, 2, 3, 4, 5, 6, 99, 0xFFFFFFFF}},
        {"colours", bmpColoursUsed, 4, {1, 255, 256, 257, 0x10000, 0x40000000, 0xFFFFFFFF}},
        {"red-mask", bmpMasks, 4, {0, 0xFFFFFFFF, 0x1, 0x80000001}},
        {"green-mask", bmpMasks + 4, 4, {0, 0xFFFFFFFF, 0xFF0000}},
    };
    for (const Field& f : fields) {
        for (uint32_t v : f.values) {
            Bytes bytes = b;
            if (f.width == 2) {
                put16(bytes, f.at, static_cast<uint16_t>(v));
            } else {
                put32(bytes, f.at, v);
            }
            out.push_back({base.name + "-" + f.name + "-" + std::to_string(v), bytes});
        }
    }
    // Both dimensions large at once, each one allowed on its own.
    Bytes square = b;
    put32(square, bmpWidth, 46341);
    put32(square, bmpHeight, 46341);
    out.push_back({base.name + "-square-46341", square});
}

void addTruncations(std::vector<Sample>& out, const Sample& base) {
    for (size_t length = 0; length < base.bytes.size(); ++length) {
        out.push_back({base.name + "-cut-" + std::to_string(length),
                       Bytes(base.bytes.begin(), base.bytes.begin() + length)});
    }
}

// A fixed seed, and the raw engine output (whose sequence the standard
// fixes), so every run tries the same files.
void addByteFlips(std::vector<Sample>& out, const Sample& base, std::mt19937& random) {
    for (int variant = 0; variant < 40; ++variant) {
        Bytes bytes = base.bytes;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            // Half the flips land in the headers, where they change the most.
            const size_t span = i % 2 == 0 ? std::min<size_t>(bytes.size(), 64) : bytes.size();
            bytes[random() % span] = static_cast<uint8_t>(random());
        }
        out.push_back({base.name + "-flip-" + std::to_string(variant), bytes});
    }
}

std::vector<Sample> damagedFiles() {
    std::vector<Sample> out;
    std::mt19937 random(20261222);
    for (const Sample& base : validImages()) {
        addTruncations(out, base);
        addByteFlips(out, base, random);
        if (base.name == "rgb24" || base.name == "palette8" || base.name == "rle8" ||
            base.name == "masks32-v4") {
            addRewrittenHeaders(out, base);
        }
    }
    Bytes zeros(102, 0);
    out.push_back({"zeros", zeros});
    zeros[0] = 'B';
    zeros[1] = 'M';
    out.push_back({"magic-then-zeros", zeros});
    out.push_back({"ones", Bytes(102, 0xFF)});
    out.push_back({"magic-only", Bytes{'B', 'M'}});
    return out;
}

class MalformedBmp : public StripTest {
  protected:
    // Loads the bytes as a file; a loaded image is drawn whole and released.
    // The result of SDLTOOL_Create.
    int32_t tryFile(const Sample& sample) {
        const std::string path = writeFile("sample.bmp", sample.bytes);
        SDLTOOL_Bar bar = {1, 1, 1, 0, 0, nullptr};
        const int32_t result = SDLTOOL_Create(&bar, renderer, path.c_str());
        EXPECT_TRUE(result == 0 || result == 1) << sample.name;
        EXPECT_EQ(bar.pTexture != nullptr, result == 1) << sample.name;
        if (bar.pTexture != nullptr) {
            int w = 0, h = 0;
            EXPECT_EQ(SDL_QueryTexture(bar.pTexture, nullptr, nullptr, &w, &h), 0);
            bar.iconWidth = w;
            bar.iconHeight = h;
            SDLTOOL_Draw(&bar, renderer);
            readCanvas();
            SDLTOOL_Destroy(&bar);
        }
        if (result == 0) {
            EXPECT_TRUE(bar.iconWidth == 1 && bar.iconHeight == 1 && bar.numIcons == 1 &&
                        bar.x == 0 && bar.y == 0)
                << sample.name << " changed the geometry";
        }
        EXPECT_EQ(SDL_GetNumAllocations(), allocations) << sample.name << " left SDL memory held";
        return result;
    }
};

} // namespace

TEST_F(MalformedBmp, ValidImagesOfEveryKindLoad) {
    for (const Sample& sample : validImages()) {
        EXPECT_EQ(tryFile(sample), 1) << sample.name << ": " << SDL_GetError();
    }
}

TEST_F(MalformedBmp, DamagedFilesFailOrLoadCleanly) {
    const std::vector<Sample> samples = damagedFiles();
    int loaded = 0;
    for (const Sample& sample : samples) {
        loaded += tryFile(sample);
        if (HasFailure()) {
            break; // one damaged file is enough to look at
        }
    }
    // Cutting a file inside its headers always leaves a file that fails, so
    // a run where everything loads did not reach the loader's checks.
    EXPECT_LT(loaded, static_cast<int>(samples.size()));
    RecordProperty("files", static_cast<int>(samples.size()));
    RecordProperty("loaded", loaded);
}

TEST_F(MalformedBmp, TooShortForItsHeadersFails) {
    for (const Sample& base : validImages()) {
        const size_t headers = 14 + (base.bytes[bmpHeaderSize] == 12 ? 12 : 40);
        for (size_t length = 0; length < headers; ++length) {
            const Sample cut = {base.name + "-cut-" + std::to_string(length),
                                Bytes(base.bytes.begin(), base.bytes.begin() + length)};
            ASSERT_EQ(tryFile(cut), 0) << cut.name;
        }
    }
}

// A header can claim any size; a strip image of more than 4096 x 4096 pixels
// is refused before the loader sets memory aside for it.
TEST_F(MalformedBmp, ImagesClaimingTooManyPixelsAreRefused) {
    struct Case {
        const char* what;
        BmpSpec spec;
        bool complete; // all rows present, or the headers alone
        int32_t result;
    } cases[] = {
        {"4096 x 4096, whole", {40, 4096, 4096, 1, bmpPlain, 0}, true, 1},
        {"4096 x 4096 top-down, whole", {40, 4096, -4096, 1, bmpPlain, 0}, true, 1},
        {"one row of 2^24, whole", {40, 1 << 24, 1, 1, bmpPlain, 0}, true, 1},
        {"4097 x 4096, whole", {40, 4097, 4096, 1, bmpPlain, 0}, true, 0},
        {"4096 x 4097 top-down, whole", {40, 4096, -4097, 1, bmpPlain, 0}, true, 0},
        {"4097 x 4096 in the short header, whole", {12, 4097, 4096, 1, bmpPlain, 0}, true, 0},
        {"65535 x 65535 in the short header", {12, 65535, 65535, 8, bmpPlain, 0}, false, 0},
        {"65535 x 65535, 8 bits", {40, 65535, 65535, 8, bmpPlain, 0}, false, 0},
        {"46341 x 46341, 24 bits", {40, 46341, 46341, 24, bmpPlain, 0}, false, 0},
        {"most negative height", {40, 2, INT32_MIN, 24, bmpPlain, 0}, false, 0},
        {"largest width, 32 bits", {40, INT32_MAX, 1, 32, bmpPlain, 0}, false, 0},
        {"20000 x 20000 run-length", {40, 20000, 20000, 8, bmpRle8, 2}, false, 0},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        if (c.complete) {
            bytes = bmpFile(c.spec);
        } else {
            // Only the headers and palette: the size is all the file claims.
            BmpSpec small = c.spec;
            small.width = 1;
            small.height = 1;
            bytes = bmpFile(small);
            if (c.spec.headerSize == 12) {
                put16(bytes, bmpWidth, static_cast<uint16_t>(c.spec.width));
                put16(bytes, bmpWidth + 2, static_cast<uint16_t>(c.spec.height));
            } else {
                put32(bytes, bmpWidth, static_cast<uint32_t>(c.spec.width));
                put32(bytes, bmpHeight, static_cast<uint32_t>(c.spec.height));
            }
        }
        EXPECT_EQ(tryFile({c.what, bytes}), c.result) << c.what << ": " << SDL_GetError();
    }
}
