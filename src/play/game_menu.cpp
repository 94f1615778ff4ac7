/*
 * Runs the in-game menu one frame at a time. GameMenuKey opens it on a fresh Enter press. GameMenu
 * then reads Enter, Up, Down and Z, applies the chosen item and calls GameMenuDraw. Drawing
 * happens in two passes: DrawItemsAndTable draws the dimmed overlay, items, cursor, stage title
 * and stroke table through the sprite batch, then DrawMiniMap renders the stage from above into
 * app.MiniScreen with its own camera and marks the goal box and the cans. The cursor, the marker's
 * blink and the map camera persist in gameMenu between frames.
 */
#include "play/game_menu.h"

#include <cmath>
#include <cstdint>

#include "app/app_state.h"
#include "gfx/xfile.h"
#include "platform/input/keys.h"
#include "platform/video/sprite.h"
#include "round/round_sound.h"
#include "platform/system/translate.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "stages/stage_pictures.h"

using plat::Matrix;
using plat::Rect;
using plat::Vec2;
using plat::Vec3;

GameMenuState gameMenu;

namespace {

plat::Device* Dev() { return app.lpD3DDevice; }

// True on every frame the key is held (the state word's high bit), not only the first, so callers
// keep their own latches.
bool Down(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

void Sprite(plat::Texture* tex, Rect src, Vec2 scale, Vec2 at, uint32_t color = 0xFFFFFFFF) {
    if (app.lpSprite) app.lpSprite->Draw(tex, &src, &scale, nullptr, 0, &at, color);
}

void Filter(uint32_t f) {
    Dev()->SetSamplerState(0, plat::SAMP_MINFILTER, f);
    Dev()->SetSamplerState(0, plat::SAMP_MAGFILTER, f);
}

// Item pictures in cursor order: close, restart, give up, back to the title.
const Rect kItems[4] = {
    {473, 291, 567, 330},
    {473, 375, 674, 414},
    {473, 417, 715, 456},
    {473, 333, 595, 372},
};

// Left edge that centres a picture of this width on the 640-pixel screen: a 200-wide plate starts
// at 220.
float CentredX(const Rect& r) { return 320.0f - float(r.right - r.left) / 2.0f; }

void DrawItemsAndTable(int GetMenuFlg) {
    plat::Texture* t = game.lpGameText;
    // Dims the game behind by stretching a half-transparent 1×1 white picture over 640×480.
    Sprite(app.lpWhite, Rect{0, 0, 1, 1}, Vec2(640, 480), Vec2(0, 0), 0x80FFFFFF);
    for (int i = 0; i < 4; i++) Sprite(t, kItems[i], Vec2(1, 1), Vec2(350, 280.0f + 50 * i));
    Sprite(t, Rect{307, 265, 336, 293}, Vec2(1, 1), Vec2(315, 287.0f + 50 * GetMenuFlg));

    // The stage's name plate, and its intro title beneath.
    const StageDescription& stage = CurrentStage();
    // Without a plate picture, the stage's name is written in the font instead, centred in the top
    // band.
    if (plat::Texture* plate = StageSheet(stage.Plate))
        Sprite(plate, stage.Plate.Rect, Vec2(1, 1), Vec2(CentredX(stage.Plate.Rect), 0));
    else if (app.lpFont1)
        app.lpFont1->DrawText(_(stage.Name.c_str()), Rect{0, 10, 640, 60}, plat::DT_CENTER | plat::DT_NOCLIP,
                              0xFFFFFFFF);
    if (plat::Texture* title = StageSheet(stage.IntroTitle))
        Sprite(title, stage.IntroTitle.Rect, Vec2(1, 1), Vec2(CentredX(stage.IntroTitle.Rect), 55));

    Sprite(app.lpWhite, Rect{0, 0, 1, 1}, Vec2(83, 98), Vec2(308.0f + 80 * game.PlayerNo, 178), 0xC8FF0000);
    Sprite(t, Rect{570, 291, 711, 328}, Vec2(1, 1), Vec2(400, 138));

    // The small labels, faces and digits stay crisp unfiltered.
    Filter(plat::TEXF_NONE);
    for (int i = 0; i < 4; i++) {
        const float x = 80.0f * i;
        if (i < game.Ninzu) {
            Sprite(t, Rect{745, 68 + 81 * i, 816, 146 + 81 * i}, Vec2(0.5f, 0.5f), Vec2(315 + x, 185));
            const int n = game.No[i];
            Sprite(t, Rect{473 + 68 * n, 223, 538 + 68 * n, 288}, Vec2(0.5f, 0.5f), Vec2(352 + x, 188));
            const CHARBOX& b = game.CharBox[i];
            int slot[3], digit[3];
            // Digits sit in 25-pixel slots, so a one-digit total still lands in the units column.
            const int count = TotalStrokeDigits(AllDasu(b), slot, digit);
            for (int k = 0; k < count; k++) {
                const int d = digit[k];
                Sprite(t, Rect{69 + 28 * d, 412, 94 + 28 * d, 453}, Vec2(0.8f, 1.0f),
                       Vec2(313 + 25.0f * slot[k] + x, 230));
            }
        } else {
            Sprite(t, Rect{2, 806, 87, 858}, Vec2(1, 1), Vec2(307 + x, 177));
            Sprite(t, Rect{2, 806, 87, 858}, Vec2(1, 1), Vec2(307 + x, 224));
        }
    }
    Filter(plat::TEXF_LINEAR);
    Sprite(t, Rect{2, 656, 327, 803}, Vec2(1, 1), Vec2(307, 129));
}

// The stage from straight above, framed on the current can and the goal.
void DrawMiniMap() {
    const plat::Viewport& mini = app.MiniScreen;
    plat::Viewport frame = mini;
    // Clears a black border 4 pixels wider than the map on each side; its corner is clamped at 0
    // when the map touches the screen's edge.
    frame.X = mini.X >= 4 ? mini.X - 4 : 0;
    frame.Y = mini.Y >= 4 ? mini.Y - 4 : 0;
    frame.Width = mini.Width + 8;
    frame.Height = mini.Height + 8;
    Dev()->SetViewport(frame);
    Dev()->Clear(plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    Dev()->SetViewport(mini);

    const float scale = game.MiniMapScale;
    const Vec3 can = game.Can[game.PlayerNo].Pos;
    gameMenu.MiniPos = (can + game.GoalPos) / 2 * scale;
    gameMenu.MiniPos.y = 300;
    const float a = std::fabs(can.z - game.GoalPos.z) * scale;
    // The view angle just spans the scaled can-to-goal gap along z. A gap of 600 gives 2 ×
    // atan2(300, 300) = 90 degrees, and the projection adds 20 more as margin.
    gameMenu.MiniCameraAng = 2 * std::atan2(a / 2, 300.0f) * plat::kRadToDeg;
    Matrix view, proj, world, id;
    const Vec3 at = gameMenu.MiniPos + Vec3(0, -1, 0), up(0, 0, 1);
    plat::MatrixLookAtLH(&view, &gameMenu.MiniPos, &at, &up);
    plat::MatrixPerspectiveFovLH(&proj, (gameMenu.MiniCameraAng + 20) * plat::kDegToRad, 0.857142866f, 1, 2000);
    Dev()->SetTransform(plat::TS_VIEW, view);
    Dev()->SetTransform(plat::TS_PROJECTION, proj);
    // The scale lives in the world matrix, which is why project below scales points itself and
    // passes an identity world.
    plat::MatrixScaling(&world, scale, scale, scale);
    Dev()->SetTransform(plat::TS_WORLD, world);
    Dev()->SetRenderState(plat::RS_LIGHTING, 1);
    DrawMesh(&game.Stage);
    Dev()->SetRenderState(plat::RS_LIGHTING, 0);

    plat::MatrixIdentity(&id);
    auto project = [&](const Vec3& p) {
        Vec3 q, s = p * scale;
        plat::Vec3Project(&q, &s, &mini, &proj, &view, &id);
        return q;
    };
    plat::Texture* t = game.lpGameText;
    if (app.lpSprite) app.lpSprite->Begin();
    const _JUDGE& j = game.Judge;
    // Two opposite floor corners of the judge box, projected, give the screen rectangle that marks
    // the goal.
    const Vec3 p1 = project(Vec3(j.Min.x, j.Min.y, j.Max.z));
    const Vec3 p2 = project(Vec3(j.Max.x, j.Min.y, j.Min.z));
    const float w = p2.x - p1.x, h = p2.y - p1.y;
    Sprite(app.lpWhite, Rect{0, 0, 1, 1}, Vec2(w, h), Vec2(p1.x, p1.y), 0x8000FFFF);
    Sprite(t, Rect{245, 265, 304, 309}, Vec2(1, 1), Vec2(p1.x + w / 2 - 27, p1.y + 0.7f * h - 39));

    // Each icon's pointer tip, its right-middle pixel, sits on the can; the current
    // player's comes last, on top.
    auto icon = [&](int i) {
        const Vec3 q = project(game.Can[i].Pos);
        const long n = game.No[i];
        Sprite(t, Rect{199, 265 + 36 * n, 242, 298 + 36 * n}, Vec2(1, 1), Vec2(q.x - 42, q.y - 16));
        return q;
    };
    for (int i = 0; i < game.Ninzu && i < 4; i++)
        if (i != game.PlayerNo) icon(i);
    const Vec3 q = icon(game.PlayerNo);

    gameMenu.IconAlpha += gameMenu.IconAlphaPlus;
    // With a step of 4 from 100, the alpha climbs to 204, turns, and falls to 28 before turning
    // again.
    if (gameMenu.IconAlpha < 30 || gameMenu.IconAlpha > 200) gameMenu.IconAlphaPlus = -gameMenu.IconAlphaPlus;
    // The blinking marker blends by destination alpha; the usual inverse-source-alpha blend is
    // restored right after.
    Dev()->SetRenderState(plat::RS_DESTBLEND, plat::BLEND_DESTALPHA);
    Sprite(t, Rect{341, 267, 384, 300}, Vec2(1, 1), Vec2(q.x - 42, q.y - 16),
           uint32_t(gameMenu.IconAlpha) << 24 | 0xFFFFFFu);
    Dev()->SetRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    if (app.lpSprite) app.lpSprite->End();
}

}  // namespace

void RestartFromStart() {
    game.CameraConditionFlg = 0;
    // Puts the can back at the start point and clears the shot state so the turn begins again; no
    // stroke is added here.
    game.Can[game.PlayerNo].Pos = Vec3(0, 7, 0);
    game.ShotFlg = 0;
    game.Iniflg = 0;
}

int TotalStrokeDigits(int total, int* slot, int* digit) {
    // At most three digits are kept: 1234 shows as 234.
    int n = total >= 1000 ? total % 1000 : total;
    int count = 0;
    const bool hundreds = n / 100 != 0;
    if (hundreds) {
        slot[count] = 0;
        digit[count++] = n / 100;
    }
    n %= 100;
    // A zero tens digit is drawn only after a hundreds digit. 105 gives 1, 0, 5 in slots 0, 1, 2,
    // while 7 gives one digit, in slot 2.
    if (n / 10 != 0 || hundreds) {
        slot[count] = 1;
        digit[count++] = n / 10;
    }
    slot[count] = 2;
    digit[count++] = n % 10;
    return count;
}

void GameMenuKey() {
    // Releasing Enter rearms the latch, so holding it opens the menu only once.
    if (!Down(plat::VK_RETURN)) {
        turn.EnterKeyFlg = 0;
        return;
    }
    if (turn.EnterKeyFlg == 0) {
        PlayRoundSound(RoundSound::lpSMenuEnter);
        turn.EnterKeyFlg = 1;
        turn.Menu = 1;
    }
}

int GameMenu(int* MenuFlg, int* EnterKeyFlg) {
    int& cursor = gameMenu.GetMenuFlg;
    // Enter closes the menu with the cursor back on item 0, but the menu is still drawn this
    // frame.
    if (Down(plat::VK_RETURN) && *EnterKeyFlg == 0) {
        cursor = 0;
        *EnterKeyFlg = 1;
        *MenuFlg = 0;
        PlayRoundSound(RoundSound::lpSMenuEnter);
    }
    // Up and Down wrap round the four items. EnterKeyFlg latches all three keys together, so each
    // press moves one step and a second key held in the same frame is ignored.
    if (Down(plat::VK_UP) && *EnterKeyFlg == 0) {
        PlayRoundSound(RoundSound::lpSMenuSelect);
        *EnterKeyFlg = 1;
        cursor = cursor == 0 ? 3 : cursor - 1;
    }
    if (Down(plat::VK_DOWN) && *EnterKeyFlg == 0) {
        PlayRoundSound(RoundSound::lpSMenuSelect);
        *EnterKeyFlg = 1;
        cursor = cursor == 3 ? 0 : cursor + 1;
    }
    // Z has no latch and acts on any frame it is held; clearing MenuFlg keeps it from acting
    // twice.
    if (Down('Z')) {
        // The gauges must not take this press as well.
        game.KeyFlg = 1;
        PlayRoundSound(RoundSound::lpSMenuEnter);
        int result = 0;
        if (cursor == 1) RestartFromStart();
        if (cursor == 2) game.CharBox[game.PlayerNo].GiveUpFlg = 1;
        if (cursor == 3) result = 1;
        cursor = 0;
        *MenuFlg = 0;
        return result;
    }
    if (!Down(plat::VK_UP) && !Down(plat::VK_DOWN) && !Down(plat::VK_RETURN)) *EnterKeyFlg = 0;
    GameMenuDraw(cursor);
    return 0;
}

void GameMenuDraw(int GetMenuFlg) {
    if (!Dev()) return;
    // The rest of the frame (fade-out, present) and the next frame's start draw through the
    // game screen's viewport and camera.
    const plat::Viewport viewport = Dev()->GetViewport();
    const Matrix view = Dev()->GetTransform(plat::TS_VIEW);
    const Matrix proj = Dev()->GetTransform(plat::TS_PROJECTION);
    // The world transform is saved as well, since DrawMiniMap replaces it with the map scale.
    const Matrix world = Dev()->GetTransform(plat::TS_WORLD);

    if (app.lpSprite) app.lpSprite->Begin();
    DrawItemsAndTable(GetMenuFlg);
    if (app.lpSprite) app.lpSprite->End();
    // The map is drawn after the sprite batch ends, because it sets its own viewport and
    // transforms and opens its own batch.
    DrawMiniMap();

    Dev()->SetViewport(viewport);
    Dev()->SetTransform(plat::TS_VIEW, view);
    Dev()->SetTransform(plat::TS_PROJECTION, proj);
    Dev()->SetTransform(plat::TS_WORLD, world);
}
