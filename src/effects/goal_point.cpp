/*
 * Draws the goal's particles in one of three looks chosen by the current stage, plus that look's
 * fixed part (a gradient panel or a green beam). Each GoalPointEfe call starts at most one
 * particle in the first free record, moves and fades every live one, and draws each as a square.
 * Records live in the shared goalPoint, which GoalPointEfeInit clears; a look uses only its first
 * records entries. Glow blending without depth writes is set at the start and the defaults are put
 * back at the end.
 */
#include "effects/goal_point.h"

#include "app/app_state.h"
#include "effects/effect_quad.h"
#include "platform/system/rand.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

using namespace plat;

GoalPointState goalPoint;

namespace {

struct StageLook {
    int records;         // records handled
    float fall;          // per frame
    float floor;         // dies at or below (stage 0) / below (others)
    float scale;         // of Size; 0 = flat, facing -z, unscaled beyond Size
    uint32_t topRgb;     // colour of the top two corners
};

// By GoalLook: panel, box, beam.
const StageLook kLooks[3] = {
    {kGoalPointMax, 1, 800, 0, 0xFFFFFF},
    {kGoalPointMax, 2, 0, 2.5f, 0x96FF00},
    {kGoalPointClassroom, 1, 0, 0.5f, 0xFFFFFF},
};

// A record dies when its alpha reaches 0 or it falls past its floor: the panel's 800 counts
// inclusively, and the other looks use height 0 exclusively.
bool Dies(const _GOALPOINTEFFECT& e, GoalLook look) {
    if (e.Alpha <= 0) return true;
    return look == GoalLook::Panel ? e.Pos.y <= kLooks[0].floor : e.Pos.y < 0;
}

// Fills the first free record and returns, so at most one particle starts per frame, and none
// while every record is busy.
void Spawn(GoalLook look) {
    const int records = kLooks[int(look)].records;
    for (int i = 0; i < records; ++i) {
        _GOALPOINTEFFECT& e = goalPoint.GoalPointEffect[i];
        if (e.Flg != 0) continue;
        e.Flg = 1;
        const Vec3& goal = game.GoalPos;
        if (look == GoalLook::Panel) {
            // Example: x in -1000..999 and y in 0..299 from the goal, 330 towards -z.
            const float x = float(Rand() % 2000 - 1000);
            const float y = float(Rand() % 300);
            e.Pos = goal + Vec3(x, y, -330);
        } else if (look == GoalLook::Box) {
            // A random point of the goal box, whose floor is at height 0 on the road stage.
            const Vec3& mn = game.Judge.Min;
            const Vec3& mx = game.Judge.Max;
            // A zero or negative extent gives 0 instead of a modulus by zero.
            const int w = int(mx.x - mn.x), h = int(mx.y), dd = int(mx.z - mn.z);
            const float x = float(w > 0 ? Rand() % w : 0);
            const float y = float(h > 0 ? Rand() % h : 0);
            const float z = float(dd > 0 ? Rand() % dd : 0);
            e.Pos = mn + Vec3(x, y, z);
        } else {
            // x in -10..9 and y in 100..399 above the goal.
            const float x = float(Rand() % 20 - 10);
            const float y = float(Rand() % 300 + 100);
            e.Pos = goal + Vec3(x, y, 0);
        }
        e.Alpha = 1;
        // AlphaPlus is 0..4; a record given 0 stays at alpha 1 and lives until it falls past its
        // floor.
        e.AlphaPlus = Rand() % 5;
        // Size is 2.00..11.99.
        e.Size = float(Rand() % 1000 + 200) / 100;
        return;
    }
}

void SetQuad(TLVERTEX v[4], uint32_t top, uint32_t bottom) {
    effects::SetSquare(v, 5);
    effects::SetColors(v, top, top, bottom, bottom);
}

void DrawPanel(Device* d) {
    d->SetTexture(0, app.lpWhite);
    TLVERTEX v[4];
    SetQuad(v, 0x9A00FFFF, 0x9A0000C8);
    Matrix scale, move;
    // A z scale of 0 flattens the 10-unit square into a 2000 by 700 panel, as wide as the panel
    // particles' x spread, 10 below the goal and at their -330.
    MatrixScaling(&scale, 200, 70, 0);
    MatrixTranslation(&move, game.GoalPos.x, game.GoalPos.y - 10, game.GoalPos.z - 330);
    d->SetTransform(TS_WORLD, scale * move);
    effects::DrawQuad(d, v);
}

void DrawBeam(Device* d) {
    d->SetTexture(0, game.lpEffectCircle);
    // One pixel row from the middle of the 128-pixel circle, stretched into a beam.
    constexpr float kRowTop = 0.4921875f, kRowBottom = 0.5f;
    TLVERTEX v[4];
    // 40 wide and 380 tall about its centre; lifted 170, its bottom is 20 below the goal.
    v[0].p = {-20, 190, 0};
    v[1].p = {20, 190, 0};
    v[2].p = {20, -190, 0};
    v[3].p = {-20, -190, 0};
    v[0].t = {0, kRowTop};
    v[1].t = {1, kRowTop};
    v[2].t = {1, kRowBottom};
    v[3].t = {0, kRowBottom};
    effects::SetColors(v, 0xFF00FF00, 0xFF64FF64, 0xFF64FF64, 0xFF00FF00);
    Matrix turn, move;
    // Turned about y by the camera heading so that it faces the camera.
    MatrixRotationY(&turn, game.Yng * kDegToRad);
    MatrixTranslation(&move, game.GoalPos.x, game.GoalPos.y + 170, game.GoalPos.z);
    d->SetTransform(TS_WORLD, turn * move);
    effects::DrawQuad(d, v);
}

}  // namespace

void GoalPointEfeInit() { goalPoint = GoalPointState{}; }

void GoalPointEfe() {
    // A stage number outside the list spawns and draws nothing.
    if (game.StageNo < 0 || game.StageNo >= StageCount()) return;
    const GoalLook kind = CurrentStage().GoalEffect;
    const StageLook& look = kLooks[int(kind)];
    Device* d = app.lpD3DDevice;

    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_DESTALPHA);
    d->SetRenderState(RS_ZWRITEENABLE, 0);
    d->SetFVF(kTlVertexFvf);
    d->SetTexture(0, game.lpShotEffect);

    Spawn(kind);

    // Panel particles are not turned to face the camera, so both of their sides must draw; culling
    // goes back to CCW after the panel.
    if (kind == GoalLook::Panel) d->SetRenderState(RS_CULLMODE, CULL_NONE);
    const Matrix face = effects::FaceCamera(game.Yng, game.Xng);
    for (int i = 0; i < look.records; ++i) {
        _GOALPOINTEFFECT& e = goalPoint.GoalPointEffect[i];
        if (e.Flg != 1) continue;
        e.Pos.y -= look.fall;
        e.Alpha += e.AlphaPlus;
        // Example: AlphaPlus 4 climbs 1, 5, ... 253, then 257 reverses it, and the record fades by
        // 4 a frame until alpha -3 kills it.
        if (e.Alpha >= 254) e.AlphaPlus = -e.AlphaPlus;
        if (Dies(e, kind)) {
            e.Flg = 0;
            continue;
        }
        // The overshoot up to 257 is clamped before it becomes the top byte.
        const int a = effects::ClampAlpha(e.Alpha);
        TLVERTEX v[4];
        SetQuad(v, (uint32_t(a) << 24) | look.topRgb, (uint32_t(a) << 24) | 0xFFFFFF);
        // Panel particles are scaled by Size alone and stay flat; the others are scaled by the
        // look's scale times Size and turned to face the camera.
        const Matrix world = kind == GoalLook::Panel ? effects::Scaling(e.Size) * effects::Translation(e.Pos)
                                        : effects::Scaling(look.scale * e.Size) * face *
                                              effects::Translation(e.Pos);
        d->SetTransform(TS_WORLD, world);
        effects::DrawQuad(d, v);
    }

    if (kind == GoalLook::Panel) {
        DrawPanel(d);
        d->SetRenderState(RS_CULLMODE, CULL_CCW);
    } else if (kind == GoalLook::Beam) {
        DrawBeam(d);
    }

    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    d->SetRenderState(RS_ZWRITEENABLE, 1);
}
