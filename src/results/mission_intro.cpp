/*
 * Plays a stage's intro: the stage model spins and grows, then the heading and the stage's title
 * fade in and hold, and the screen fades out. DrawMission keeps its progress in MissionIntroState
 * and returns 1 on the frame the intro ends, after resetting itself for the next stage.
 */
#include "results/mission_intro.h"

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "platform/system/translate.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "stages/stage_pictures.h"

using namespace plat;

MissionIntroState missionIntro;

namespace {

constexpr Rect kHeading{2, 2, 407, 64};

void DrawStageModel(const MissionIntroState& m) {
    Device* d = app.lpD3DDevice;
    d->SetRenderState(RS_LIGHTING, 1);
    Matrix scale, rot, move;
    // The drawn scale is 1 - StageScale, which the spin sets to StageRot / 400. It is zero on the
    // first frame and 0.1125 once the rotation of 45 degrees is applied.
    const float s = 1.0f - m.StageScale;
    MatrixScaling(&scale, s, s, s);
    MatrixRotationY(&rot, m.StageRot * kDegToRad);
    MatrixTranslation(&move, game.Pos.x, game.Pos.y - 100, game.Pos.z);
    d->SetTransform(TS_WORLD, scale * rot * move);
    DrawMesh(&game.Stage);
    d->SetRenderState(RS_LIGHTING, 0);
}

void DrawTexts(const MissionIntroState& m) {
    Sprite* sp = app.lpSprite;
    if (!sp) return;
    const uint32_t color = (uint32_t(m.ClearMojiAlpha) << 24) | 0xFFFFFF;
    const Vec2 one(1, 1);
    sp->Begin();
    const Vec2 headingPos(108, 150);
    sp->Draw(game.lpGameText, &kHeading, &one, nullptr, 0, &headingPos, color);
    const StageDescription& stage = CurrentStage();
    Texture* sheet = StageSheet(stage.IntroTitle);
    if (sheet) {
        const Rect& title = stage.IntroTitle.Rect;
        const Vec2 titlePos(320 - float(title.right - title.left) / 2, 250);
        sp->Draw(sheet, &title, &one, nullptr, 0, &titlePos, color);
    }
    sp->End();
    // A stage without a title picture (a player's own) has its name written instead.
    if (!sheet && app.lpFont1)
        app.lpFont1->DrawText(_(stage.Name.c_str()), Rect{0, 260, 640, 320}, DT_CENTER | DT_NOCLIP, color);
}

}  // namespace

int DrawMission() {
    MissionIntroState& m = missionIntro;
    if (m.MissionFlg == 0) {
        m.MissionFlg = 1;
        m.StageScale = 1.0f;
        m.StageRot = 45;
        m.ClearMojiAlpha = 0;
        m.Scene = 0;
    }
    DrawStageModel(m);
    DrawTexts(m);
    if (m.MissionFlg == 1) {
        m.StageScale = 1 - m.StageRot / 400;
        // The spin slows by 0.05 a frame. Starting from 6, as each intro leaves it, it stops after
        // 120 frames having turned about 357 degrees, so the scale ends near 1.
        m.StageRotPlus -= 0.05f;
        m.StageRot += m.StageRotPlus;
        if (m.StageRotPlus <= 0) {
            m.StageRotPlus = 6.0f;
            m.MissionFlg = 2;
        }
    }
    if (m.MissionFlg == 2) {
        m.ClearMojiAlpha += 15;
        if (m.ClearMojiAlpha >= 255) {
            m.ClearMojiAlpha = 255;
            m.Scene += 1;
            // The text is held for 150 frames at full alpha. After that, FadeOut is called on each
            // frame until it returns 1.
            if (m.Scene >= 150 && FadeOut(0) == 1) {
                m.MissionFlg = 0;
                return 1;
            }
        }
    }
    return 0;
}
