/*
 * Runs the strike's two effects frame by frame from shared state. On its first call ShotEfe starts
 * a burst of sparks at the current player's can. It then moves each spark under gravity, keeps its
 * recent positions, and draws the head and trail as camera-facing glowing quads until Color runs
 * out. PowerShotFullEfeInit adds one charge particle per call and requests the ring.
 * PowerShotFullEfe pulls the particles to the can and closes the ring on the ground, which
 * releases the shot. The ring then widens again while it fades out.
 */
#include "effects/shot_sparks.h"

#include <cmath>

#include "app/app_state.h"
#include "effects/effect_quad.h"
#include "platform/system/rand.h"
#include "round/round_sound.h"
#include "round/round_state.h"

using namespace plat;

ShotEfeState shotEfe;
PowerShotState powerShot;

namespace {

const Vec3& CurrentCan() { return game.Can[game.PlayerNo].Pos; }

// A velocity in the burst's frame turned by heading deg about y.
Vec3 TurnByHeading(const Vec3& v, float deg) {
    const float a = deg * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    // A rotation about y: at 90 degrees a velocity of (0, 0, 1) becomes (1, 0, 0), so the burst's
    // z axis follows the heading.
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

constexpr uint32_t kRed = 0xFF0000, kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

// The alpha, after effects::ClampAlpha, goes into the top byte above the 24-bit colour.
uint32_t WithAlpha(uint32_t rgb, int a) { return (uint32_t(effects::ClampAlpha(a)) << 24) | rgb; }

void StartSparks(int Power) {
    shotEfe.EfeInitFlg = 1;
    shotEfe.Rot = game.Yng;
    shotEfe.Color = 255;
    for (int k = 0; k < kShotEfeMax; ++k) {
        shotEfe.EfePos[k] = CurrentCan();
        // The spark leaves with x from -2.00 to 1.99 and y and z from 3.00 to 5.99 per frame, so
        // the burst rises and goes forward, spread sideways.
        const float x = float(Rand() % 400 - 200) / 100;
        const float y = float(Rand() % 300 + 300) / 100;
        const float z = float(Rand() % 300 + 300) / 100;
        shotEfe.EfePosPlus[k] = Vec3(x, y, z);
        // The whole history starts at the can, so the first frames draw the trail there and not at
        // positions left from an earlier burst.
        for (int i = 0; i < kShotEfeTrail; ++i) shotEfe.SaveEfePos[k][i] = shotEfe.EfePos[k];
    }
    // kazu counts hidden sparks, and the loop draws the first 40 - kazu. Power 0 shows all 40,
    // Power 75 shows (25 / 10) * 4 = 8, and Power 100 shows none.
    shotEfe.kazu = kShotEfeMax - ((100 - Power) / 10) * 4;
}

}  // namespace

void ShotEfe(int Power, int Level, int ShotRot) {
    Device* d = app.lpD3DDevice;
    d->SetFVF(kTlVertexFvf);
    d->SetTexture(0, game.lpShotEffect);
    effects::BeginGlow(d);
    d->SetQuadLitArea(effects::kFlareLit);

    if (shotEfe.EfeInitFlg == 0) StartSparks(Power);

    const Matrix face = effects::FaceCamera(game.Yng, game.Xng);
    TLVERTEX v[4];
    effects::SetSquare(v, 15);
    for (int k = 0; k < kShotEfeMax - shotEfe.kazu; ++k) {
        shotEfe.EfePos[k] += TurnByHeading(shotEfe.EfePosPlus[k], shotEfe.Rot);
        // Gravity acts on the unturned velocity; turning changes only x and z, so y falls the same
        // either way.
        shotEfe.EfePosPlus[k].y -= game.G;
        // Shifts the history one step older, dropping the last entry, before this frame's position
        // goes in at the head.
        for (int i = kShotEfeTrail - 1; i >= 1; --i) shotEfe.SaveEfePos[k][i] = shotEfe.SaveEfePos[k][i - 1];
        shotEfe.SaveEfePos[k][0] = shotEfe.EfePos[k];

        // The head at full opacity, then the history behind it fading with Color.
        for (int i = 0; i < kShotEfeTrail; ++i) {
            // With Color 255, entry 10 gets 255 * 10 / 20 = 127 and entry 19 gets 12.
            const int a = i == 0 ? 255 : shotEfe.Color * (kShotEfeTrail - i) / kShotEfeTrail;
            if (Level == 2) {
                const uint32_t top = WithAlpha(kRed, a), bottom = WithAlpha(kYellow, a);
                effects::SetColors(v, top, top, bottom, bottom);
            } else {
                const uint32_t c = WithAlpha(kWhite, a);
                effects::SetColors(v, c, c, c, c);
            }
            const Vec3& at = i == 0 ? shotEfe.EfePos[k] : shotEfe.SaveEfePos[k][i];
            d->SetTransform(TS_WORLD, face * effects::Translation(at));
            effects::DrawQuad(d, v);
        }
    }

    // Color starts at 255 and drops one a frame, so the burst lasts 255 frames before it resets
    // and clears GoFlg.
    shotEfe.Color -= 1;
    if (shotEfe.Color <= 0) {
        shotEfe.EfeInitFlg = 0;
        game.GoFlg = 0;
    }
    effects::EndGlow(d);
}

void PowerShotFullEfeInit() {
    // Only a stopped ring is requested; a running ring (2) is left alone, so repeated calls do not
    // restart it.
    if (powerShot.PowerShotFlg == 0) powerShot.PowerShotFlg = 1;
    for (_POWERSHOTEFFECT& p : powerShot.PowerShotEffect) {
        if (p.Flg != 0) continue;
        p.Flg = 1;
        p.Alpha = 255;
        // Size runs from 1.0 to 2.4, and the start lies up to 300 to either side and 0 to 499
        // above the can.
        p.Size = float(Rand() % 15 + 10) / 10;
        p.Move = Vec3(0, 0, 0);
        const float x = float(Rand() % 600 - 300);
        const float y = float(Rand() % 500);
        const float z = float(Rand() % 600 - 300);
        p.Pos = CurrentCan() + Vec3(x, y, z);
        // The call takes one free slot; with all 300 in use it adds nothing.
        return;
    }
}

void PowerShotFullEfe() {
    Device* d = app.lpD3DDevice;
    d->SetFVF(kTlVertexFvf);
    effects::BeginGlow(d);

    // Charge particles: each pulls towards the can, may overshoot and swing back; caught at
    // the can while charging, fading once the shot is away.
    d->SetTexture(0, game.lpEffectCircle);
    d->SetQuadLitArea(effects::kChargeGlowLit);
    const Vec3& can = CurrentCan();
    const Matrix face = effects::FaceCamera(game.Yng, game.Xng);
    TLVERTEX v[4];
    effects::SetSquare(v, 20);
    for (_POWERSHOTEFFECT& p : powerShot.PowerShotEffect) {
        if (p.Flg != 1) continue;
        Vec3 toCan = can - p.Pos;
        Vec3Normalize(&toCan, &toCan);
        // A unit step towards the can is added to an undamped velocity each frame, so a particle
        // overshoots and swings back.
        p.Move += toCan;
        p.Pos += p.Move;
        // While ShotFlg is 5, a particle dies only within 15 units of the can; otherwise it fades
        // by 3 a frame, 85 frames from 255.
        if (game.ShotFlg == 5) {
            if (Vec3Length(can - p.Pos) <= 15) p.Flg = 0;
        } else {
            p.Alpha -= 3;
            if (p.Alpha <= 0) p.Flg = 0;
        }
        // Drawn also in the frame it died.
        effects::SetColors(v, WithAlpha(kYellow, p.Alpha), WithAlpha(kMagenta, p.Alpha),
                           WithAlpha(kWhite, p.Alpha), WithAlpha(kMagenta, p.Alpha));
        d->SetTransform(TS_WORLD, face * effects::Scaling(p.Size) * effects::Translation(p.Pos));
        effects::DrawQuad(d, v);
    }

    // The ring is the sparks' flare sheet.
    d->SetQuadLitArea(effects::kFlareLit);
    d->SetTexture(0, game.lpShotEffect);
    // State 1 sets up the ring once: it grows by 0.5 a frame, so it takes 100 frames to reach 50.
    if (powerShot.PowerShotFlg == 1) {
        powerShot.PowerShotFlg = 2;
        powerShot.Rot = 0;
        powerShot.Size = 0;
        powerShot.SizePlus = 0.5f;
        powerShot.Alpha = 255;
        powerShot.StarTexPos = can - Vec3(0, 9, 0);
        PlayRoundSound(RoundSound::lpSPowerShotFull2);
    }
    if (powerShot.PowerShotFlg == 2) {
        powerShot.Rot += 5;
        powerShot.Size += powerShot.SizePlus;
        // Closed: the shot goes off and the ring opens again.
        if (powerShot.Size >= 50) {
            powerShot.SizePlus = -5;
            game.GoFlg = 1;
            game.ShotFlg = 6;
        }
        if (powerShot.Size <= 0) {
            powerShot.Alpha -= 5;
            if (powerShot.Alpha <= 0) powerShot.PowerShotFlg = 0;
        }
        TLVERTEX ring[4];
        ring[0].p = {-10, 0, 10};
        ring[1].p = {10, 0, 10};
        ring[2].p = {10, 0, -10};
        ring[3].p = {-10, 0, -10};
        ring[0].t = {0, 0};
        ring[1].t = {1, 0};
        ring[2].t = {1, 1};
        ring[3].t = {0, 1};
        const uint32_t red = WithAlpha(kRed, powerShot.Alpha), yellow = WithAlpha(kYellow, powerShot.Alpha);
        effects::SetColors(ring, red, red, yellow, yellow);
        Matrix spin;
        MatrixRotationY(&spin, float(powerShot.Rot) * kDegToRad);
        // The scale is 50 - Size: at Size 0 the 20-unit quad is 50 times its size, and at Size 50
        // it shrinks to nothing on the can.
        d->SetTransform(TS_WORLD, effects::Scaling(50 - powerShot.Size) * spin *
                                      effects::Translation(powerShot.StarTexPos));
        d->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
        d->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
        effects::DrawQuad(d, ring);
    }
    effects::EndGlow(d);
}
