#include "play/out_of_bounds.h"

#include <cmath>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "gfx/xfile.h"
#include "platform/system/rand.h"
#include "platform/video/sprite.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

using plat::Rect;
using plat::Vec2;
using plat::Vec3;

OBState obSign;

namespace {

_CAN& CurrentCan() { return game.Can[game.PlayerNo]; }

int& StrokesHere() { return game.CharBox[game.PlayerNo].Dasu[StageSlot()]; }

uint32_t White(int alpha) {
    const uint32_t a = uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    return a << 24 | 0xFFFFFFu;
}

bool In(float v, float lo, float hi, bool open) { return open ? lo < v && v < hi : lo <= v && v <= hi; }

bool InAnyZone(const Vec3& p, const std::vector<OutZone>& zones) {
    for (const OutZone& z : zones)
        if (InZone(p, z)) return true;
    return false;
}

void Bounce(OBState& s) {
    s.OBPos.y -= s.Down;
    s.OBPos.x += float(s.OB_X * 5);
    if (s.OBPos.x >= 300 || s.OBPos.x < 0) s.OB_X = -s.OB_X;
    s.Down -= game.G * 2;
    if (s.OBPos.y > 225) {
        s.OBPos.y = 225;
        s.Down = -s.Down / 2;
        if (s.Down < 1) s.OBFlg = 1;
    }
}

// A new turn of the same player from where the shot was taken.
void Resolve() {
    obSign = OBState{};
    game.FlyPos = Vec3(0, 0, 0);
    game.ShotFlg = 0;
    game.jumpFlg = 0;
    game.Iniflg = 0;
    game.CameraConditionFlg = 0;
    CanTrade();
    game.CharBox[game.PlayerNo].OBFlg = 1;
    CurrentCan().Pos = game.CanPos;
}

// Towards the top-left corner, shrinking and fading; true on the frame it resolves.
bool FlyOff(OBState& s) {
    Vec2 d = s.OBPos - Vec2(70, 5);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 0) d = d / len;
    s.Size -= 0.05f;
    if (s.Size < 0.3f) s.Size = 0.3f;
    // It stops on the corner rather than stepping over it and back, which would shake it.
    s.OBPos -= d * (len < 5 ? len : 5);
    s.OBAlpha -= 2;
    if (s.OBAlpha == 105) StrokesHere() += 1;
    if (s.OBAlpha <= 0) {
        Resolve();
        return true;
    }
    return false;
}

void Draw(plat::Texture* tex, Rect src, Vec2 scale, const Vec2* center, float rotation, Vec2 at,
          uint32_t color) {
    if (app.lpSprite) app.lpSprite->Draw(tex, &src, &scale, center, rotation, &at, color);
}

}  // namespace

bool InZone(const Vec3& p, const OutZone& z) {
    return In(p.x, z.Min.x, z.Max.x, z.Open) && In(p.y, z.Min.y, z.Max.y, z.Open) &&
           In(p.z, z.Min.z, z.Max.z, z.Open);
}

void FlightOBTest() {
    const Vec3& p = CurrentCan().Pos;
    const StageDescription& stage = CurrentStage();
    if (p.y < stage.FallY || InAnyZone(p, stage.FlightOut)) game.ShotFlg = -1;
}

void RestOBTest() {
    if (game.jumpFlg != 0) return;
    if (InAnyZone(CurrentCan().Pos, CurrentStage().RestOut)) game.ShotFlg = -1;
}

void OB() {
    OBState& s = obSign;
    if (s.OBWaveFlg == 0) {
        s.OBWaveFlg = 1;
        PlayRoundSound(RoundSound::lpSOB);
    }
    if (s.OBFlg == 0) Bounce(s);
    // The resolving frame draws nothing: the sign has faded out, and showing it once more
    // at its start place would flash it at full strength.
    if (s.OBFlg == 1 && FlyOff(s)) return;
    Draw(game.lpGameText, Rect{2, 265, 196, 409}, Vec2(s.Size, s.Size), nullptr, 0, s.OBPos,
         White(s.OBAlpha));
}

int HekomiNotice() {
    if (turn.HMYFlg == 0) {
        PlayRoundSound(RoundSound::lpSCanTrade);
        turn.HMYFlg = 1;
        static const float kY[4] = {60, 160, 260, 360};
        static const int kR[4] = {5, -7, 4, -6};
        for (int i = 0; i < 4; i++) {
            turn.HekomiMojiPlus[i] = 0;
            turn.Plus[i] = float(plat::Rand() % 4 + 1) / 10;
            turn.HekomiMojiY[i] = kY[i];
            turn.R[i] = kR[i];
        }
    }
    // The lines hang still, then from frame 180 of the rest each falls faster and faster.
    if (app.lpSprite) app.lpSprite->Begin();
    const Vec2 pivot(256, 23);
    for (int i = 0; i < 4; i++) {
        if (turn.HekomiMojiY[i] > 480) continue;
        if (turn.Change >= 180) turn.HekomiMojiPlus[i] += turn.Plus[i];
        turn.HekomiMojiY[i] += turn.HekomiMojiPlus[i];
        Draw(game.lpCanOB, Rect{2, 51 * i + 2, 509, 51 * i + 50}, Vec2(1, 1), &pivot,
             float(turn.R[i]) * plat::kDegToRad, Vec2(100, turn.HekomiMojiY[i]), 0xFFFFFFFF);
    }
    if (app.lpSprite) app.lpSprite->End();
    if (turn.Change >= 240) return FadeOut(0);
    return 0;
}

void CanTrade() {
    _CAN& can = CurrentCan();
    ReleaseMesh(&can.Mesh);
    LoadMesh(&can.Mesh, "XFile/Can.x");
    can.Hekomi = 0;
    // Entries from Ninzu on are the spare labels; the player's old label joins them.
    const int ninzu = game.Ninzu < 1 ? 1 : game.Ninzu > 4 ? 4 : game.Ninzu;
    const int j = plat::Rand() % (10 - ninzu) + ninzu;
    const int t = game.CanTexNo[game.PlayerNo];
    game.CanTexNo[game.PlayerNo] = game.CanTexNo[j];
    game.CanTexNo[j] = t;
}
