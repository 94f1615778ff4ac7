// What the game screen draws, read from the null device's draw log: the can shadows, the wind
// arrow against the HUD's wind reading, and the missed-swing flash that holds back the shot's
// trail and sparks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/shot_sparks.h"
#include "effects/trail.h"
#include "round/game.h"
#include "round/screen.h"
#include "unit/play/mesh_fixture.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::NullDraw;
using plat::Vec3;

// Adds the shadow, game text and gauge textures the screen draws with. TearDown releases them and
// nulls every pointer.
class ScreenDraw : public test::RoundTest {
protected:
    void SetUp() override {
        test::RoundTest::SetUp();
        game.lpCanShadow = plat::CreateTexture(64, 64);
        game.lpGameText = plat::CreateTexture(1024, 1024);
        game.lpGauge = plat::CreateTexture(256, 256);
    }
    void TearDown() override {
        game.Stage.lpMesh = nullptr;
        game.Arrow = XFILE{};
        // The mesh pointers are cleared because each test's HandMesh owned them and is already
        // gone.
        for (plat::Texture* t : {game.lpCanShadow, game.lpGameText, game.lpGauge}) plat::ReleaseTexture(t);
        game.lpCanShadow = game.lpGameText = game.lpGauge = nullptr;
        test::RoundTest::TearDown();
    }
    const std::vector<NullDraw>& Draws() { return plat::NullDeviceDraws(nd); }
    // Keeps only primitive draws that use the can-shadow texture.
    std::vector<NullDraw> ShadowDraws() {
        std::vector<NullDraw> out;
        for (const NullDraw& d : Draws())
            if (d.kind == NullDraw::Primitive && d.texture == game.lpCanShadow) out.push_back(d);
        return out;
    }
    // The left edge of a sprite's source rectangle in texels, for the sprite drawn at (x, y).
    int SourceLeftAt(plat::Texture* tex, float x, float y) {
        // The minimum of x, y and u over the four vertices is taken, so the order in which they
        // were written does not matter. A sprite matches if its top-left lies within half a pixel
        // of (x, y).
        for (const NullDraw& d : Draws()) {
            if (d.kind != NullDraw::ScreenQuad || d.texture != tex) continue;
            plat::ScreenVertex v[4];
            std::memcpy(v, d.vertices.data(), sizeof v);
            float left = v[0].x, top = v[0].y, u = v[0].u;
            for (const plat::ScreenVertex& e : v) {
                left = std::min(left, e.x);
                top = std::min(top, e.y);
                u = std::min(u, e.u);
            }
            // u is turned back into texels by the texture's width. The result is -1 if no sprite
            // of that texture sits there.
            if (std::fabs(left - x) < 0.5f && std::fabs(top - y) < 0.5f) return int(std::lround(u * tex->width));
        }
        return -1;
    }
};

// A floor for the shadow to land on, and a stroke so the can counts as in play.
TEST_F(ScreenDraw, ShadowGrowsWithTheLeanAndNeedsGroundBelow) {
    test::HandMesh floor;
    floor.Floor(2, 100);
    game.Stage.lpMesh = floor.mesh.get();
    game.CharBox[0].Dasu[0] = 1;  // the can is in play
    // The expected scales follow 1 + 0.875 × sin(lean): 0° gives 1, 30° gives 1.4375, 90° gives
    // 1.875.
    const struct {
        const char* name;
        Vec3 pos;
        float lean;
        int shadows;
        float scale;
    } cases[] = {
        {"upright", Vec3(0, 7, 0), 0, 1, 1.0f},
        {"lying", Vec3(0, 7, 0), 90, 1, 1.875f},
        {"half over", Vec3(10, 30, -20), 30, 1, 1.4375f},
        {"beyond the floor's edge", Vec3(150, 7, 0), 90, 0, 0},
        {"below the floor", Vec3(0, 1, 0), 0, 0, 0},
    };
    // Each case clears the log, so only that position's draws are counted.
    for (const auto& c : cases) {
        game.Can[0].Pos = c.pos;
        game.Can[0].Lean = c.lean;
        plat::NullDeviceClearLog(nd);
        DrawCansAndCharacter();
        const std::vector<NullDraw> shadows = ShadowDraws();
        ASSERT_EQ(int(shadows.size()), c.shadows) << c.name;
        if (c.shadows == 0) continue;
        // Rows 0 and 2 of the shadow's world matrix carry the scale, and row 3 carries its
        // position.
        const plat::Matrix& w = shadows[0].world;
        EXPECT_NEAR(w.m[0][0], c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(w.m[2][2], c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(w.m[3][1], 2.01f, 1e-4f) << c.name << ": just above the ground";
        EXPECT_NEAR(w.m[3][0], c.pos.x, 1e-4f) << c.name;
        EXPECT_NEAR(w.m[3][2], c.pos.z, 1e-4f) << c.name;
        EXPECT_EQ(shadows[0].type, plat::PT_TRIANGLEFAN);
    }
}

// The HUD's wind digits are read from the game text at 19 texels each, starting at texel 55. A
// wind of 23 gives a tens digit at 55 + 38 = 93 and a units digit at 55 + 57 = 112.
TEST_F(ScreenDraw, NoWindHidesTheArrowButTheHudReadsZeroPointZero) {
    test::HandMesh arrow;
    arrow.Floor(0, 10);
    game.Arrow.lpMesh = arrow.mesh.get();
    game.Arrow.MatNum = 1;
    game.Arrow.lpMat.assign(1, plat::Material{});
    game.Arrow.lpTex.assign(1, nullptr);
    game.ShotFlg = 2;
    // The arrow is expected only for a wind above zero, and always in the arrow view at X 530.
    const struct {
        int windMeter, arrows, tens, units;
    } cases[] = {{0, 0, 0, 0}, {7, 1, 0, 7}, {23, 1, 2, 3}};
    for (const auto& c : cases) {
        game.WindMeter = c.windMeter;
        plat::NullDeviceClearLog(nd);
        DrawWindArrow();
        DrawGameSprites();
        // Arrow draws are counted as subsets of the hand-made arrow mesh.
        int arrows = 0;
        for (const NullDraw& d : Draws())
            if (d.kind == NullDraw::MeshSubset && d.mesh == arrow.mesh.get()) {
                arrows++;
                EXPECT_EQ(d.viewport.X, 530u);
            }
        EXPECT_EQ(arrows, c.arrows) << "wind " << c.windMeter;
        EXPECT_EQ(SourceLeftAt(game.lpGameText, 575, 80), 55 + 19 * c.tens) << "wind " << c.windMeter;
        EXPECT_EQ(SourceLeftAt(game.lpGameText, 595, 80), 55 + 19 * c.units) << "wind " << c.windMeter;
    }
}

// Neither a trail sprite nor a spark while the screen flashes; both once the shot flies.
TEST_F(ScreenDraw, MissedSwingFlashHoldsBackTheTrailAndTheSparks) {
    // The flash lasts 31 frames. In none of them may the trail or the sparks start.
    test::HandMesh floor;
    floor.Floor(0);
    game.Stage.lpMesh = floor.mesh.get();
    tail = TailState{};
    shotEfe = ShotEfeState{};
    game.ShotFlg = 6;
    game.GoFlg = 1;
    game.CharParaInit = 1;
    game.Iniflg = 1;
    game.DrawMissionFlg = 1;
    game.CharBox[0].Dasu[0] = 1;
    game.MissShotFlg = 1;
    turn.PowerGauge = 30;
    turn.ControlGauge = 89;
    turn.ImpactRot = 45;
    // Counts the trail entries that are still visible.
    auto liveTrail = [] {
        int n = 0;
        for (const _TAILEFFECT& t : tail.TailEffect) n += t.Alpha > 0;
        return n;
    };
    int frames = 0;
    // The loop stops once MissShotFlg leaves 1, or at 100 frames.
    for (; game.MissShotFlg == 1 && frames < 100; frames++) {
        GameFrame();
        EXPECT_EQ(liveTrail(), 0) << "frame " << frames + 1;
        EXPECT_EQ(shotEfe.EfeInitFlg, 0) << "frame " << frames + 1;
    }
    EXPECT_EQ(frames, 31);
    // Four more frames let the shot fly.
    for (int f = 0; f < 4; f++) GameFrame();
    EXPECT_GT(liveTrail(), 0) << "the shot flies and trails";
    EXPECT_EQ(shotEfe.EfeInitFlg, 1) << "and its sparks run";
    tail = TailState{};
    shotEfe = ShotEfeState{};
}

// The impact cut-in: three layers of the character's picture about the screen's centre, at 1, 2
// and 3 times a scale that grows with its step, added (source alpha over destination alpha)
// in one draw on a 4:3 picture; a wide picture places each layer as a sprite of its own.
TEST_F(ScreenDraw, TheCutInsThreeLayersGoAsOneDraw) {
    // The picture is 1024 × 512 and becomes player 0's cut-in effect.
    plat::Texture* picture = plat::CreateTexture(1024, 512);
    game.CharBox[0].lpEffect = picture;
    game.ShotFlg = 6;
    turn.Level = 2;
    for (bool wide : {false, true}) {
        // The wide mapping, once set, stays for the rest of the test.
        if (wide) plat::NullDeviceSetMapping(nd, plat::PictureMapping::ForWidePicture(1920, 1080));
        // Reset on each pass because a single draw moves it from 81 to 91.
        turn.ImpactColor = 81;
        plat::NullDeviceClearLog(nd);
        DrawGameSprites();
        EXPECT_EQ(turn.ImpactColor, 91);
        std::vector<plat::ScreenVertex> quads;
        int layerDraws = 0;
        for (const NullDraw& d : Draws()) {
            if (d.texture != picture) continue;
            EXPECT_EQ(d.srcBlend, plat::BLEND_SRCALPHA);
            EXPECT_EQ(d.destBlend, plat::BLEND_DESTALPHA);
            layerDraws += d.kind == NullDraw::ScreenLayers;
            const auto* v = reinterpret_cast<const plat::ScreenVertex*>(d.vertices.data());
            quads.insert(quads.end(), v, v + d.vertices.size() / sizeof(plat::ScreenVertex));
        }
        EXPECT_EQ(layerDraws, wide ? 0 : 1) << (wide ? "wide" : "4:3");
        if (wide) {  // each layer a sprite, placed by the wide picture's anchors
            EXPECT_GE(quads.size(), 12u);
            continue;
        }
        ASSERT_EQ(quads.size(), 12u);
        for (int k = 0; k < 3; ++k) {
            // For layer 0, s = (1 + 81/80) × 1/2 = 1.00625. Its quad then starts at x = 320 − 322
            // = −2 and spans 1030.4 pixels.
            const float s = (1 + 81 / 80.0f) * float(k + 1) / 2;
            const plat::ScreenVertex* q = &quads[4 * size_t(k)];
            EXPECT_FLOAT_EQ(q[0].x, 320 - 320 * s) << k;
            EXPECT_FLOAT_EQ(q[0].y, 240 - 240 * s) << k;
            EXPECT_FLOAT_EQ(q[2].x - q[0].x, 1024 * s) << k;
            EXPECT_FLOAT_EQ(q[2].y - q[0].y, 512 * s) << k;
            EXPECT_FLOAT_EQ(q[2].u, 1.0f);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i].color, 0xAEFF0000u) << k;  // alpha 255 - 81, red
        }
    }
    // The player's effect pointer is cleared before the picture is released.
    game.CharBox[0].lpEffect = nullptr;
    plat::ReleaseTexture(picture);
}

}  // namespace
