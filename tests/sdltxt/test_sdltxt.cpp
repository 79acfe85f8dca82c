// SDLTXT drawing into a software renderer over an RGBA surface, checked by
// reading the surface's pixels back. No window and no video driver needed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "vuk/sdl/sdltxt.h"

namespace {

// Wide enough for the largest set drawn in one row: 112 glyphs of 8 pixels take 896 columns.
constexpr int kCanvasW = 1024;
constexpr int kCanvasH = 128;

using Rows = std::array<uint8_t, 8>;

// A renderer drawing into an opaque surface of one background colour.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Color background = {10, 20, 30, 255};

    void open() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        clear();
    }
    void close() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() {
        // SDL may queue draw calls, while SDL_FillRect writes to the surface at once. Without the
        // flush, glyphs still queued would be drawn later on top of the cleared background.
        SDL_RenderFlush(renderer);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, background.r, background.g, background.b, 255));
    }
    SDL_Color at(int x, int y) {
        SDL_RenderFlush(renderer);
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint32_t value;
        std::memcpy(&value, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    bool ink(int x, int y) {
        // A changed alpha counts as ink too, even where the colour matches. Text tinted exactly
        // like the background is invisible to this test and to everything built on it: rows,
        // inkBox and text.
        const SDL_Color c = at(x, y);
        return c.r != background.r || c.g != background.g || c.b != background.b || c.a != 255;
    }
    // The 8 x 8 pixels at (x, y) as glyph rows, bit 7 leftmost.
    Rows rows(int x, int y) {
        Rows r{};
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 8; ++k) {
                if (ink(x + k, y + j)) {
                    // Column k sets bit 7 - k: ink in columns 2 and 3 gives 0x20 | 0x10 = 0x30.
                    r[j] |= static_cast<uint8_t>(0x80 >> k);
                }
            }
        }
        return r;
    }
    // Bounding box of every pixel that is not background; w 0 when none.
    SDL_Rect inkBox() {
        int x0 = kCanvasW, y0 = kCanvasH, x1 = -1, y1 = -1;
        for (int y = 0; y < kCanvasH; ++y) {
            for (int x = 0; x < kCanvasW; ++x) {
                if (ink(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return SDL_Rect{0, 0, 0, 0};
        }
        // The edges are inclusive, hence the + 1: ink in columns 8 to 15 of row 7 alone gives (8,7
        // 8x1).
        return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // Text of n cells of the built-in font from (x, y); a cell that is no
    // built-in glyph reads '?'.
    std::string text(int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const Rows r = rows(x + 8 * i, y);
            char found = '?';
            // Runs down to glyph 0 without stopping, so where glyphs share the same rows the
            // lowest code wins. A cell with no ink matches the blank glyph 0 and reads as a space.
            for (int g = 95; g >= 0; --g) {
                if (std::memcmp(r.data(), pDefaultFont + g * 8, 8) == 0) {
                    found = static_cast<char>(32 + g);
                }
            }
            s += found;
        }
        return s;
    }
};

// glyph is an index, not a character code: in the built-in font, which starts at code 32, 'A' is
// glyph 33 and its rows are bytes 264 to 271.
Rows glyphRows(const uint8_t* bitmap, int glyph) {
    Rows r;
    std::memcpy(r.data(), bitmap + glyph * 8, 8);
    return r;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string rectText(const SDL_Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
}

// Every field of a descriptor, for comparing two of them.
std::string specText(const SDLTXT_FontSpec& f) {
    std::string s = std::to_string(f.custom);
    s += f.pBitmap == pDefaultFont ? std::string(" built-in")
                                   : " " + std::to_string(reinterpret_cast<uintptr_t>(f.pBitmap));
    for (int32_t v :
         {f.width, f.height, f.outWidth, f.outHeight, f.numChars, f.firstChar, f.scale}) {
        s += " " + std::to_string(v);
    }
    return s + (f.pTexture == nullptr ? " no texture" : " texture");
}

// A custom font of one solid 8 x 8 glyph for character code `code`: where it
// lands shows where the cursor was and how big a drawn glyph is.
uint8_t solidBitmap[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

SDLTXT_FontSpec solidFont(int32_t code) {
    // custom 1 together with a bitmap keeps SDLTXT_CreateFont from replacing these values with the
    // defaults. Any code but this one has no glyph here.
    return SDLTXT_FontSpec{1, solidBitmap, 8, 8, 8, 8, 1, code, 100, nullptr};
}

// Where the cursor is: print a solid glyph ('#' in a font of its own) and
// return the top-left corner of what it drew. Makes that font current.
SDL_Point cursorOf(Canvas& canvas, SDLTXT_FontSpec& probe) {
    // Wipes the canvas, so that the probe glyph is the only ink found; callers check their own
    // pixels before they ask for the cursor.
    canvas.clear();
    probe = solidFont('#');
    EXPECT_EQ(SDLTXT_CreateFont(canvas.renderer, &probe), 1);
    EXPECT_EQ(SDLTXT_PrintChar('#'), 1);
    const SDL_Rect box = canvas.inkBox();
    // The whole 8 x 8 glyph must be visible, so a cursor too near the right or bottom edge, or off
    // the canvas, fails here rather than giving a wrong corner.
    EXPECT_TRUE(sameRect(box, SDL_Rect{box.x, box.y, 8, 8})) << rectText(box);
    // Leaves the current font without a texture, so a caller that goes on printing has to create a
    // font first. The probe has also moved the cursor by 8.
    SDLTXT_DestroyFont(&probe);
    return SDL_Point{box.x, box.y};
}

class Sdltxt : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas.open();
        ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &font), 1);
        // The cursor belongs to no font and survives the making of one, so tests that share a
        // process would otherwise start where the last one stopped.
        SDLTXT_SetCursorPos(0, 0);
    }
    void TearDown() override {
        // Fonts go before the renderer, since SDL destroys a renderer's textures with it and these
        // pointers would dangle. Destroying a descriptor that has no texture does nothing, so all
        // three can be passed whether or not the test used them.
        SDLTXT_DestroyFont(&font);
        SDLTXT_DestroyFont(&other);
        SDLTXT_DestroyFont(&probe);
        canvas.close();
    }
    Canvas canvas;
    SDLTXT_FontSpec font{};  // the built-in font, current after SetUp
    SDLTXT_FontSpec other{}; // a second font for a test's own use
    SDLTXT_FontSpec probe{}; // the cursor probe's font
};

} // namespace

// Declared first: under CTest each test runs in a process of its own, so this
// one sees the state at program start, before any font was made.
TEST(SdltxtAtStart, WithoutAFontNothingPrintsAndTheCursorStaysHome) {
    EXPECT_EQ(SDLTXT_PrintChar('A'), 0);
    EXPECT_EQ(SDLTXT_PrintChar(10), 0);
    EXPECT_EQ(SDLTXT_PrintStr("\nAB"), 0);
    EXPECT_EQ(SDLTXT_PrintInt(-45), 0);
    EXPECT_EQ(SDLTXT_PrintStrInt("\n", 7), 0);
    EXPECT_EQ(SDLTXT_ShowSet(), 0);
    // Acting on the current font without one is outside the contract; it
    // must still not crash.
    SDLTXT_SetColor(1, 2, 3);
    SDLTXT_SetScale(200);
    // Negative values name cells, here cell 4 on both axes, but with no font there is no cell
    // size. The probe below must still find the cursor at (0, 0), drawn at 8 x 8 despite the scale
    // of 200.
    SDLTXT_SetCursorPos(-5, -5);

    Canvas canvas;
    canvas.open();
    SDLTXT_FontSpec probe{};
    const SDL_Point p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    canvas.close();
}

TEST(BuiltInFont, HoldsTheGivenRowsAndIsZeroBeyondCode127) {
    const struct {
        uint8_t code;
        Rows rows;
    } cases[] = {
        {32, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {33, {0x30, 0x78, 0x78, 0x30, 0x30, 0x00, 0x30, 0x00}},
        {48, {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
        {65, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
        {95, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},
        {103, {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
        {127, {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphRows(pDefaultFont, c.code - 32), c.rows) << int(c.code);
    }
    for (int code = 32; code < 128; ++code) {
        // These eight characters are the only ones with ink in the bottom row. Codes here start at
        // 32, which matters because strchr would also find the terminator for code 0.
        const bool descends = std::strchr(",;_gjpqy", code) != nullptr;
        EXPECT_EQ(pDefaultFont[(code - 32) * 8 + 7] != 0, descends) << "row 7 of " << code;
    }
    // The 96 glyphs of 8 bytes end at 768; the zeros after them are the room in which a test below
    // adds glyphs from code 128.
    for (int i = 768; i < 2048; ++i) {
        ASSERT_EQ(pDefaultFont[i], 0) << i;
    }
    const SDLTXT_FontSpec& d = defaultFont;
    EXPECT_EQ(d.custom, 0);
    EXPECT_EQ(d.pBitmap, pDefaultFont);
    EXPECT_EQ(d.width, 8);
    EXPECT_EQ(d.height, 8);
    EXPECT_EQ(d.outWidth, 8);
    EXPECT_EQ(d.outHeight, 8);
    EXPECT_EQ(d.numChars, 96);
    EXPECT_EQ(d.firstChar, 32);
    EXPECT_EQ(d.scale, 100);
    EXPECT_EQ(d.pTexture, nullptr);
}

TEST_F(Sdltxt, OneTextureHoldsEveryGlyphAndShowSetDrawsItAtTheCorner) {
    int w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    ASSERT_EQ(SDL_QueryTexture(font.pTexture, nullptr, nullptr, &w, &h), 0);
    SDL_GetTextureBlendMode(font.pTexture, &blend);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);

    SDLTXT_SetCursorPos(300, 50);
    EXPECT_EQ(SDLTXT_ShowSet(), 1);
    for (int g = 0; g < 96; ++g) {
        ASSERT_EQ(canvas.rows(g * 8, 0), glyphRows(pDefaultFont, g)) << "glyph " << g;
    }
    // Nothing outside the strip.
    const SDL_Rect box = canvas.inkBox();
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 768 && box.y + box.h <= 8)
        << rectText(box);
    // The cursor was neither used nor moved.
    const SDL_Point p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 50);
}

TEST_F(Sdltxt, GivenGlyphsReadBackFromTheRenderer) {
    const char* text = " !0A_g\x7f";
    EXPECT_EQ(SDLTXT_PrintStr(text), 1);
    for (int i = 0; text[i] != '\0'; ++i) {
        EXPECT_EQ(canvas.rows(8 * i, 0), glyphRows(pDefaultFont, text[i] - 32)) << text[i];
    }
    EXPECT_EQ(canvas.text(0, 0, 7), text);
}

TEST_F(Sdltxt, InkIsExactlyTheTintAndBlankShowsTheBackground) {
    const SDL_Color tints[] = {{200, 100, 50, 255}, {0, 0, 0, 255}, {1, 254, 128, 255}};
    for (const SDL_Color& t : tints) {
        canvas.clear();
        SDLTXT_SetColor(t.r, t.g, t.b);
        SDLTXT_SetCursorPos(16, 8);
        SDLTXT_PrintChar('A');
        const Rows a = glyphRows(pDefaultFont, 'A' - 32);
        for (int y = 0; y < kCanvasH / 4; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inCell = x >= 16 && x < 24 && y >= 8 && y < 16;
                // The top row of 'A' is 0x30, so on canvas row 8 only x 18 and 19 take the tint:
                // 0x80 >> 2 is 0x20 and 0x80 >> 3 is 0x10.
                const bool bit = inCell && (a[y - 8] & (0x80 >> (x - 16)));
                const SDL_Color want = bit ? t : canvas.background;
                const SDL_Color got = canvas.at(x, y);
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
                    << x << "," << y << " got " << int(got.r) << " " << int(got.g) << " "
                    << int(got.b) << " " << int(got.a);
            }
        }
    }
    // A new texture starts untinted: ink draws white.
    SDLTXT_DestroyFont(&font);
    ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &font), 1);
    canvas.clear();
    SDLTXT_SetCursorPos(0, 0);
    SDLTXT_PrintChar('_');
    const SDL_Color c = canvas.at(0, 7);
    EXPECT_TRUE(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255);
}

TEST_F(Sdltxt, DefaultsAreLoadedUnlessCustomOneWithABitmap) {
    // Four glyphs of 8 x 4 pixels take one byte a row, so 16 bytes; their texture is 4 * 8 = 32
    // wide and 4 high.
    uint8_t bitmap[16] = {0xFF};
    const struct {
        int32_t custom;
        uint8_t* bitmap;
        bool kept;
    } cases[] = {{0, bitmap, false}, {1, nullptr, false}, {2, bitmap, false}, {1, bitmap, true}};
    for (const auto& c : cases) {
        SDLTXT_DestroyFont(&other);
        other = SDLTXT_FontSpec{c.custom, c.bitmap, 8, 4, 16, 8, 4, 65, 200, nullptr};
        const SDLTXT_FontSpec given = other;
        ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &other), 1) << c.custom;
        ASSERT_NE(other.pTexture, nullptr);
        SDLTXT_FontSpec want = c.kept ? given : defaultFont;
        want.pTexture = other.pTexture;
        EXPECT_EQ(specText(other), specText(want)) << c.custom << " " << c.kept;
        int w = 0, h = 0;
        SDL_QueryTexture(other.pTexture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.kept ? 32 : 768);
        EXPECT_EQ(h, c.kept ? 4 : 8);
    }

    // PrepareFont copies the defaults and nothing else.
    SDLTXT_FontSpec prepared = {1, nullptr, 1, 2, 3, 4, 5, 6, 7, nullptr};
    SDLTXT_PrepareFont(&prepared);
    EXPECT_EQ(specText(prepared), specText(defaultFont));
}

TEST_F(Sdltxt, NullRendererOrDescriptorFailsAndChangesNothing) {
    Canvas second;
    second.open();
    other = solidFont('A');
    const SDLTXT_FontSpec before = other;
    // A tint and a cursor unlike the starting ones, so that a failed call that resets either is
    // seen by the print below.
    SDLTXT_SetColor(0, 255, 0);
    SDLTXT_SetCursorPos(16, 24);

    EXPECT_EQ(SDLTXT_CreateFont(nullptr, &other), 0);
    EXPECT_EQ(SDLTXT_CreateFont(second.renderer, nullptr), 0);
    EXPECT_EQ(specText(other), specText(before));

    // Still the built-in font, on the first renderer, at the same cursor.
    EXPECT_EQ(SDLTXT_PrintChar('A'), 1);
    EXPECT_EQ(canvas.text(16, 24, 1), "A");
    const SDL_Color c = canvas.at(16 + 2, 24);
    EXPECT_TRUE(c.r == 0 && c.g == 255 && c.b == 0);
    EXPECT_EQ(second.inkBox().w, 0);
    second.close();
}

TEST_F(Sdltxt, OnlyAGlyphWidthOfEightPassesTheSizeTest) {
    for (int32_t width : {9, 7, 16}) {
        other = SDLTXT_FontSpec{1, pDefaultFont, width, 8, width, 8, 96, 32, 100, nullptr};
        const int allocations = SDL_GetNumAllocations();
        EXPECT_EQ(SDLTXT_CreateFont(canvas.renderer, &other), 0) << width;
        EXPECT_EQ(other.pTexture, nullptr);
        EXPECT_EQ(SDL_GetNumAllocations(), allocations) << "surface kept, width " << width;
        // The failed font is nevertheless current: without a texture it
        // prints nothing.
        EXPECT_EQ(SDLTXT_PrintChar('A'), 0);
        EXPECT_EQ(SDLTXT_ShowSet(), 0);
    }
    EXPECT_EQ(canvas.inkBox().w, 0);
}

TEST_F(Sdltxt, ScaleSetsTheDrawnSizeTruncatedAndLeavesTheCursor) {
    // The size is 8 * percent / 100 rounded down: 99 gives 7.92 and so 7, 13 gives 1.04 and so 1,
    // 12 gives 0.96 and so 0. It is worked out from width and height, not from the last drawn
    // size: 99 after 125 gives 7, where 99 percent of 10 would give 9.
    const struct {
        int32_t percent;
        int32_t size;
    } cases[] = {{100, 8}, {125, 10}, {99, 7}, {150, 12}, {13, 1}, {12, 0}, {0, 0}};
    for (const auto& c : cases) {
        SDLTXT_SetCursorPos(40, 20);
        SDLTXT_SetScale(c.percent);
        EXPECT_EQ(font.scale, c.percent);
        EXPECT_EQ(font.outWidth, c.size) << c.percent;
        EXPECT_EQ(font.outHeight, c.size) << c.percent;
        EXPECT_EQ(font.width, 8);
        EXPECT_EQ(font.height, 8);
    }

    // Drawn size and cursor step, seen with a solid glyph.
    for (const auto& c : cases) {
        SDLTXT_DestroyFont(&other);
        other = solidFont('S');
        ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &other), 1);
        canvas.clear();
        SDLTXT_SetScale(c.percent);
        SDLTXT_SetCursorPos(40, 20);
        EXPECT_EQ(SDLTXT_PrintChar('S'), 1);
        EXPECT_EQ(SDLTXT_PrintChar('S'), 1);
        // At size 0 both prints still return 1, but there is no ink and the cursor does not
        // advance.
        const SDL_Rect want =
            c.size == 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{40, 20, 2 * c.size, c.size};
        EXPECT_TRUE(sameRect(canvas.inkBox(), want))
            << c.percent << ": " << rectText(canvas.inkBox()) << " want " << rectText(want);
        const SDL_Point p = cursorOf(canvas, probe);
        // The cursor steps by the drawn width: at 150 percent two glyphs of 12 move it from 40 to
        // 64.
        EXPECT_EQ(p.x, 40 + 2 * c.size) << c.percent;
        EXPECT_EQ(p.y, 20);
    }
}

TEST_F(Sdltxt, CursorTakesPixelsOrBitwiseNotCellsPerAxis) {
    // A value from 0 up is a pixel; a negative one is the bitwise NOT of a cell number, multiplied
    // by the drawn size. -3 is cell 2: 16 pixels at scale 100 and 20 at 125. Each axis is read on
    // its own, so (-3, 5) mixes cell 2 with pixel 5.
    const struct {
        int32_t scale, x, y, wantX, wantY;
    } cases[] = {
        {100, -1, -1, 0, 0}, {100, -3, 5, 16, 5},   {100, 7, -11, 7, 80},
        {100, 0, 0, 0, 0},   {125, -3, -2, 20, 10}, {150, -2, 3, 12, 3},
    };
    for (const auto& c : cases) {
        SDLTXT_DestroyFont(&other);
        other = solidFont('S');
        ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &other), 1);
        // The scale comes first because a cell is turned into pixels when the position is set;
        // changing the scale later leaves the cursor where it is.
        SDLTXT_SetScale(c.scale);
        SDLTXT_SetCursorPos(c.x, c.y);
        const SDL_Point p = cursorOf(canvas, probe);
        EXPECT_EQ(p.x, c.wantX) << c.scale << ": " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.wantY) << c.scale << ": " << c.x << "," << c.y;
    }
}

TEST_F(Sdltxt, CodesOutsideTheBuiltInFontDrawNothingAndKeepTheCursor) {
    SDLTXT_SetCursorPos(40, 16);
    for (int code = 0; code < 256; ++code) {
        if (code == 10 || (code >= 32 && code < 128)) {
            continue;
        }
        EXPECT_EQ(SDLTXT_PrintChar(static_cast<uint8_t>(code)), 1) << code;
    }
    EXPECT_EQ(canvas.inkBox().w, 0);
    const SDL_Point p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 16);
}

TEST_F(Sdltxt, UdgsAddedAfterTheBuiltInGlyphsDrawFromCode128) {
    // Glyph i of 16: rows i + 1, so each reads back as itself.
    uint8_t udgs[16 * 8];
    for (int i = 0; i < 16 * 8; ++i) {
        // Glyph 0 is filled with 1 and glyph 15 with 16; none is blank, so each can be told from
        // empty canvas.
        udgs[i] = static_cast<uint8_t>(i / 8 + 1);
    }
    SDLTXT_DestroyFont(&font);
    // Follows directly on the 96 built-in glyphs, 96 * 8 = 768, so the new ones become codes 128
    // to 143.
    std::memcpy(pDefaultFont + 768, udgs, sizeof udgs);
    font.numChars += 16;
    // Without this the next SDLTXT_CreateFont would load the defaults and set numChars back to 96.
    font.custom = 1;
    ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &font), 1);
    EXPECT_EQ(font.numChars, 112);

    EXPECT_EQ(SDLTXT_ShowSet(), 1);
    for (int g = 0; g < 112; ++g) {
        ASSERT_EQ(canvas.rows(g * 8, 0), glyphRows(pDefaultFont, g)) << "glyph " << g;
    }
    const SDL_Rect box = canvas.inkBox();
    // The last glyph starts at 888 and its rows are 0x10, one column at 891, so the right edge
    // comes to 892.
    EXPECT_TRUE(box.x + box.w <= 896 && box.x + box.w > 888 && box.y + box.h <= 8) << rectText(box);

    for (int code = 128; code < 256; ++code) {
        canvas.clear();
        SDLTXT_SetCursorPos(8, 32);
        EXPECT_EQ(SDLTXT_PrintChar(static_cast<uint8_t>(code)), 1);
        if (code < 144) {
            EXPECT_EQ(canvas.rows(8, 32), glyphRows(udgs, code - 128)) << code;
        } else {
            EXPECT_EQ(canvas.inkBox().w, 0) << code;
        }
    }
    // pDefaultFont is shared by the whole process, and the built-in font test expects zeros from
    // 768 on.
    std::memset(pDefaultFont + 768, 0, sizeof udgs);
}

TEST_F(Sdltxt, NewlineStartsTheNextLineAndDrawsOnlyInAFontThatHoldsIt) {
    SDLTXT_SetScale(125);
    SDLTXT_SetCursorPos(20, 30);
    EXPECT_EQ(SDLTXT_PrintChar(10), 1);
    EXPECT_EQ(canvas.inkBox().w, 0);
    SDL_Point p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 40);

    // Codes 10 and 11: the newline is glyph 0, drawn at the new line's start.
    uint8_t bitmap[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Scale 100 again, so the line step is 8 and the glyph lands at (0, 38), then moves the cursor
    // to x 8.
    other = SDLTXT_FontSpec{1, bitmap, 8, 8, 8, 8, 2, 10, 100, nullptr};
    ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &other), 1);
    canvas.clear();
    SDLTXT_SetCursorPos(20, 30);
    EXPECT_EQ(SDLTXT_PrintChar(10), 1);
    EXPECT_TRUE(sameRect(canvas.inkBox(), SDL_Rect{0, 38, 8, 8})) << rectText(canvas.inkBox());
    p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 38);
}

TEST_F(Sdltxt, AfterDestroyFontNothingPrintsAndTheCursorStays) {
    SDLTXT_SetCursorPos(16, 16);
    SDLTXT_DestroyFont(&font);
    EXPECT_EQ(font.pTexture, nullptr);
    SDLTXT_DestroyFont(&font); // no texture: left unchanged
    EXPECT_EQ(font.pTexture, nullptr);
    EXPECT_EQ(SDLTXT_PrintChar(10), 0);
    EXPECT_EQ(SDLTXT_PrintChar('A'), 0);
    EXPECT_EQ(SDLTXT_PrintStr("AB\n"), 0);
    EXPECT_EQ(SDLTXT_PrintInt(12), 0);
    EXPECT_EQ(SDLTXT_ShowSet(), 0);
    SDLTXT_SetColor(255, 0, 0);
    EXPECT_EQ(canvas.inkBox().w, 0);
    const SDL_Point p = cursorOf(canvas, probe);
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 16);
}

TEST_F(Sdltxt, PrintIntWritesSignedDecimalWithoutFill) {
    // INT32_MIN is here because its magnitude does not fit in an int32_t, so negating it would
    // overflow.
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {
        {-45, "-45"},
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {-10, "-10"},
        {2147483647, "2147483647"},
        {-2147483647, "-2147483647"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        canvas.clear();
        SDLTXT_SetCursorPos(0, 8);
        EXPECT_EQ(SDLTXT_PrintInt(c.n), 1) << c.n;
        const int len = static_cast<int>(std::strlen(c.text));
        // Reads one cell more than the number has, and that cell must be blank: -45 reads back as
        // '-45 '.
        EXPECT_EQ(canvas.text(0, 8, len + 1), std::string(c.text) + " ") << c.n;
        EXPECT_EQ(canvas.text(0, 0, 1), " ");
    }
}

TEST_F(Sdltxt, PrintStrStopsOnlyAtTheTerminatorAndPrintStrIntAppendsTheNumber) {
    EXPECT_EQ(SDLTXT_PrintStr(""), 1);
    EXPECT_EQ(canvas.inkBox().w, 0);
    SDLTXT_SetCursorPos(24, 0);
    // The two codes without a glyph take no cell, so the '!' follows 'Hi' directly. After the
    // newline and 'yo' the cursor is at (16, 8), where the next call goes on.
    EXPECT_EQ(SDLTXT_PrintStr("Hi\x01\xff!\nyo"), 1);
    EXPECT_EQ(canvas.text(24, 0, 4), "Hi! ");
    EXPECT_EQ(canvas.text(0, 8, 3), "yo ");
    EXPECT_EQ(SDLTXT_PrintStrInt(" x=", -7), 1);
    EXPECT_EQ(canvas.text(0, 8, 8), "yo x=-7 ");
}

// A texture draws only into the renderer that made it; a copy that SDL
// refuses still counts as printed and moves the cursor.
TEST_F(Sdltxt, OutputRendererIsWhereGlyphsGo) {
    Canvas second;
    second.open();
    SDLTXT_SetOutputRenderer(second.renderer);
    EXPECT_EQ(SDLTXT_PrintChar('_'), 1);
    EXPECT_EQ(second.inkBox().w, 0);
    EXPECT_EQ(canvas.inkBox().w, 0);
    SDLTXT_SetOutputRenderer(canvas.renderer);
    EXPECT_EQ(SDLTXT_PrintChar('_'), 1);
    // The refused copy moved the cursor from 0 to 8, so this '_' starts at x 8; its only ink is
    // row 7.
    EXPECT_TRUE(sameRect(canvas.inkBox(), SDL_Rect{8, 7, 8, 1})) << rectText(canvas.inkBox());
    second.close();
}

TEST_F(Sdltxt, RecreatingTheFontKeepsOneTextureAndNothingElse) {
    SDLTXT_DestroyFont(&font);
    ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &font), 1);
    const int afterOne = SDL_GetNumAllocations();
    for (int i = 0; i < 200; ++i) {
        SDLTXT_DestroyFont(&font);
        // The first round loads the defaults again. From i = 1 on the record keeps custom 1, so
        // the path that takes the descriptor as it stands is repeated too.
        if (i % 2 == 1) {
            font.custom = 1; // the record as it stands, as when glyphs are added
        }
        ASSERT_EQ(SDLTXT_CreateFont(canvas.renderer, &font), 1);
    }
    EXPECT_EQ(SDL_GetNumAllocations(), afterOne);
    SDLTXT_DestroyFont(&font);
    EXPECT_LT(SDL_GetNumAllocations(), afterOne);
}

TEST_F(Sdltxt, PrintingAllocatesNothing) {
    // Tints, sizes and places as the cell grid's refresh uses them.
    const auto print = [](int count) {
        for (int i = 0; i < count; ++i) {
            SDLTXT_SetColor(static_cast<uint8_t>(i), 128, static_cast<uint8_t>(255 - i));
            // Runs from 50 to 249 percent, drawn sizes 4 to 19, so many cells fall outside the
            // canvas and are clipped there.
            SDLTXT_SetScale(50 + i % 200);
            SDLTXT_SetCursorPos(~(i % 128), ~(i % 64));
            SDLTXT_PrintChar(static_cast<uint8_t>(i % 256));
        }
        SDLTXT_PrintStrInt("n=\n", -2147483647);
        SDLTXT_ShowSet();
    };
    // 400 rounds pass every scale (200) and every code (256) at least once, so the longer run
    // meets no scale or code for the first time.
    print(400); // SDL's own caches settle
    SDL_RenderFlush(canvas.renderer);
    const int before = SDL_GetNumAllocations();
    print(8192);
    SDL_RenderFlush(canvas.renderer);
    EXPECT_EQ(SDL_GetNumAllocations(), before);
}
