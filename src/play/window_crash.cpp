/*
 * Each frame, WindowCrash tests every pane of the current stage against the can's last movement,
 * from SavePos[1] to SavePos[0], and draws each pane that is still whole. A pane that is crossed
 * passes to Break, which fans eight shards from the crossing point to the pane's rim and lets them
 * fall. Once they have fallen, Break marks the pane gone. All panes share one set of shard state
 * in windowCrash, and CrashFlg and SoundFlg make the shards' start and the glass sound happen once
 * per break.
 */
#include "play/window_crash.h"

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "platform/video/device.h"
#include "platform/system/rand.h"
#include "platform/input/rumble.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

using namespace plat;

WindowCrashState windowCrash;

namespace {

constexpr uint32_t kPaneColor = 0xFE464646;
constexpr uint32_t kShardColor = 0xFF323232;
constexpr uint32_t kShardFvf = FVF_XYZ | FVF_DIFFUSE;

Matrix Translation(const Vec3& p) {
    Matrix m;
    MatrixTranslation(&m, p.x, p.y, p.z);
    return m;
}

// The can's last movement through the pane's hit rectangle, whose halves are whole numbers
// (a touch smaller than the drawn pane). On a hit, where it went through.
bool MovementCrosses(const WindowPane& pane, Vec3* through) {
    // Integer halves shrink odd sizes. A pane 101 wide gives w2 = 50, so its hit rectangle is 100
    // wide while the drawn pane is 101.
    const int w2 = pane.W / 2, h2 = pane.H / 2;
    const Vec3& c = pane.centre;
    const Vec3 A = c + Vec3(float(-w2), float(h2), 0), B = c + Vec3(float(w2), float(h2), 0);
    const Vec3 C = c + Vec3(float(w2), float(-h2), 0), D = c + Vec3(float(-w2), float(-h2), 0);

    const Vec3 o = game.SavePos[1];
    const Vec3 m = game.SavePos[0] - game.SavePos[1];
    const float len = Vec3Length(m);
    if (len <= 0) return false;  // a can that did not move crosses nothing
    const Vec3 u = m / len;

    float bu, bv, t;
    // The rectangle is tested as two triangles, ABC and ACD. t is the distance along the unit
    // direction u.
    if (!IntersectTri(&A, &B, &C, &o, &u, &bu, &bv, &t) && !IntersectTri(&A, &C, &D, &o, &u, &bu, &bv, &t))
        return false;
    // A hit farther than len lies beyond the point the can reached this frame, so it does not
    // count.
    if (!(len > t)) return false;
    *through = o + u * t;
    return true;
}

void DrawPane(Device* d, const WindowPane& pane) {
    const float w = float(pane.W) / 2, h = float(pane.H) / 2;
    TLVERTEX v[4] = {
        {{-w, h, 0}, kPaneColor, {0, 0}},
        {{w, h, 0}, kPaneColor, {0, 0}},
        {{w, -h, 0}, kPaneColor, {0, 0}},
        {{-w, -h, 0}, kPaneColor, {0, 0}},
    };
    d->SetFVF(kTlVertexFvf);
    d->SetTransform(TS_WORLD, Translation(pane.centre));
    d->DrawPrimitiveUP(PT_TRIANGLEFAN, 2, v, sizeof(TLVERTEX));
}

void StartShards() {
    WindowCrashState& s = windowCrash;
    s.CrashFlg = 1;
    for (int k = 0; k < kWindowShards; ++k) {
        s.WindowPos[k] = Vec3(0, 0, 0);
        // Per-frame velocity: x from -1 to 0.99, y from 0 to 5.99 upward, z from 1 to 2.99.
        const float x = float(Rand() % 200 - 100) / 100;
        const float y = float(Rand() % 600) / 100;
        const float z = float(Rand() % 200 + 100) / 100;
        s.WindowPosPlus[k] = Vec3(x, y, z);
        s.TriRot[k] = 0;
        const float yaw = float(Rand() % 360);
        const float pitch = float(Rand() % 360);
        const float roll = float(Rand() % 360);
        Matrix turn;
        MatrixRotationYawPitchRoll(&turn, yaw * kDegToRad, pitch * kDegToRad, roll * kDegToRad);
        const Vec3 z1(0, 0, 1);
        // The spin axis is the z unit vector turned through three random angles.
        Vec3TransformCoord(&s.RotAxis[k], &z1, &turn);
    }
}

}  // namespace

void WindowCrash() {
    Device* d = app.lpD3DDevice;
    WindowCrashState& s = windowCrash;
    if (game.WindowCrashFlg == 0) {
        game.WindowCrashFlg = 1;
        // This runs only on the first call after WindowCrashFlg is cleared, and it makes every
        // pane whole.
        for (int& c : s.Crash) c = 0;
    }

    d->SetTexture(0, nullptr);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_DESTALPHA);

    const std::vector<WindowPane>& panes = CurrentStage().Window.Panes;
    for (int i = 0; i < int(panes.size()) && i < kWindowPanes; ++i) {
        // Gone panes are neither tested nor drawn.
        if (s.Crash[i] == 2) continue;
        const WindowPane& pane = panes[i];
        s.WindowSetPos = pane.centre;
        Vec3 through;
        if (MovementCrosses(pane, &through)) {
            s.Crash[i] = 1;
            s.CrashPointPos = through - pane.centre;
        }
        // A breaking pane keeps animating every frame, whether or not the can crosses it again.
        if (s.Crash[i] == 1) Break(s.CrashPointPos, &s.Crash[i], s.WindowSetPos, pane.W, pane.H);
        if (s.Crash[i] == 0) DrawPane(d, pane);
    }

    // This sets blending back to ordinary alpha, after the destination-alpha blend used for the
    // glass.
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void Break(Vec3 CrashPointPos, int* Crash, Vec3 WindowSetPos, int WindowWidth, int WindowHeight) {
    Device* d = app.lpD3DDevice;
    WindowCrashState& s = windowCrash;
    d->SetTexture(0, nullptr);
    // Break only acts on a pane that is breaking.
    if (*Crash != 1) return;

    if (s.CrashFlg == 0) StartShards();

    d->SetFVF(kShardFvf);
    const float w = float(WindowWidth) / 2, h = float(WindowHeight) / 2;
    // The shards fan from the crash point around the whole rim, starting at the left edge's
    // middle and going clockwise as seen from -z; each is drawn about its first triangle's
    // centre c, so every corner is taken relative to c.
    const Vec3 rim[kWindowShards + 1] = {{-w, 0, 0}, {-w, h, 0}, {0, h, 0},   {w, h, 0}, {w, 0, 0},
                                         {w, -h, 0}, {0, -h, 0}, {-w, -h, 0}, {-w, 0, 0}};
    const Vec3 T1(CrashPointPos.x, CrashPointPos.y, 0);
    // c, the centroid of the first shard's triangle, is the single pivot that all eight shards
    // spin about.
    const Vec3 c = (T1 + rim[0] + rim[1]) / 3;

    for (int k = 0; k < kWindowShards; ++k) {
        s.TriRot[k] += 1.5f;
        const MY_VERTEX tri[3] = {{T1 - c, kShardColor}, {rim[k] - c, kShardColor}, {rim[k + 1] - c, kShardColor}};
        Matrix spin;
        MatrixRotationAxis(&spin, &s.RotAxis[k], s.TriRot[k] * kDegToRad);
        // The spin is applied before the translation, so each shard turns about c in place and
        // then moves with its offset.
        d->SetTransform(TS_WORLD, spin * Translation(s.WindowPos[k] + WindowSetPos + c));
        d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, tri, sizeof(MY_VERTEX));
    }

    if (s.CrashFlg == 1) {
        if (s.SoundFlg == 0) {
            s.SoundFlg = 1;
            PlayRoundSound(RoundSound::lpSGlass);
            plat::Rumble(0.8f, 300);
        }
        for (int k = 0; k < kWindowShards; ++k) {
            s.WindowPos[k] += s.WindowPosPlus[k];
            // Gravity is 0.2 per frame. A shard launched with y = 0 reaches -30 after 150 frames,
            // and one launched with 5.99 after about 180.
            s.WindowPosPlus[k].y -= 0.2f;
            if (s.WindowPosPlus[k].y <= -30) {
                // The first shard to reach -30 ends the whole break. Clearing CrashFlg makes the
                // next pane's break call StartShards again, and clearing SoundFlg lets its sound
                // play.
                s.SoundFlg = 0;
                s.WindowPosPlus[k] = Vec3(0, 0, 0);
                s.CrashFlg = 0;
                *Crash = 2;
            }
        }
    }
}
