// The glow sheets are black outside the octagons the effects give the device as their lit
// area, in every set of them (original and redrawn): what the device leaves out of their
// squares adds nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "effects/effect_quad.h"
#include "platform/video/sheet_sets.h"
#include "platform/video/texture.h"

namespace {

TEST(GlowLitArea, EverySetOfTheGlowSheetsIsBlackOutsideItsOctagon) {
    char* old = getcwd(nullptr, 0);
    const std::string back = old ? old : ".";
    std::free(old);
    ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
    struct Case {
        const char* sheet;
        int cellsAcross;  // the quads show one cell each
        plat::QuadLitArea lit;
    };
    for (const Case& c : {Case{"bitmap/tama.bmp", 1, effects::kChargeGlowLit}, Case{"bitmap/flare12.bmp", 1, effects::kFlareLit},
                          Case{"bitmap/Smoke.bmp", 8, effects::kSmokePuffLit}}) {
        for (int scale : plat::kSheetScales) {
            plat::Texture* t = plat::LoadMeshTextureFromBmp(c.sheet, scale);
            ASSERT_NE(t, nullptr) << c.sheet << " at " << scale;
            const int w = t->TexelWidth(), h = t->TexelHeight();
            ASSERT_EQ(w, 128 * (c.cellsAcross == 8 ? 2 : 1) * scale) << c.sheet;
            const float half = float(w / c.cellsAcross) / 2;
            const float reach = 1 / half;  // linear filtering takes the texels one away
            int lit = 0, outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = t->argb[size_t(y) * size_t(w) + size_t(x)];
                    if ((p >> 24) == 0 || (p & 0xFFFFFF) == 0) continue;
                    ++lit;
                    const float dx = std::fabs((float(x) + 0.5f) / half - 1 - 2 * float(int(float(x) / (2 * half))));
                    const float dy = std::fabs((float(y) + 0.5f) / half - 1 - 2 * float(int(float(y) / (2 * half))));
                    outside += dx + reach > c.lit.side || dy + reach > c.lit.side || dx + dy + 2 * reach > c.lit.corner;
                }
            EXPECT_GT(lit, 1000) << c.sheet << " at " << scale;
            EXPECT_EQ(outside, 0) << c.sheet << " at " << scale << ": lit texels beyond the octagon";
            plat::ReleaseTexture(t);
        }
    }
    ASSERT_EQ(chdir(back.c_str()), 0);
}

}  // namespace
