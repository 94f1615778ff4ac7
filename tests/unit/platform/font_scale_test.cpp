// Run-time text on a picture larger than 640 x 480: laid out in game pixels as at 640 x 480,
// its glyphs rendered at the picture's scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/device.h"
#include "platform/video/font.h"
#include "platform/video/texture.h"

namespace {

using namespace plat;

struct Quad {
    float x0, y0, x1, y1;  // game pixels
    float texels;          // atlas texels across the quad
};

std::vector<Quad> DrawnQuads(NullDevice* nd, Font* font, const char* text, uint32_t format = DT_LEFT) {
    NullDeviceClearLog(nd);
    font->DrawText(text, Rect{100, 50, 600, 200}, format, 0xFFFFFFFF);
    std::vector<Quad> quads;
    for (const NullDraw& d : NullDeviceDraws(nd)) {
        if (d.kind != NullDraw::ScreenQuad) continue;
        const ScreenVertex* v = reinterpret_cast<const ScreenVertex*>(d.vertices.data());
        quads.push_back({v[0].x, v[0].y, v[2].x, v[2].y, (v[2].u - v[0].u) * float(d.texture->TexelWidth())});
    }
    return quads;
}

TEST(FontScale, GlyphsRenderedAtThePicturesScaleStayWhereTheyWere) {
    NullDevice* nd = CreateNullDevice();
    Device* d = reinterpret_cast<Device*>(nd);
    SetCurrentDevice(d);
    Font* font = CreateFont("", 30, 700);
    ASSERT_NE(font, nullptr);
    const char* text = "Copyright ポメレーン 1.05";
    const std::vector<Quad> small = DrawnQuads(nd, font, text);
    NullDeviceSetMapping(nd, PictureMapping::ForPicture(1440, 1080));
    const std::vector<Quad> large = DrawnQuads(nd, font, text);
    ASSERT_EQ(small.size(), large.size());
    ASSERT_GT(small.size(), 10u);
    for (size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        // The pen moves as at 640 x 480; the glyph's own picture may differ by its hinting.
        EXPECT_NEAR(large[i].x0, small[i].x0, 1.0f);
        EXPECT_NEAR(large[i].x1, small[i].x1, 1.5f);
        EXPECT_NEAR(large[i].y0, small[i].y0, 0.01f);
        EXPECT_NEAR(large[i].y1, small[i].y1, 1.5f);
        // About 2.25 texels to a game pixel, not 1.
        const float width = large[i].x1 - large[i].x0;
        EXPECT_NEAR(large[i].texels / width, 2.25f, 0.01f);
        EXPECT_NEAR(small[i].texels / (small[i].x1 - small[i].x0), 1.0f, 0.01f);
    }
    ReleaseFont(font);
    DestroyDevice(d);
}

// The glyph atlas starts small (two fonts' full-size atlases cost 16 MB with a software
// renderer's copies) and grows when a text needs more room, losing no glyph on the way.
TEST(FontAtlas, StartsSmallAndGrowsSoThatNoGlyphOfALongTextIsLost) {
    NullDevice* nd = CreateNullDevice();
    Device* d = reinterpret_cast<Device*>(nd);
    SetCurrentDevice(d);
    Font* font = CreateFont("", 30, 700);
    Font* counter = CreateFont("", 30, 700);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(counter, nullptr);
    const std::vector<Quad> few = DrawnQuads(nd, font, "Aa1");
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(NullDeviceDraws(nd).back().texture->TexelWidth(), 512);

    // Kana, ASCII and full-width letters: some 330 glyphs, more than a 512 atlas holds at 30.
    std::vector<std::string> letters;
    auto add = [&](uint32_t first, uint32_t last) {
        for (uint32_t cp = first; cp <= last; ++cp) {
            std::string u8;
            if (cp < 0x80) {
                u8 += char(cp);
            } else {
                u8 += char(0xE0 | (cp >> 12));
                u8 += char(0x80 | ((cp >> 6) & 0x3F));
                u8 += char(0x80 | (cp & 0x3F));
            }
            letters.push_back(u8);
        }
    };
    add(0x21, 0x7E);
    add(0x3041, 0x3093);
    add(0x30A1, 0x30F6);
    add(0xFF10, 0xFF5A);
    size_t expected = 0;
    std::string text;
    for (const std::string& l : letters) {
        expected += DrawnQuads(nd, counter, l.c_str(), DT_NOCLIP).size();
        text += l;
    }
    ASSERT_GT(expected, 300u);
    const std::vector<Quad> all = DrawnQuads(nd, font, text.c_str(), DT_NOCLIP);
    EXPECT_EQ(all.size(), expected);
    EXPECT_GT(NullDeviceDraws(nd).back().texture->TexelWidth(), 512);
    ReleaseFont(counter);
    ReleaseFont(font);
    DestroyDevice(d);
}

}  // namespace
