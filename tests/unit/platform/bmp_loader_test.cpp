/*
 * Builds BMP files in memory with MakeBmp, writes them to the test's own temp folder and checks
 * what LoadTextureFromBmp and LoadMeshTextureFromBmp make of them. The checks cover texture size,
 * row order, ARGB pixels, colour-key transparency, the mipmap flag, and a null result for damaged
 * or missing files. Pattern ties every channel to x, y or both, so a row or column read from the
 * wrong place or in the wrong order shows up as a wrong value at a named position.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/texture.h"
#include "unit/own_temp_folder.h"

namespace {

using namespace plat;

using PixelFn = std::function<uint32_t(int x, int y)>;  // RGB of pixel (x, y), y = 0 at the top

// Appends the low 16 bits of v in little-endian order, the byte order of every BMP header field.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    // Writing the low half first keeps the 32-bit value little-endian.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BMP file of bpp 8 (palette of the distinct colours), 24 or 32; rows bottom-up unless topDown.
std::vector<uint8_t> MakeBmp(int w, int h, int bpp, bool topDown, const PixelFn& pixel) {
    // For 8 bpp, this holds the distinct colours in first-seen order, scanning each row from the
    // top; a colour's place in this list is the index byte later written for it.
    std::vector<uint32_t> palette;
    if (bpp == 8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = pixel(x, y);
                bool found = false;
                for (uint32_t p : palette) found = found || p == c;
                if (!found) palette.push_back(c);
            }
    }
    // Rows are padded to a multiple of 4 bytes. For w = 3 at 24 bpp, 9 bytes round up to 12; for w
    // = 7 at 8 bpp, 7 bytes round up to 8.
    const int rowBytes = (w * bpp / 8 + 3) & ~3;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry; with no palette at 24 or 32 bpp, that is byte 54.
    const uint32_t offset = 14 + 40 + uint32_t(palette.size()) * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // The file size counts the headers, the palette and every padded row.
    Put32(b, offset + uint32_t(rowBytes * h));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, uint32_t(w));
    // A negative height marks a top-down file; the cast to uint32_t keeps its two's-complement
    // bits.
    Put32(b, uint32_t(topDown ? -h : h));
    Put16(b, 1);
    Put16(b, uint32_t(bpp));
    Put32(b, 0);  // uncompressed
    Put32(b, uint32_t(rowBytes * h));
    // Horizontal and vertical resolution, in pixels per metre.
    Put32(b, 2835);
    Put32(b, 2835);
    // The number of colours used equals the palette size, which is 0 at 24 and 32 bpp.
    Put32(b, uint32_t(palette.size()));
    Put32(b, 0);
    // Writing 0x00RRGGBB little-endian gives each entry's file order: blue, green, red, then a
    // zero byte.
    for (uint32_t p : palette) Put32(b, p & 0xFFFFFF);
    // Each pass writes one file row of pixels, then pads it with zeros up to rowBytes.
    for (int row = 0; row < h; ++row) {
        // Bottom-up files store the bottom picture row first, so file row 0 holds y = h - 1.
        const int y = topDown ? row : h - 1 - row;
        const size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pixel(x, y);
            if (bpp == 8) {
                // The search always ends, because the first pass put every pixel's colour in the
                // palette.
                uint8_t index = 0;
                while (palette[index] != c) ++index;
                b.push_back(index);
            } else {
                // Pixels are stored blue, green, red, taking the low byte of 0xRRGGBB first.
                b.push_back(uint8_t(c));
                b.push_back(uint8_t(c >> 8));
                b.push_back(uint8_t(c >> 16));
                if (bpp == 32) b.push_back(0);  // alpha left 0, as most writers do
            }
        }
        while (b.size() - start < size_t(rowBytes)) b.push_back(0);
    }
    return b;
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Returns the full path so the loader can open the file by name.
    const std::string path = OwnTempFolder() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// Red follows x, green follows y and blue follows both.
uint32_t Pattern(int x, int y) { return uint32_t(x * 40) << 16 | uint32_t(y * 30) << 8 | uint32_t(x + y + 1); }

// Sizes left as 0 come out rounded up to powers of two: 3 x 2 gives 4 x 2, 5 x 3 gives 8 x 4 and 7
// x 5 gives 8 x 8.
TEST(LoadTextureFromBmp, DecodesEveryLayoutTopRowFirst) {
    const struct {
        const char* name;
        int w, h, bpp;
        bool topDown;
        int texW, texH;  // the size asked for; 0 = from the file
        int expectW, expectH;
    } cases[] = {
        {"odd24.bmp", 3, 2, 24, false, 0, 0, 4, 2},
        {"odd24_topdown.bmp", 5, 3, 24, true, 0, 0, 8, 4},
        {"palette8.bmp", 7, 5, 8, false, 0, 0, 8, 8},
        {"rgb32.bmp", 2, 2, 32, false, 0, 0, 2, 2},
        {"one.bmp", 1, 1, 24, false, 1, 1, 1, 1},
        {"cropped.bmp", 6, 6, 24, false, 4, 2, 4, 2},  // a smaller texture keeps what fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile(c.name, MakeBmp(c.w, c.h, c.bpp, c.topDown, Pattern));
        // With colour key 0, no pixel is turned transparent.
        Texture* t = LoadTextureFromBmp(path, c.texW, c.texH, 0);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->width, c.expectW);
        ASSERT_EQ(t->height, c.expectH);
        ASSERT_EQ(t->argb.size(), size_t(t->width * t->height));
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) {
                // Inside the bitmap the loader yields alpha 0xFF over the file's RGB, top row
                // first whatever the file's row order; outside the bitmap it yields 0.
                const uint32_t want = (x < c.w && y < c.h) ? (0xFF000000u | Pattern(x, y)) : 0u;
                ASSERT_EQ(t->argb[size_t(y * t->width + x)], want) << "at " << x << ", " << y;
            }
        // Textures from this loader carry no mipmaps.
        EXPECT_FALSE(t->mipmaps);
        ReleaseTexture(t);
    }
}

// Only a pixel whose colour, with alpha 0xFF, equals the key becomes 0, and key 0 keys nothing.
TEST(LoadTextureFromBmp, ColourKeyMakesExactMatchesTransparent) {
    auto pic = [](int x, int y) -> uint32_t {
        if (x == 1 && y == 0) return 0xFF00FF;  // magenta
        if (x == 2 && y == 0) return 0xFE00FF;  // nearly magenta: kept
        if (x == 0 && y == 1) return 0xFFFFFF;  // white
        return 0x102030;
    };
    const std::string path = WriteFile("keyed.bmp", MakeBmp(3, 2, 24, false, pic));
    const struct {
        uint32_t key;
        uint32_t magenta, nearly, white;
    } cases[] = {
        {0, 0xFFFF00FF, 0xFFFE00FF, 0xFFFFFFFF},
        {0xFFFF00FF, 0, 0xFFFE00FF, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFFFF00FF, 0xFFFE00FF, 0},
    };
    for (const auto& c : cases) {
        Texture* t = LoadTextureFromBmp(path, 0, 0, c.key);
        ASSERT_NE(t, nullptr);
        // The 3 x 2 bitmap gets a 4 x 2 texture indexed y * 4 + x, so [1] and [2] are (1, 0) and
        // (2, 0), and [4] is (0, 1).
        EXPECT_EQ(t->argb[1], c.magenta) << std::hex << c.key;
        EXPECT_EQ(t->argb[2], c.nearly);
        EXPECT_EQ(t->argb[4], c.white);
        EXPECT_EQ(t->argb[0], 0xFF102030u);
        ReleaseTexture(t);
    }
}

// A 300 x 200 bitmap in a 512 x 256 texture is copied unscaled to the top-left corner. Index 300
// lies just right of row 0 and 200 * 512 starts the first row below, so both stay 0.
TEST(LoadTextureFromBmp, SmallBitmapSitsOneToOneInTheCorner) {
    const std::string path = WriteFile("board.bmp", MakeBmp(300, 200, 24, false, Pattern));
    Texture* t = LoadTextureFromBmp(path, 512, 256, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 512);
    ASSERT_EQ(t->height, 256);
    EXPECT_EQ(t->argb[0], 0xFF000000u | Pattern(0, 0));
    EXPECT_EQ(t->argb[size_t(199 * 512 + 299)], 0xFF000000u | Pattern(299, 199));
    EXPECT_EQ(t->argb[size_t(123 * 512 + 45)], 0xFF000000u | Pattern(45, 123));
    EXPECT_EQ(t->argb[300], 0u);
    EXPECT_EQ(t->argb[size_t(200 * 512)], 0u);
    EXPECT_EQ(t->argb[size_t(255 * 512 + 511)], 0u);
    ReleaseTexture(t);
}

TEST(LoadTextureFromBmp, DamagedFilesGiveNull) {
    const std::vector<uint8_t> good = MakeBmp(9, 9, 24, false, Pattern);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // 30 bytes end partway through the 40-byte info header.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 30);
    // 'PK' stands where the 'BM' signature belongs.
    std::vector<uint8_t> notBmp = {'P', 'K', 3, 4, 0, 0, 0, 0};
    std::vector<uint8_t> hugeSize = good;
    // Bytes 18 to 21 are the little-endian width field, and FF FF FF 00 makes it 0x00FFFFFF.
    hugeSize[18] = hugeSize[19] = hugeSize[20] = 0xFF;  // width 16 million
    hugeSize[21] = 0x00;
    const struct {
        const char* name;
        const std::vector<uint8_t>* bytes;
    } cases[] = {{"truncated.bmp", &truncated}, {"header_only.bmp", &headerOnly},
                 {"not_a.bmp", &notBmp}, {"huge.bmp", &hugeSize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadTextureFromBmp(WriteFile(c.name, *c.bytes), 0, 0, 0), nullptr);
    }
    EXPECT_EQ(LoadTextureFromBmp(OwnTempFolder() + "no_such_file.bmp", 0, 0, 0), nullptr);
    EXPECT_EQ(LoadMeshTextureFromBmp(WriteFile("truncated_mesh.bmp", truncated)), nullptr);
}

// The mesh loader keeps 6 x 3 as it is, without rounding to powers of two, and sets mipmaps.
TEST(LoadMeshTextureFromBmp, KeepsTheBitmapSizeWithMipmaps) {
    const std::string path = WriteFile("meshtex.bmp", MakeBmp(6, 3, 24, false, Pattern));
    Texture* t = LoadMeshTextureFromBmp(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 6);
    EXPECT_EQ(t->height, 3);
    EXPECT_TRUE(t->mipmaps);
    // Pixel (5, 2) sits at 2 * 6 + 5, since the row stride is the bitmap width.
    EXPECT_EQ(t->argb[size_t(2 * 6 + 5)], 0xFF000000u | Pattern(5, 2));
    ReleaseTexture(t);
}

// Zero width gives null, and ReleaseTexture takes null without failing.
TEST(CreateTexture, TransparentBlackOfTheSizeAsked) {
    Texture* t = CreateTexture(3, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->argb, std::vector<uint32_t>(15, 0u));
    ReleaseTexture(t);
    EXPECT_EQ(CreateTexture(0, 4), nullptr);
    ReleaseTexture(nullptr);
}

}  // namespace
