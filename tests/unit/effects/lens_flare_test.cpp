/*
 * These tests drive CLensFlare on the null device and look only at its screen-quad draws. The
 * fixture gives it an opaque white 512 x 512 sheet and a sprite. DrawAtScreen places the sun by
 * screen pixel through identity view and projection matrices. The tests check how far the flare
 * can sit from the screen's edge, where its eight elements land relative to the centre, their
 * alpha and blend modes, that nothing is drawn for a point behind the camera, and that End clears
 * the sheet pointer.
 */
#include "effects/lens_flare.h"

#include "effect_fixture.h"
#include "platform/video/sprite.h"

namespace {

using plat::Matrix;
using plat::Vec3;

class LensFlareTest : public EffectTest {
protected:
    CLensFlare lens_;
    plat::Texture sheet_;
    Matrix identity_;
    plat::Viewport screen_{0, 0, 640, 480, 0, 1};

    void SetUp() override {
        EffectTest::SetUp();
        // EffectTest opens the screen with no parts, so the sprite is made here and released in
        // TearDown.
        app.lpSprite = plat::CreateSprite();
        sheet_.width = sheet_.height = 512;
        sheet_.argb.assign(512 * 512, 0xFFFFFFFF);
        lens_.lpTexture = &sheet_;
        plat::MatrixIdentity(&identity_);
    }
    void TearDown() override {
        lens_.lpTexture = nullptr;  // not ours to free
        plat::ReleaseSprite(app.lpSprite);
        EffectTest::TearDown();
    }

    // With identity view and projection the sun's x and y are its normalised screen place.
    std::vector<plat::NullDraw> DrawAtScreen(float px, float py) {
        ClearDraws();
        // x maps 0..640 to -1..1, and y flips so that 0..480 maps to 1..-1. For example, pixel
        // (320, 240) becomes (0, 0).
        const Vec3 sun(px / 320 - 1, 1 - py / 240, 0.5f);
        lens_.SetPos(&sun);
        lens_.Draw(&identity_, &identity_, &screen_);
        std::vector<plat::NullDraw> quads;
        // Only screen quads are kept; other kinds of draw in the log are ignored.
        for (const plat::NullDraw& d : Draws())
            if (d.kind == plat::NullDraw::ScreenQuad) quads.push_back(d);
        return quads;
    }
};

TEST_F(LensFlareTest, TheSunOnTheScreenBorderStillFlaresAndHalfAPixelOutDoesNot) {
    struct Case { float x, y; bool drawn; };
    for (Case c : {Case{0, 240, true}, Case{640, 240, true}, Case{320, 0, true}, Case{320, 480, true},
                   Case{-0.5f, 240, false}, Case{640.5f, 240, false}, Case{320, -0.5f, false},
                   Case{320, 480.5f, false}}) {
        // Sun pixels exactly on the border (0 or 640, 0 or 480) draw all eight elements, but half
        // a pixel outside draws none. The visibility test therefore includes its edges.
        EXPECT_EQ(DrawAtScreen(c.x, c.y).size(), c.drawn ? 8u : 0u) << c.x << ", " << c.y;
    }
}

TEST_F(LensFlareTest, AtTheCentreAllEightSitOnOnePointAtFullOpacity) {
    const auto quads = DrawAtScreen(320, 240);
    ASSERT_EQ(quads.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const plat::Rect& r = lens_.rcFlare[k];
        const auto v = Vertices<plat::ScreenVertex>(quads[k]);
        ASSERT_EQ(v.size(), 4u);
        // v[0] is the top-left corner, half the element's rect size back from the centre, and v[2]
        // is the opposite corner.
        EXPECT_FLOAT_EQ(v[0].x, 320 - float(r.right - r.left) / 2) << "element " << k;
        EXPECT_FLOAT_EQ(v[0].y, 240 - float(r.bottom - r.top) / 2) << "element " << k;
        EXPECT_FLOAT_EQ(v[2].x, 320 + float(r.right - r.left) / 2) << "element " << k;
        EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
        EXPECT_EQ(quads[k].texture, &sheet_);
        // Each quad carries its own blend pair, SRCALPHA over DESTALPHA. Afterwards the device
        // must report INVSRCALPHA again.
        EXPECT_EQ(quads[k].srcBlend, plat::BLEND_SRCALPHA);
        EXPECT_EQ(quads[k].destBlend, plat::BLEND_DESTALPHA);
    }
    EXPECT_EQ(device->GetRenderState(plat::RS_DESTBLEND), plat::BLEND_INVSRCALPHA);
}

TEST_F(LensFlareTest, ElementsStringAlongTheLineThroughTheCentreAndDimWithDistance) {
    struct Case { float x; unsigned alpha; };
    // The alpha values are worked examples. The sun 30 px from the centre gives 225, while 55 px
    // and 220 px both give 200.
    for (Case c : {Case{290, 225}, Case{265, 200}, Case{100, 200}}) {
        const auto quads = DrawAtScreen(c.x, 240);
        ASSERT_EQ(quads.size(), 8u);
        for (int k = 0; k < 8; ++k) {
            const plat::Rect& r = lens_.rcFlare[k];
            const auto v = Vertices<plat::ScreenVertex>(quads[k]);
            // Element k's centre lies at sun + (centre - sun) * factor: a factor of 0 puts it on
            // the sun and 1 on the screen centre.
            const float centre = c.x + (320 - c.x) * kLensFlareFactor[k];
            EXPECT_NEAR(v[0].x + float(r.right - r.left) / 2, centre, 1e-3) << "element " << k;
            EXPECT_EQ(Alpha(v[0].color), c.alpha) << "sun at x " << c.x;
        }
    }
}

TEST_F(LensFlareTest, ASunBehindTheCameraDrawsNoFlare) {
    Matrix view, proj;
    const Vec3 eye(0, 0, 0), at(0, 0, 1), up(0, 1, 0);
    plat::MatrixLookAtLH(&view, &eye, &at, &up);
    plat::MatrixPerspectiveFovLH(&proj, 60 * plat::kDegToRad, 4.f / 3, 1, 20000);

    // The assert proves that a screen-bounds check alone would let the behind point through. An
    // empty log therefore shows the flare rejects it by its side of the camera.
    const Vec3 ahead(10, 20, 4000), behind(-10, -20, -4000);  // the second projects on screen too
    Vec3 p;
    plat::Vec3Project(&p, &behind, &screen_, &proj, &view, &identity_);
    ASSERT_TRUE(p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 480);

    lens_.SetPos(&ahead);
    lens_.Draw(&proj, &view, &screen_);
    EXPECT_EQ(Draws().size(), 8u);
    ClearDraws();
    lens_.SetPos(&behind);
    lens_.Draw(&proj, &view, &screen_);
    EXPECT_TRUE(Draws().empty());
}

// End frees the sheet and nulls the pointer. A second End on a null pointer leaves it null.
TEST_F(LensFlareTest, EndReleasesTheSheetAndIsSafeTwice) {
    CLensFlare other;
    other.lpTexture = plat::CreateTexture(4, 4);
    other.End();
    EXPECT_EQ(other.lpTexture, nullptr);
    other.End();
    EXPECT_EQ(other.lpTexture, nullptr);
}

}  // namespace
