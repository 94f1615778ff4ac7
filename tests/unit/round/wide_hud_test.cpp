// The round's HUD on a 1920 x 1080 picture, read from the null device's draw log of a real
// round in the built asset tree: each element keeps its 640 x 480 distance from the side it is
// pinned to, and on a 4:3 picture everything stays where it was.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "round/game.h"
#include "round/round_start.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::NullDraw;

class WideHud : public test::AssetRoundTest {
protected:
    // Aims in a round of stage 1 on a picture of that size; the frame's draws.
    void AimOn(int width, int height) {
        plat::NullDeviceSetMapping(nd, plat::PictureMapping::ForWidePicture(width, height));
        const int chars[1] = {0}, com[1] = {0};
        ASSERT_TRUE(StartRoundForTest(1, chars, com, 1));
        for (int f = 0; f < 400 && game.ShotFlg != 2; f++) GameFrame();
        ASSERT_EQ(game.ShotFlg, 2);
        plat::NullDeviceClearLog(nd);
        GameFrame();
    }
    // The left x of the quad showing the sheet's texel (u, v) at its top-left, or NAN.
    float LeftOf(plat::Texture* tex, float u, float v) {
        for (const NullDraw& d : plat::NullDeviceDraws(nd)) {
            if (d.kind != NullDraw::ScreenQuad || d.texture != tex) continue;
            plat::ScreenVertex q[4];
            std::memcpy(q, d.vertices.data(), sizeof q);
            if (std::fabs(q[0].u * float(tex->width) - u) < 0.01f && std::fabs(q[0].v * float(tex->height) - v) < 0.01f)
                return std::min({q[0].x, q[1].x, q[2].x, q[3].x});
        }
        return NAN;
    }
};

TEST_F(WideHud, ElementsKeepTheirDistanceFromTheirSide) {
    struct Element {
        const char* name;
        bool gauge;  // on the gauge sheet, else the game text sheet
        float u, v;  // the source rectangle's top-left
        float x;     // where it is at 640 x 480
        int side;    // -1 pinned left, +1 right
    } elements[] = {
        {"stroke label", false, 3, 414, 1, -1},
        {"wind panel", false, 245, 312, 518, 1},
        {"wind label", false, 2, 458, 525, 1},
        {"gauge frame", true, 0, 0, 15, -1},
        {"power label", true, 1, 43, 20, -1},
        {"impact dial", true, 7, 80, 444, 1},
    };
    // 1920 x 1080 is 853.3 game pixels wide: 106.7 more at each side.
    for (const auto& [w, h, side] : {std::make_tuple(640, 480, 0.0f), std::make_tuple(1440, 1080, 0.0f),
                                     std::make_tuple(1920, 1080, 106.6667f), std::make_tuple(2560, 1080, 248.8889f)}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        AimOn(w, h);
        for (const Element& e : elements) {
            const float x = LeftOf(e.gauge ? game.lpGauge : game.lpGameText, e.u, e.v);
            EXPECT_NEAR(x, e.x + float(e.side) * side, 0.01f) << e.name;
        }
        GameEnd();
        test::ResetRound();
        gfx = GfxState{};
    }
}

}  // namespace
