// The score screen's overlays: banner, results table, white curtain and closing iris.
#include <cstdio>

#include "app/app_state.h"
#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "platform/video/font.h"
#include "platform/input/keys.h"
#include "platform/video/sprite.h"
#include "platform/system/translate.h"
#include "results/score_overlay.h"
#include "results/score_state.h"
#include "round/round_state.h"

using plat::Rect;
using plat::Vec2;

namespace {

// Source rectangles on the lpScore sheet. The three rows are each 77 pixels high, and kRowY places
// them 110 apart on screen.
const Rect kHeading{0, 0, 380, 51};
const Rect kBanner{1, 52, 380, 108};
const Rect kRows[3] = {{0, 111, 505, 188}, {0, 191, 505, 268}, {0, 271, 505, 348}};
const float kRowY[3] = {150, 260, 370};
const Rect kCaption{260, 351, 462, 415};
const Rect kIrisMask{0, 0, 100, 100};

// Face icons sit 65 pixels apart in one strip, each 63 wide, so no 2 takes x 130 to 193.
Rect FaceIcon(int no) { return Rect{65 * no, 351, 65 * no + 63, 415}; }

bool ZHeld() { return plat::GetAsyncKeyState('Z') & 0x8000; }

void Sprite(plat::Texture* tex, const Rect& src, float scale, float x, float y, uint32_t color = 0xFFFFFFFF) {
    if (!app.lpSprite) return;
    const Vec2 s(scale, scale), at(x, y);
    app.lpSprite->Draw(tex, &src, &s, nullptr, 0, &at, color);
}

// lpWhite stretched to w x h at (x, y).
void Panel(float x, float y, float w, float h, uint32_t color) {
    plat::Texture* white = app.lpWhite;
    if (!app.lpSprite || !white) return;
    const Vec2 s(w / float(white->width), h / float(white->height)), at(x, y);
    app.lpSprite->Draw(white, nullptr, &s, nullptr, 0, &at, color);
}

// The black outside the square of side EnSize centred on (Enx, Eny), and the mask's disc in it.
void DrawIrisShape() {
    const ScoreState& s = score;
    const float half = s.EnSize / 2;
    // These are the gaps on a 640 by 480 screen: EnSize 250 at (320, 240) leaves 115 above and
    // below and 195 at each side, and the 100-pixel mask is scaled by 2.5. At EnSize 0 the top and
    // bottom panels cover the screen and no mask is drawn.
    const float below = 480 - (s.Eny + half), above = s.Eny - half;
    const float left = s.Enx - half, right = 640 - (s.Enx + half);
    if (below > 0) Panel(0, s.Eny + half, 640, below, 0xFF000000);
    if (above > 0) Panel(0, 0, 640, above, 0xFF000000);
    if (left > 0) Panel(0, 0, left, 480, 0xFF000000);
    if (right > 0) Panel(s.Enx + half, 0, right, 480, 0xFF000000);
    if (s.EnSize > 0) Sprite(scoreAssets.lpEn, kIrisMask, s.EnSize / 100, s.Enx - half, s.Eny - half);
}

// One step of the iris; true when the screen has been left.
bool IrisStep() {
    ScoreState& s = score;
    ScoreFrameState& f = scoreFrame;
    switch (s.EnFlg) {
        case 0:
            // Fewer than four players close on the screen centre, while four keep the centre that
            // ScoreInit set.
            if (game.Ninzu != 4) {
                s.Enx = 320;
                s.Eny = 240;
            }
            s.EnSize -= 20;
            // Starting from 1300 and shrinking 20 a frame, the opening passes -20 on the 67th
            // frame.
            if (s.EnSize >= -20) return false;
            // Four players: the last place gets its caption and a last close-up first.
            if (game.Ninzu == 4 && s.BiriAng != -35) {
                s.EnFlg = 1;
                s.EnSize = 0;
                return false;
            }
            ScoreExit();
            return true;
        case 1:
            s.EnSize = 0;
            f.Alpha3 += 5;
            // Alpha3 rises 5 a frame and reaches 255 on the 51st frame; it is then put back to 250
            // and held there.
            if (f.Alpha3 % 255 == 0) {
                f.Alpha3 -= 5;
                s.EnFlg = 2;
            }
            return false;
        case 2:
            f.AL4 += 5;
            s.BiriAng = -35;
            if (f.AL4 % 255 == 0) {
                f.AL4 -= 5;
                if (game.Ninzu == 4) s.EnFlg = 3;
            }
            return false;
        case 3:
            s.Enx = 320;
            s.Eny = 240;
            s.EnSize += 40;
            if (s.EnSize > 250) s.EnSize = 250;
            // A fresh press: the one that started the iris may still be held.
            if (!ZHeld()) s.EnterFlg1 = 0;
            else if (s.EnterFlg1 == 0) {
                s.EnterFlg1 = 1;
                s.EnFlg = 4;
            }
            return false;
        default:
            s.EnSize -= 20;
            if (s.EnSize >= -20) return false;
            ScoreExit();
            return true;
    }
}

}  // namespace

void ScoreBanner() {
    ScoreFrameState& f = scoreFrame;
    f.x += 10;
    // Past -20 the net step is 5 a frame, and past 50 it is zero, so the banner settles.
    if (f.x >= -20) f.x -= 5;
    if (f.x >= 50) {
        f.x -= 5;
        // A lone player skips the table and goes straight to the closing iris.
        if (game.Ninzu == 1) game.KeyFlg = 3;
        // This runs only while the sound latch is free: the voice plays once and x is pinned at
        // 51.
        if (score.OnFlg1 == 0) {
            PlaySound(audio.lpSSample5);
            scoreSounds.Voice++;
            f.x = 51;
            score.OnFlg1 = 1;
        }
    }
    Sprite(scoreAssets.lpScore, kBanner, 1.5f, f.x, 300);
}

void ScoreTable() {
    ScoreState& s = score;
    ScoreFrameState& f = scoreFrame;
    f.Alpha += 5;
    // Alpha is held at 145 once it reaches 150, so the veil stays part-transparent.
    if (f.Alpha % 150 == 0) f.Alpha -= 5;
    f.y += 5;
    // The heading stops at 15, and from then on the rows slide in. Each row starts once the one
    // above is at 400 or less, which is 24 frames later.
    if (f.y >= 20) {
        f.y -= 5;
        f.stx[0] -= 10;
        if (f.stx[0] <= 400) f.stx[1] -= 10;
        if (f.stx[1] <= 400) f.stx[2] -= 10;
    }
    Panel(0, 0, 640, 480, uint32_t(f.Alpha) << 24);
    Sprite(scoreAssets.lpScore, kHeading, 1.5f, 30, f.y);
    if (game.Ninzu != 1) {
        Sprite(scoreAssets.lpScore, kRows[0], 1, f.stx[0], kRowY[0]);
        Sprite(scoreAssets.lpScore, kRows[1], 1, f.stx[1], kRowY[1]);
    }
    if (game.Ninzu == 3 || game.Ninzu == 4) Sprite(scoreAssets.lpScore, kRows[2], 1, f.stx[2], kRowY[2]);

    for (int k = 0; k < 3; k++) {
        // A row that has reached 150 is pinned there and gets its face and stroke count, found by
        // rank.
        if (f.stx[k] > 150) continue;
        f.stx[k] = 150;
        for (int i = 0; i < game.Ninzu && i < 4; i++) {
            if (game.CharBox[i].Rank != k + 1) continue;
            const int no = game.No[i];
            if (no >= 0 && no <= 3) Sprite(scoreAssets.lpScore, FaceIcon(no), 1.5f, 260, float(120 + 110 * k));
            if (app.lpFont) {
                char text[64];
                std::snprintf(text, sizeof text, _("クリア打数:%d"), game.CharBox[i].TotalDasu);
                const Rect at{360, 160 + 110 * k, 640, 480};
                app.lpFont->DrawText(text, at, plat::DT_NOCLIP, 0xFFFF0000);
            }
        }
    }

    if (!ZHeld()) s.EnterFlg1 = 0;
    if (ZHeld() && s.EnterFlg1 == 0) {
        s.EnterFlg1 = 1;
        game.KeyFlg = 2;
        // Four players go on to the camera pan and the rock; everyone else goes straight to the
        // iris.
        if (game.Ninzu == 4) s.XFlg = 1;
        else game.KeyFlg = 3;
    }
}

void ScoreCurtain() {
    ScoreFrameState& f = scoreFrame;
    f.Alpha2 += 5;
    // Alpha2 goes from 0 to 255 in 51 frames, and the panels slide out by up to their own size: at
    // 51 the top one has moved 48 pixels up.
    if (f.Alpha2 > 255) f.Alpha2 = 255;
    const float a = float(f.Alpha2);
    Panel(0, -240 * a / 255, 640, 240, 0xFFFFFFFF);
    Panel(0, 240 + 240 * a / 255, 640, 240, 0xFFFFFFFF);
    Panel(320 + 320 * a / 255, 0, 320, 480, 0xFFFFFFFF);
    Panel(-320 * a / 255, 0, 320, 480, 0xFFFFFFFF);
}

void ScoreIris() {
    const bool left = IrisStep();
    // The music fades by 100 hundredths of a decibel each frame from the caption on, but not on
    // the frame that leaves.
    if (!left && score.EnFlg != 0) {
        scoreFrame.Vol -= 100;
        SetMusicVolume(scoreFrame.Vol);
    }
    DrawIrisShape();
    if (left) return;  // the title's now: nothing of this screen's pictures is left
    // The caption's alpha is the fade-in less the fade-out, so 250 - 100 shows at 150; below zero
    // the caption is hidden.
    const int alpha = scoreFrame.Alpha3 - scoreFrame.AL4;
    Sprite(scoreAssets.lpScore, kCaption, 1, 400, 400, uint32_t(alpha < 0 ? 0 : alpha) << 24 | 0xFFFFFF);
}
