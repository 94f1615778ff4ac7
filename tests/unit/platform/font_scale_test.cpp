// Run-time text on a picture larger than 640 x 480: laid out in game pixels as at 640 x 480,
// its glyphs rendered at the picture's scale.
#include <gtest/gtest.h>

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

std::vector<Quad> DrawnQuads(NullDevice* nd, Font* font, const char* text) {
    NullDeviceClearLog(nd);
    font->DrawText(text, Rect{100, 50, 600, 200}, DT_LEFT, 0xFFFFFFFF);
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

}  // namespace
