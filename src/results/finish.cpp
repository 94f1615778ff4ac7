/*
 * Runs the holing-out display as a state machine on StarFlg. Finish starts it once when
 * game.FinishFlg is 1. Each frame it then draws the clear text and the stars in one sprite batch
 * and advances the current phase: the spiral shrinks the ring to radius 150, the tumble turns it
 * about a random axis while the text fades in and holds, and the burst throws the stars off and
 * fades them out.
 */
#include "results/finish.h"

#include <cmath>

#include "app/app_state.h"
#include "platform/system/rand.h"
#include "platform/video/sprite.h"
#include "records/record_marks.h"
#include "round/round_sound.h"
#include "round/round_state.h"

using namespace plat;

FinishState finish;

namespace {

constexpr Rect kClearText{726, 2, 1020, 65};
constexpr float kRingRadius = 150;

void SetBlend(uint32_t src, uint32_t dst) {
    app.lpD3DDevice->SetRenderState(RS_SRCBLEND, src);
    app.lpD3DDevice->SetRenderState(RS_DESTBLEND, dst);
}

// Packs star i's three colour rows into 0xRRGGBB. StarColor values run from 100 to 354, so the
// mask wraps the high ones.
uint32_t StarRgb(int i) {
    const FinishState& f = finish;
    return uint32_t(f.StarColor[0][i] & 255) << 16 | uint32_t(f.StarColor[1][i] & 255) << 8 |
           uint32_t(f.StarColor[2][i] & 255);
}

uint32_t WithAlpha(int alpha, uint32_t rgb) { return uint32_t(alpha & 255) << 24 | rgb; }

// A star's place on the flat ring, relative to the screen centre.
Vec3 RingPoint(const STAR& s) {
    const float a = s.Ang * kDegToRad;
    return Vec3(std::cos(a) * s.Radius, std::sin(a) * s.Radius, 0);
}

Vec3 TumbledRingPoint(const STAR& s) {
    Matrix m;
    MatrixRotationAxis(&m, &finish.RotAxis, finish.CircleRot * kDegToRad);
    Vec3 v = RingPoint(s);
    Vec3TransformCoord(&v, &v, &m);
    return v;
}

void StartDisplay() {
    FinishState& f = finish;
    // Setting FinishFlg to 2 stops this set-up from running again on the next frame.
    game.FinishFlg = 2;
    f.StarFlg = 1;
    f.ClearAlpha = 0;
    f.ClearWait = 0;
    for (int i = 0; i < kStarCount; i++) {
        for (int c = 0; c < 3; c++) f.StarColor[c][i] = Rand() % 255 + 100;
        // Radii run from 400 to 480 in steps of 10 and repeat every 9 stars: star 0 gets 400 + 10
        // * (35 % 9) = 480 and star 35 gets 400. Angles 10 degrees apart go round the whole
        // circle.
        f.Star[i].Radius = 400 + 10 * float((35 - i) % 9);
        f.Star[i].Ang = 10 * float(i);
        f.Star[i].Pos = Vec3(0, 0, 0);
    }
}

void DrawStars(Sprite* sp) {
    const FinishState& f = finish;
    const Vec2 one(1, 1);
    for (int i = 0; i < kStarCount; i++) {
        const STAR& s = f.Star[i];
        Vec2 at;
        uint32_t color = 0xFE000000 | StarRgb(i);
        if (f.StarFlg == 1) {
            const Vec3 v = RingPoint(s);
            at = Vec2(320 + v.x - 64, 240 + v.y - 64);
        } else if (f.StarFlg == 2) {
            const Vec3 v = TumbledRingPoint(s);
            at = Vec2(320 + v.x - 64, 240 + v.y - 64);
        } else if (f.StarFlg == 3) {
            at = Vec2(s.Pos.x, s.Pos.y);
            color = WithAlpha(f.ClearAlpha, StarRgb(i));
        } else {
            return;
        }
        sp->Draw(game.lpShotEffect, nullptr, &one, nullptr, 0, &at, color);
    }
}

void SpiralIn() {
    FinishState& f = finish;
    for (STAR& s : f.Star) {
        s.Radius -= 3;
        if (s.Radius < kRingRadius) s.Radius = kRingRadius;
        s.Ang += 1;
    }
    // Star 0, the farthest out at 480, is the last to reach 150, after 110 frames. The clamp makes
    // the equality exact.
    if (f.Star[0].Radius == kRingRadius) {
        const float yaw = float(Rand() % 360), pitch = float(Rand() % 360);
        Matrix m;
        MatrixRotationYawPitchRoll(&m, yaw * kDegToRad, pitch * kDegToRad, 0);
        Vec3 up(0, 1, 0);
        Vec3TransformCoord(&f.RotAxis, &up, &m);
        f.CircleRot = 0;
        f.StarFlg = 2;
    }
}

void Tumble() {
    FinishState& f = finish;
    f.CircleRot += 2;
    f.ClearAlpha += 5;
    // The text reaches 255 after 51 frames. Resetting it to 254 makes every later frame cross 255
    // again, so ClearWait counts 100 held frames.
    if (f.ClearAlpha >= 255) {
        f.ClearWait += 1;
        if (f.ClearWait >= 100) {
            f.ClearWait = 0;
            f.StarFlg = 3;
            PlayRoundSound(RoundSound::lpSClearStar);
            for (STAR& s : f.Star) {
                // Each star starts where the tumbled ring drew it: 256 and 176 are the screen
                // centre less the 64-pixel sprite offset.
                s.Pos = TumbledRingPoint(s) + Vec3(256, 176, 0);
                const float mx = float(Rand() % 5 - 2);
                // The x speed runs from -2 to 2 and the y speed from 0 to -14, upwards. Each frame
                // adds 0.1 of downward speed.
                s.Move = Vec3(mx, -float(Rand() % 15), 0);
            }
        }
        f.ClearAlpha = 254;
    }
    for (STAR& s : f.Star) s.Ang += 1;
}

void Burst() {
    FinishState& f = finish;
    // From 254, falling by 3 a frame, the alpha reaches 0 or below after 85 frames.
    f.ClearAlpha -= 3;
    if (f.ClearAlpha <= 0) {
        game.CharBox[game.PlayerNo].GoalFlg = 1;
        f.ClearAlpha = 0;
        f.StarFlg = 0;
    }
    for (STAR& s : f.Star) {
        s.Pos = s.Pos + s.Move;
        s.Move.y += 0.1f;
    }
}

}  // namespace

void Finish() {
    if (game.FinishFlg == 0) return;
    if (game.FinishFlg == 1) StartDisplay();
    FinishState& f = finish;
    Sprite* sp = app.lpSprite;
    if (sp) {
        sp->Begin();
        // The text takes star 0's colour and follows ClearAlpha, so it stays hidden during the
        // spiral.
        const uint32_t textColor = WithAlpha(f.ClearAlpha, StarRgb(0));
        const Vec2 one(1, 1), at(170, 206);
        sp->Draw(game.lpGameText, &kClearText, &one, nullptr, 0, &at, textColor);
        DrawNewRecordCaption(f.ClearAlpha);
    }
    SetBlend(BLEND_SRCALPHA, BLEND_DESTALPHA);
    if (sp) DrawStars(sp);
    switch (f.StarFlg) {
    case 1: SpiralIn(); break;
    case 2: Tumble(); break;
    case 3: Burst(); break;
    default: break;
    }
    if (sp) sp->End();
    SetBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
}
