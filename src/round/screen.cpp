/*
 * Draws a round frame: SetUpCamera builds the view and projection from the camera mode in game,
 * the 3-D functions then draw the sky, stage, cans, character, shadows, hand and wind arrow, and
 * DrawGameSprites draws the HUD and overlays inside one sprite batch. All of them read the shared
 * game, turn and ready state, and several also advance it while drawing (the sky drift, the glow
 * pulse, the cut-in fade, the give-up penalties, the missed-swing counter), so each is meant to
 * run once a frame. DrawWindArrow leaves its own view and projection on the device, so 3-D drawing
 * that needs the round camera goes before it or after a new SetUpCamera.
 */
#include "round/screen.h"

#include <cmath>

#include "app/app_state.h"
#include "effects/goal_point.h"
#include "effects/lens_flare.h"
#include "gfx/gfx.h"
#include "platform/geometry/mesh.h"
#include "platform/video/sprite.h"
#include "play/angles.h"
#include "play/camera.h"
#include "play/out_of_bounds.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

using plat::Matrix;
using plat::Rect;
using plat::Vec2;
using plat::Vec3;

namespace {

plat::Device* Dev() { return app.lpD3DDevice; }

float Rad(float deg) { return deg * plat::kDegToRad; }

Matrix RotY(float deg) { Matrix m; plat::MatrixRotationY(&m, Rad(deg)); return m; }
Matrix RotZRad(float rad) { Matrix m; plat::MatrixRotationZ(&m, rad); return m; }
Matrix Trans(float x, float y, float z) { Matrix m; plat::MatrixTranslation(&m, x, y, z); return m; }
Matrix Trans(const Vec3& v) { return Trans(v.x, v.y, v.z); }
Matrix Scale(float s) { Matrix m; plat::MatrixScaling(&m, s, s, s); return m; }
Matrix Axis(const Vec3& a, float deg) { Matrix m; plat::MatrixRotationAxis(&m, &a, Rad(deg)); return m; }

void Lighting(bool on) { Dev()->SetRenderState(plat::RS_LIGHTING, on ? 1 : 0); }

void Blend(uint32_t src, uint32_t dst) {
    Dev()->SetRenderState(plat::RS_SRCBLEND, src);
    Dev()->SetRenderState(plat::RS_DESTBLEND, dst);
}
void DefaultBlend() { Blend(plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA); }

// Each channel is clamped to 0..255 before packing as A, R, G, B bytes, e.g. Argb(300, -5, 128, 0)
// gives 0xFF008000.
uint32_t Argb(int a, int r, int g, int b) {
    auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// Does nothing without a sprite object; draws with no centre and no rotation, and is meant to run
// between the sprite's Begin and End.
void Sprite(plat::Texture* tex, Rect src, Vec2 scale, Vec2 at, uint32_t color = 0xFFFFFFFF) {
    if (app.lpSprite) app.lpSprite->Draw(tex, &src, &scale, nullptr, 0, &at, color);
}

// A can is on the stage once its player has played there and has not retired.
bool CanInPlay(int i) {
    // Dasu of the current course slot stays 0 until the player has played this stage, so such a
    // can is neither drawn nor shadowed; a retired player (GiveUpFlg 2) loses its can too.
    const CHARBOX& b = game.CharBox[i];
    return b.Dasu[StageSlot()] != 0 && b.GiveUpFlg != 2;
}

}  // namespace

// Mode 0 follows the can, mode 1 keeps Pos and aims freely, mode 2 is the fixed high camera; any
// other value leaves Pos and LookPos as they were.
void SetUpCamera() {
    const Vec3 can = game.Can[game.PlayerNo].Pos;
    if (game.CameraConditionFlg == 0) {
        // Flattened and normalised, d points from the goal through the can, so the camera sits
        // beyond the can; e.g. goal at the origin and can at (0, 5, 100) give d = (0, 0, 1), and
        // Kyori 50 an unturned offset of (0, 0, 50) plus H.
        Vec3 d = can - game.GoalPos;
        d.y = 0;
        plat::Vec3Normalize(&d, &d);
        Vec3 offset = TurnByHeading(d * game.Kyori + game.H, game.RotY);
        game.Pos = can + offset;
        Vec3 l = can - game.Pos;
        // The cross product is horizontal and at right angles to the look's ground direction, so
        // RotX tilts the look up or down about it.
        Vec3 axis = plat::Vec3Cross(Vec3(l.x, 0, l.z), l);
        Matrix r = Axis(axis, game.RotX);
        plat::Vec3TransformNormal(&l, &l, &r);
        game.LookPos = game.Pos + l;
    } else if (game.CameraConditionFlg == 1) {
        Matrix r;
        // Only the look direction follows RotY and RotX here, one unit ahead of Pos.
        plat::MatrixRotationYawPitchRoll(&r, Rad(game.RotY), Rad(game.RotX), 0);
        Vec3 l(0, 0, 1);
        plat::Vec3TransformNormal(&l, &l, &r);
        game.LookPos = game.Pos + l;
    } else if (game.CameraConditionFlg == 2) {
        // 100 behind the character on z at height 200, whatever the character's own y, watching
        // the can.
        game.Pos = turn.CharPos + Vec3(0, 0, -100);
        game.Pos.y = 200;
        game.LookPos = can;
    }
    Matrix view, proj;
    Vec3 up(0, 1, 0);
    plat::MatrixLookAtLH(&view, &game.Pos, &game.LookPos, &up);
    // Zoom is the vertical field of view in degrees at a 4:3 aspect, near plane 1 and far 20000.
    plat::MatrixPerspectiveFovLH(&proj, Rad(float(game.Zoom)), 4.0f / 3.0f, 1, 20000);
    Dev()->SetTransform(plat::TS_VIEW, view);
    Dev()->SetTransform(plat::TS_PROJECTION, proj);
    // Yng and Xng are recomputed from the final camera on each call; only in follow mode does the
    // character turn to the camera's heading.
    game.Yng = KakudoYnosa(game.LookPos, game.Pos);
    game.Xng = KakudoXnosa();
    if (game.CameraConditionFlg == 0) game.CharYng = game.Yng;
}

void DrawSky() {
    Lighting(true);
    Dev()->SetRenderState(plat::RS_NORMALIZENORMALS, 1);
    // The sky turns by the wind's z on each call and wraps to 0 at 360, so it drifts only while
    // frames draw.
    turn.YRot += game.Wind.z;
    if (turn.YRot >= 360) turn.YRot = 0;
    // Applied left to right: scaled tenfold, spun about y, then lowered 300.
    Dev()->SetTransform(plat::TS_WORLD, Scale(10) * RotY(turn.YRot) * Trans(0, -300, 0));
    DrawMesh(&app.Sky);
}

// The sky and the stage are opaque: drawn after the stage, the sky fails the depth test
// wherever the stage hides it, before a renderer without a graphics card textures and lights
// it, and the picture is the same. Not under the stage intro, which has no stage, nor on a
// stage with window panes, drawn before the stage, that show the sky through them.
bool SkyAfterStage() { return game.DrawMissionFlg != 0 && !CurrentStage().Window.On; }

void DrawStage(bool thenSky) {
    Matrix id;
    plat::MatrixIdentity(&id);
    Lighting(true);
    if (thenSky) Dev()->SetRenderState(plat::RS_NORMALIZENORMALS, 1);  // as the sky leaves it
    Dev()->SetTransform(plat::TS_WORLD, id);
    DrawMesh(&game.Stage);
    if (thenSky) DrawSky();
    // The goal marker draws unlit; lighting is back on when DrawStage returns.
    Lighting(false);
    GoalPointEfe();
    Lighting(true);
}

void DrawCansAndCharacter() {
    // The i < 4 bound keeps the loop inside the CharBox and Can arrays.
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        if (!CanInPlay(i)) continue;
        const _CAN& c = game.Can[i];
        // a and b are the can's forward and sideways axes at its heading; Lean tips it about the
        // forward one and Spin tumbles it about the sideways one before the move to Pos.
        Vec3 a = TurnByHeading(Vec3(0, 0, 1), c.Dir);
        Vec3 b = TurnByHeading(Vec3(1, 0, 0), c.Dir);
        Dev()->SetTransform(plat::TS_WORLD, Axis(a, c.Lean) * Axis(b, c.Spin) * Trans(c.Pos));
        DrawCanMesh(&game.Can[i].Mesh, game.CanTexNo[i]);
    }

    CHARBOX& box = game.CharBox[game.PlayerNo];
    // B shifts the character 80 along its own -x, turns it to CharYng and moves it to CharPos;
    // every part below is placed relative to B.
    const Matrix B = Trans(-80, 0, 0) * RotY(game.CharYng) * Trans(turn.CharPos);
    // Body and head share this fixed tilt about z.
    const Matrix tilt = RotZRad(-0.471238911f);
    Dev()->SetTransform(plat::TS_WORLD, B);
    DrawMeshRed(&box.Foot, turn.CharColorRed, turn.CharAlpha);
    // The body also turns by the swing angle plus 5 about its own y before the tilt, and sits 39.2
    // up.
    Dev()->SetTransform(plat::TS_WORLD, RotY(game.SwingRot + 5) * tilt * Trans(3, 39.2f, 0) * B);
    DrawMeshRed(&box.Body, turn.CharColorRed, turn.CharAlpha);
    Dev()->SetTransform(plat::TS_WORLD, tilt * Trans(3, 60, 0) * B);
    DrawMeshRed(&box.Head, turn.CharColorRed, turn.CharAlpha);

    if (game.CharEfeFlg == 1) {
        // A red silhouette pulsing out from the character, its inner faces showing.
        plat::Material glow;
        glow.Diffuse.a = 1;
        glow.Emissive.r = 1;
        Dev()->SetMaterial(glow);
        // The shell shrinks 0.007 a frame from 1.1, so a pulse lasts 15 frames; each reset raises
        // the red, and the rise that would pass 10 holds red at 10 and the shell at 1.0 from then
        // on.
        turn.CharScale -= 0.007f;
        if (turn.CharScale <= 1.0f) {
            turn.CharScale = 1.1f;
            turn.CharColorRed += 1;
            if (turn.CharColorRed > 10) {
                turn.CharColorRed = 10;
                turn.CharScale = 1.0f;
            }
        }
        Blend(plat::BLEND_SRCALPHA, plat::BLEND_DESTALPHA);
        // Culling is flipped for the shell only and set back to CULL_CCW, which the rest of the
        // frame expects.
        Dev()->SetRenderState(plat::RS_CULLMODE, plat::CULL_CW);
        const Matrix S = Scale(turn.CharScale);
        Dev()->SetTransform(plat::TS_WORLD, S * B);
        DrawMeshNoMat(&box.Foot);
        Dev()->SetTransform(plat::TS_WORLD, S * RotY(game.SwingRot) * tilt * Trans(3, 39.2f, 0) * B);
        DrawMeshNoMat(&box.Body);
        Dev()->SetTransform(plat::TS_WORLD, S * tilt * Trans(0, 60, 0) * B);
        DrawMeshNoMat(&box.Head);
        Dev()->SetRenderState(plat::RS_CULLMODE, plat::CULL_CCW);
        DefaultBlend();
    } else {
        // Without the glow, scale and red are reset so a later glow starts a fresh pulse and the
        // solid parts draw without red.
        turn.CharScale = 1.1f;
        turn.CharColorRed = 0;
    }

    // Shadows: a darkening quad on the stage below each can, larger for a lying can.
    Lighting(false);
    Dev()->SetFVF(kTlVertexFvf);
    Dev()->SetTexture(0, game.lpCanShadow);
    // The current player's CharAlpha fades every can's shadow, so all shadows fade as a giving-up
    // character does.
    float alpha = 255 * turn.CharAlpha;
    uint32_t color = Argb(int(alpha), 255, 255, 255);
    const TLVERTEX quad[4] = {
        {Vec3(-8, 0, 8), color, Vec2(0, 0)},
        {Vec3(8, 0, 8), color, Vec2(0, 1)},
        {Vec3(8, 0, -8), color, Vec2(1, 1)},
        {Vec3(-8, 0, -8), color, Vec2(1, 0)},
    };
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        if (!CanInPlay(i) || !game.Stage.lpMesh) continue;
        const _CAN& c = game.Can[i];
        bool hit = false;
        float h = 0;
        // A downward ray from the can's centre finds the stage below; with nothing below there is
        // no shadow, otherwise h is the distance down.
        plat::IntersectMesh(game.Stage.lpMesh, c.Pos, Vec3(0, -1, 0), &hit, &h);
        if (!hit) continue;
        // The quad grows with the lean: 1 upright, 1.875 lying at 90.
        float s = std::fabs(1 + std::sin(Rad(c.Lean)) * 0.875f);
        // Lifted 0.01 above the hit point so it does not fight the stage in the depth buffer.
        Dev()->SetTransform(plat::TS_WORLD, Scale(s) * Trans(c.Pos.x, c.Pos.y - h + 0.01f, c.Pos.z));
        // ZERO and INVSRCCOLOR multiply what is there by one minus the shadow's colour, so it only
        // darkens.
        Blend(plat::BLEND_ZERO, plat::BLEND_INVSRCCOLOR);
        Dev()->DrawPrimitiveUP(plat::PT_TRIANGLEFAN, 2, quad, sizeof(TLVERTEX));
        DefaultBlend();
    }

    if (CurrentStage().LensFlare) {
        // Reads back the view and projection currently on the device, which SetUpCamera sets.
        const Matrix proj = Dev()->GetTransform(plat::TS_PROJECTION);
        const Matrix view = Dev()->GetTransform(plat::TS_VIEW);
        CLens.Draw(&proj, &view, &app.GameScreen);
    }
}

void DrawHand() {
    // The hand shows only in steps 1 to 4 of the ready phase's hand sequence.
    if (ready.HandFlg < 1 || ready.HandFlg > 4) return;
    const Vec3& p = ready.HandPos;
    // HandPos is taken in a frame at the can's starting point turned to the camera heading, 10
    // nearer on z, with HandRot degrees of roll about z.
    Dev()->SetTransform(plat::TS_WORLD, RotZRad(Rad(float(ready.HandRot))) * Trans(p.x, p.y, p.z - 10) *
                                            RotY(game.Yng) * Trans(game.CanPos));
    Lighting(true);
    DrawMesh(&game.CharBox[game.PlayerNo].RightHand);
    Lighting(false);
}

void DrawPlayerBanner() {
    if (ready.Flg == 2 || !app.lpSprite) return;
    const long p = game.PlayerNo;
    // Alpha falls as the banner slides: Move 0 is opaque, 200 gives 128, 400 is clear, and beyond
    // that Argb clamps to 0.
    const uint32_t color = Argb(255 - (ready.Move * 255 / 400), 255, 255, 255);
    app.lpSprite->Begin();
    // Each player has an 81-pixel band of two 39-pixel strips in the text texture; the two lines
    // slide apart as Move grows.
    Sprite(game.lpGameText, Rect{745, 68 + 81 * p, 1000, 107 + 81 * p}, Vec2(2, 1),
           Vec2(60.0f + ready.Move, 181), color);
    Sprite(game.lpGameText, Rect{745, 107 + 81 * p, 1000, 146 + 81 * p}, Vec2(2, 1),
           Vec2(61.0f - ready.Move, 220), color);
    app.lpSprite->End();
}

void DrawWindArrow() {
    // No arrow without wind or while the can flies (ShotFlg 6).
    if (game.WindMeter == 0 || game.ShotFlg == 6) return;
    Dev()->SetViewport(app.ArrowScreen);
    // Only depth is cleared, so the arrow draws over the scene in its own viewport without being
    // hidden by it.
    Dev()->Clear(plat::CLEAR_ZBUFFER, 0, 1.0f);
    Matrix view, proj;
    Vec3 eye(0, 150, -450), at(0, 0, 0), up(0, 1, 0);
    plat::MatrixLookAtLH(&view, &eye, &at, &up);
    plat::MatrixPerspectiveFovLH(&proj, 0.1745329f, 4.0f / 3.0f, 1, 1000);
    Dev()->SetTransform(plat::TS_VIEW, view);
    Dev()->SetTransform(plat::TS_PROJECTION, proj);
    // Undoing RotY shows the wind relative to the current aim.
    Dev()->SetTransform(plat::TS_WORLD, RotY(-game.RotY) * game.WindRot);
    Lighting(true);
    DrawMesh(&game.Arrow);
    // Only the viewport is restored; the arrow's view and projection stay set.
    Dev()->SetViewport(app.GameScreen);
}

// Splits n into up to three digits at x = 70, 100, 130, dropping leading zeros but keeping inner
// ones; e.g. 105 gives 1, 0, 5 at 70, 100, 130 and 7 gives one digit at 70. Values from 1000 keep
// their last three digits, and x and digit must hold three entries.
int StrokeDigits(int n, int* x, int* digit) {
    if (n >= 1000) n %= 1000;
    int count = 0, off = 0;
    bool hundreds = n / 100 != 0;
    if (hundreds) {
        x[count] = 70 + off;
        digit[count++] = n / 100;
        n %= 100;
        off = 30;
    }
    if (n / 10 != 0 || hundreds) {
        x[count] = 70 + off;
        digit[count++] = n / 10;
        off += 30;
    }
    x[count] = 70 + off;
    digit[count++] = n % 10;
    return count;
}

namespace {

void DrawImpactCutIn() {
    // Runs only while the can flies and the counter is positive; it climbs 10 a frame and stops
    // past 255, so a start at 10 draws 25 frames.
    if (turn.ImpactColor <= 0 || game.ShotFlg != 6) return;
    Blend(plat::BLEND_SRCALPHA, plat::BLEND_DESTALPHA);
    // Level 1 gives white; Level 2 drives green and blue to 0 for a red tint.
    const int gb = 255 - (turn.Level - 1) * 255;
    const uint32_t color = Argb(255 - turn.ImpactColor, 255, gb, gb);
    // Three layers about the centre at 1, 2 and 3 times one scale, each adding its light: the
    // sprite adds them up in one pass, one fragment a pixel instead of three.
    Vec2 scale[3], at[3];
    for (int k = 0; k < 3; k++) {
        // At ImpactColor 80 the base is 2, so the layers are 1, 2 and 3 times the size, each
        // centred on the 640 by 480 screen by the centre minus the centre times the scale.
        float s = (1 + float(turn.ImpactColor) / 80.0f) * float(k + 1) / 2;
        scale[k] = Vec2(s, s);
        at[k] = Vec2(320 - 320 * s, 240 - 240 * s);
    }
    if (app.lpSprite) app.lpSprite->DrawLayers(game.CharBox[game.PlayerNo].lpEffect, scale, at, 3, color);
    turn.ImpactColor += 10;
    if (turn.ImpactColor > 255) turn.ImpactColor = 0;
    DefaultBlend();
}

void DrawHud() {
    // The HUD hides while the can flies.
    if (game.ShotFlg == 6) return;
    plat::Texture* g = game.lpGauge;
    plat::Texture* t = game.lpGameText;
    const long pg = turn.PowerGauge, lv = turn.Level;
    Sprite(g, Rect{0, 0, 123, 15}, Vec2(3, 2), Vec2(15, 446));
    // The bar's source starts at PowerGauge, so 0 (full power) shows the whole 100-pixel bar;
    // Level picks the 8-pixel row.
    Sprite(g, Rect{pg, 16 + 8 * (lv - 1), 100, 16 + 8 * lv}, Vec2(3, 2), Vec2(30.0f + 3 * pg, 452), 0xAAFFFFFF);
    Sprite(g, Rect{5, 2, 6, 11}, Vec2(3, 2), Vec2(30.0f + 3 * turn.BerGauge, 450), 0xFFFF0000);
    const long n = game.Character.PowerShot;
    // The power shots left pick an 11-pixel cell in the gauge texture.
    Sprite(g, Rect{11 * n + 1, 32, 11 * n + 11, 42}, Vec2(2.5f, 2.5f), Vec2(390, 446));
    Sprite(g, Rect{7, 80, 79, 152}, Vec2(1.5f, 1.5f), Vec2(444, 361));
    {
        Rect src{7, 152, 69, 162};
        Vec2 scale(1.5f, 1.5f), center(6, 10), at(447, 456);
        // The elevation needle turns by ImpactRot degrees about its pivot (6, 10).
        if (app.lpSprite) app.lpSprite->Draw(g, &src, &scale, &center, Rad(float(turn.ImpactRot)), &at, 0xFFFF0000);
    }
    Sprite(g, Rect{1, 43, 36, 53}, Vec2(1, 1.5f), Vec2(20, 430));
    Sprite(g, Rect{1, 54, 29, 64}, Vec2(1, 1.5f), Vec2(170, 430));
    Sprite(g, Rect{1, 65, 23, 75}, Vec2(1, 1.5f), Vec2(325, 430));

    Sprite(t, Rect{3, 414, 66, 455}, Vec2(1, 1), Vec2(1, 1));
    int xs[3], ds[3];
    // Strokes on this stage, drawn as 28-pixel digit cells at the x positions from StrokeDigits.
    int count = StrokeDigits(game.CharBox[game.PlayerNo].Dasu[StageSlot()], xs, ds);
    for (int i = 0; i < count; i++)
        Sprite(t, Rect{69 + 28 * ds[i], 412, 94 + 28 * ds[i], 453}, Vec2(1, 1), Vec2(float(xs[i]), 0));

    // WindMeter splits into two digits, e.g. 37 draws 3 and 7 with a small sprite between them.
    const long tens = game.WindMeter / 10, units = game.WindMeter % 10;
    Sprite(t, Rect{2, 458, 52, 478}, Vec2(1, 1), Vec2(525, 80));
    Sprite(t, Rect{55 + 19 * tens, 458, 71 + 19 * tens, 478}, Vec2(1, 1), Vec2(575, 80));
    Sprite(t, Rect{245, 475, 253, 483}, Vec2(1, 1), Vec2(588, 92));
    Sprite(t, Rect{55 + 19 * units, 458, 71 + 19 * units, 478}, Vec2(1, 1), Vec2(595, 80));
    Sprite(t, Rect{245, 458, 263, 472}, Vec2(1, 1), Vec2(610, 85));
    Sprite(t, Rect{245, 312, 363, 399}, Vec2(1, 1), Vec2(518, 8));
}

void DrawFullPowerCaption() {
    // Shows only in flight after a full-power shot; the caption loses 2 alpha a frame and stays at
    // 0.
    if (game.jumpFlg != 1 || turn.PowerGauge != 0) return;
    turn.NiceMojiAlpha -= 2;
    if (turn.NiceMojiAlpha < 0) turn.NiceMojiAlpha = 0;
    const uint32_t color = Argb(turn.NiceMojiAlpha, 255, 255, 255);
    Sprite(game.lpGameText, Rect{410, 2, 723, 56}, Vec2(2, 1), Vec2(5, 10), color);
    Sprite(game.lpGameText, Rect{410, 2, 723, 56}, Vec2(2, 1), Vec2(5, 420), color);
}

// Giving up: nine penalty strokes, then the character fades out over 101 frames.
void GiveUpStep() {
    CHARBOX& box = game.CharBox[game.PlayerNo];
    // Scene counts the penalty strokes; retirement comes once CharAlpha drops below 0 and also
    // clears Scene for the next give-up.
    if (box.GiveUpFlg == 1) {
        if (turn.Scene < 9) {
            turn.Scene += 1;
            box.Dasu[StageSlot()] += 1;
        }
        turn.CharAlpha -= 0.01f;
        if (turn.CharAlpha < 0) {
            box.GiveUpFlg = 2;
            turn.Scene = 0;
        }
    }
    // The give-up caption stays up after retirement as well.
    if (box.GiveUpFlg == 1 || box.GiveUpFlg == 2)
        Sprite(game.lpGameText, Rect{489, 68, 742, 220}, Vec2(1, 1), Vec2(200, 150));
}

// The missed swing: 31 frames of the screen in inverted colours before the shot flies.
void MissedSwingStep() {
    if (game.MissShotFlg != 1) return;
    // Asked for on every flash frame; the sound layer does not restart a single buffer still
    // playing.
    PlayRoundSound(RoundSound::lpSMissShot);
    turn.FrameCount += 1;
    // INVDESTCOLOR with ZERO makes each pixel one minus its own colour, scaled by the white quad.
    Blend(plat::BLEND_INVDESTCOLOR, plat::BLEND_ZERO);
    Sprite(app.lpWhite, Rect{0, 0, 1, 1}, Vec2(640, 480), Vec2(0, 0), 0x80FFFFFF);
    DefaultBlend();
    // FrameCount runs 1 to 31, and the flag clears on the 31st frame.
    if (turn.FrameCount > 30) {
        turn.FrameCount = 0;
        game.MissShotFlg = 0;
    }
}

}  // namespace

// One sprite batch for all overlays, each drawn over the ones before it; OB() is called inside the
// batch when ShotFlg is -1.
void DrawGameSprites() {
    if (app.lpSprite) app.lpSprite->Begin();
    DrawImpactCutIn();
    DrawHud();
    DrawFullPowerCaption();
    GiveUpStep();
    MissedSwingStep();
    if (game.ShotFlg == -1) OB();
    if (app.lpSprite) app.lpSprite->End();
}
