// The front end's pictures. All screens lie on one horizontal strip: every panel, model and
// board sits at an x that falls by 32 pixels per step of Slide, so a screen change slides the
// old screen out and the new one in. Everything is drawn every frame; what belongs to other
// screens simply lies off screen.
#include "title/start_draw.h"

#include <algorithm>

#include <cmath>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "gfx/xfile.h"
#include "platform/video/device.h"
#include "platform/video/font.h"
#include "platform/system/rand.h"
#include "platform/video/sprite.h"
#include "play/planner.h"
#include "platform/system/translate.h"
#include "records/record_marks.h"
#include "records/records_screen.h"
#include "round/round_state.h"
#include "title/start.h"
#include "title/title_extras.h"
#include "title/title_sprites.h"
#include "title/title_state.h"
#include "stages/stage_list.h"
#include "stages/stage_pictures.h"
#include "title/stage_pages.h"

using plat::Matrix;
using plat::Rect;
using plat::Vec2;
using plat::Vec3;

namespace {

// Sprite rotations below are in radians: kPi turns a sprite upside down, and kPi / 2 turns it a
// quarter.
constexpr float kPi = 3.14159265f;
// The stage description panel's inner width, from the text's left edge to the panel's border.
constexpr long kSelectTextWidth = 285;

const char* const kVersion = "Ver.1.05";
// The notice agrees with the licence (--version says the same); a translation words it in its language.
const char* const kNotice = N_("Copyright (C) the Pomelane developers. Free software under GPL-3.0-or-later.");
// These strings are marked with N_ for translation and looked up through _() only where they are
// drawn.
const char* const kOptionNotice = N_("フルスクリーン設定は次回起動時から有効です。");
// Indexed by mode: entry 1 when game.SelectStageType is 1, entry 0 otherwise.
const char* const kModeText[2] = {N_("選んだステージで遊ぼう!!"), N_("決められた複数のステージを回ろう!!")};

plat::Device* Dev() { return app.lpD3DDevice; }

// Each helper below takes degrees, builds a fresh matrix through the platform call and returns it
// by value.
float Rad(float deg) { return deg * plat::kDegToRad; }
Matrix RotX(float deg) { Matrix m; plat::MatrixRotationX(&m, Rad(deg)); return m; }
Matrix RotY(float deg) { Matrix m; plat::MatrixRotationY(&m, Rad(deg)); return m; }
Matrix RotZ(float deg) { Matrix m; plat::MatrixRotationZ(&m, Rad(deg)); return m; }
Matrix Trans(float x, float y, float z) { Matrix m; plat::MatrixTranslation(&m, x, y, z); return m; }
Matrix Scale(float s) { Matrix m; plat::MatrixScaling(&m, s, s, s); return m; }
Matrix Identity() { Matrix m; plat::MatrixIdentity(&m); return m; }
Vec3 Turn(const Vec3& v, const Matrix& m) { Vec3 o; plat::Vec3TransformCoord(&o, &v, &m); return o; }

// Clamps to 0..255 and moves the value into the top byte: 300 gives 0xFF000000, -5 gives 0.
uint32_t Alpha8(int a) { return uint32_t(a < 0 ? 0 : a > 255 ? 255 : a) << 24; }
uint32_t W(int a) { return Alpha8(a) | 0xFFFFFF; }
uint32_t Yel(int a) { return Alpha8(a) | 0xFFFF00; }
uint32_t Grn(int a) { return Alpha8(a) | 0x00FF00; }
using title_draw::kOpaque;

// The human / computer label; the planning computer's two skills have labels of their own
// below the sheet's original pictures.
Rect ComLabel(int com) {
    // The two planning skills have rows of their own. Com 0 takes the row at y 197, and every
    // other value the row 42 pixels below.
    if (com == kComGood) return Rect{881, 545, 975, 585};
    if (com == kComExpert) return Rect{881, 588, 975, 628};
    const long m = com == 0 ? 0 : 1;
    return Rect{881, 197 + 42 * m, 975, 237 + 42 * m};
}
using title_draw::R;
using title_draw::Spr;
using title_draw::Text;

// DrawOpening switches the factors for the sparks and then sets them back to source alpha over
// inverse source alpha.
void Blend(uint32_t src, uint32_t dst) {
    Dev()->SetRenderState(plat::RS_SRCBLEND, src);
    Dev()->SetRenderState(plat::RS_DESTBLEND, dst);
}

// Inclusive range test on the current screen number.
bool On(int lo, int hi) { return title.SceneFlg >= lo && title.SceneFlg <= hi; }

// Title menu and options: the option panel that slides in from the left.
void DrawOptionPanel() {
    const TitleState& t = title;
    plat::Texture* tx = t.lpText;
    // Each OptionMoji step moves the panel 32 pixels right; at 0 it lies at x -590, off the left
    // edge.
    const float o = 32.0f * float(t.OptionMoji.Now);
    // The second page scrolls the original rows up and out.
    const float p = 24.0f * float(titleExtras.MorePage.Now);
    Spr(tx, R(667, 374, 758, 420), -590 + o, 280 - p, kOpaque);
    Spr(tx, R(667, 423, 954, 467), -590 + o, 360 - p, kOpaque);
    const Vec2 markCentre(12.5f, 22);
    for (int row = 0; row < 2; row++) {
        // Row 0 is the music setting and row 1 full screen. A value of 0 or 1 shifts both markers
        // 110 pixels between the two choices.
        const int v = row == 0 ? t.OptionMusicFlg : app.FullScreenFlg;
        const float y = 280.0f + 80.0f * float(row) - p;
        Spr(tx, R(761, 376, 786, 420), -260 + o + 110.0f * float(v), y, kOpaque);
        // The second marker is drawn turned by kPi about its centre, 100 pixels right of the
        // first.
        Spr(tx, R(761, 376, 786, 420), -160 + o + 110.0f * float(v), y, kOpaque, Vec2(1, 1), &markCentre, kPi);
        Spr(tx, R(789, 376, 876, 420), -240 + o, y, kOpaque);
        Spr(tx, R(879, 376, 965, 420), -130 + o, y, kOpaque);
    }
    // The cursor triangle marks row 0 or row 1, 83 pixels apart; any larger OptionTriangleFlg
    // hides it.
    if (t.OptionTriangleFlg <= 1)
        Spr(game.lpGameText, R(307, 265, 336, 293), -290 + o, 287.0f + 83.0f * float(t.OptionTriangleFlg) - p, kOpaque);
    Text(app.lpFont, _(kOptionNotice), long(-590 + o), long(410 - p), 0xFFFFFF00);
    DrawOptionsSecondPage();
}

// Options to characters: lettering, version, notice, title icons, menu, notes, players panel.
void DrawTitleLayer(int TA) {
    TitleState& t = title;
    TitleRunState& r = titleRun;
    plat::Texture* tx = t.lpText;
    const float s = float(t.Slide.Now);
    const float tt = 24.0f * float(t.TitleMoji.Now);
    // This WavePos sways only this layer's icons and is overwritten in DrawStartScreens before the
    // later layers read it.
    r.WavePos = Vec2(15.0f * std::cos(Rad(float(3 * r.Ang))), 5.0f * std::sin(Rad(float(r.Ang))));
    const float wx = r.WavePos.x, wy = r.WavePos.y;

    Text(app.lpFont, kVersion, 500, long(170 - tt), Yel(TA));
    Text(app.lpFont, _(kNotice), 100, long(460 + tt), Yel(TA));
    Spr(tx, R(2, 80, 402, 148), 150, 50 - tt, W(TA));
    Spr(tx, R(156, 2, 491, 70), 150, 125 - tt, W(TA));
    Spr(tx, R(2, 2, 77, 77), 80 + wx, 50 - tt - wy, W(TA));
    Spr(tx, R(80, 2, 153, 77), 210 - wx, 50 - tt + wy, W(TA));
    // Menu entries slide 32 pixels left per Slide step, so they leave the screen as the players
    // screen comes in.
    Spr(tx, R(2, 151, 130, 191), 256 - 32 * s, 245, W(TA));
    Spr(tx, R(2, 238, 160, 279), 241 - 32 * s, 285, W(TA));
    Spr(tx, R(2, 282, 159, 323), 241.5f - 32 * s, 325, W(TA));
    Spr(tx, R(2, 326, 100, 367), 271 - 32 * s, 365, W(TA));
    Spr(recordMarks.lpRecords, SheetRect(records_sheet::kMenuEntry), 240 - 32 * s, 405, W(TA));

    // The notes bob: OnpuY moves by 0.15 * Y a frame, and Y flips sign as soon as OnpuY leaves
    // 0..5.
    r.OnpuY += 0.15f * float(r.Y);
    if (r.OnpuY > 5 || r.OnpuY < 0) r.Y = int8_t(-r.Y);
    // Integer division gives 0 for screens -1 to 1 and 1 for screens 2 and 3, moving the two notes
    // 15 pixels further apart on the players screen.
    const float q = float(t.SceneFlg / 2);
    const float onpu = 32.0f * float(t.Onpu.Now);
    // Both the menu row (40 pixels a row) and the player count (49 pixels per player past the
    // first) are added on every screen.
    const float y = 240 + r.OnpuY + 40.0f * float(t.StartMenuFlg) + 49.0f * float(game.Ninzu - 1);
    Spr(tx, R(988, 16, 1021, 62), 205 - 15 * q + onpu, y, Grn(TA));
    Spr(tx, R(988, 16, 1021, 62), 400 + 15 * q + onpu, y, Grn(TA));

    Spr(tx, R(221, 285, 414, 478), 864 - 32 * s, 241, kOpaque);
}

// Players to stage: character heading, parameters, who is choosing, who has chosen.
void DrawCharacterLayer() {
    TitleState& t = title;
    const TitleRunState& r = titleRun;
    plat::Texture* tx = t.lpText;
    const float s = float(t.Slide.Now);
    const float wx = r.WavePos.x, wy = r.WavePos.y;
    const int p = t.SelectPlayerNo;

    // The heading hangs at y -460 and drops 24 pixels per CharMoji step.
    Spr(tx, R(494, 2, 686, 63), 180 + wx, -460 + 24.0f * float(t.CharMoji.Now) + wy, kOpaque);
    Spr(tx, R(475, 140, 878, 315), 1515 - 32 * s, 355, kOpaque, Vec2(1, 0.7f));
    // The label of the choosing player is picked from the sheet by p, one row every 42 pixels.
    Spr(tx, R(475, 374 + 42 * p, 664, 413 + 42 * p), 1530 - 32 * s, 120, kOpaque);
    for (int k = 0; k < 4; k++) {
        // One bar per point of the highlighted character's parameter k. Rows are 44 * 0.7 apart to
        // match the panel drawn at 0.7 height.
        for (int j = 0; j < t.Parameters[t.CharNo][k]; j++)
            Spr(tx, R(860, 2, 916, 34), 1678 - 32 * s + 43.0f * float(j), 359 + 44 * 0.7f * float(k), kOpaque,
                Vec2(0.99f, 0.7f));
        // Any arrow shrunk elsewhere grows back by 0.05 a frame and is capped at 1; from 0 it
        // takes 20 frames.
        t.ArrowSize[k] += 0.05f;
        if (t.ArrowSize[k] > 1.0f) t.ArrowSize[k] = 1.0f;
    }
    Spr(tx, ComLabel(game.CharGet[p].Com), 1325 - 32 * s, 400, kOpaque);
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        // Only players who have already decided get a row here.
        if (game.Player[i].DecideFlg != 1) continue;
        const int c = game.Player[i].CharaNo;
        Spr(tx, R(860 + 32 * i, 37, 889 + 32 * i, 62), 1285 - 32 * s, 10.0f + 35.0f * float(i), kOpaque);
        Spr(tx, ComLabel(game.CharGet[i].Com), 1325 - 32 * s, 10.0f + 35.0f * float(i), kOpaque,
            Vec2(0.7f, 0.7f));
        Spr(tx, R(771 + 36 * c, 318, 804 + 36 * c, 351), 1400 - 32 * s, 5.0f + 36.0f * float(i), kOpaque);
        // The highlighted character's panel names the player who took it.
        if (c == t.CharNo) {
            Spr(tx, R(475 + 74 * i, 318, 546 + 74 * i, 371), 1435 - 32 * s, 250, kOpaque);
            if (i < 3) Spr(tx, R(881, 140, 983, 194), 1500 - 32 * s, 250, kOpaque);
        }
    }

    // The last player's index; a player count outside 1..4 falls back to player 0.
    const int last = game.Ninzu >= 1 && game.Ninzu <= 4 ? game.Ninzu - 1 : 0;
    t.WorkFlg = game.Player[last].DecideFlg == 1 ? 1 : 0;
    // Drawing has a side effect here: on screen 3, once the last player has decided, CharSelectEnd
    // runs and moves on to the mode screen.
    if (t.WorkFlg == 1 && t.SceneFlg == 3) CharSelectEnd();
}

void DrawArrows(int SA) {
    const TitleState& t = title;
    plat::Texture* tx = t.lpText;
    const Rect arrow = R(833, 2, 857, 49);
    const float s = float(t.Slide.Now);
    const float a = 32.0f * float(t.ArrowMove.Now);
    const Vec2 centre(12, 23);
    const float* size = t.ArrowSize;
    // Arrows 0 and 1 follow ArrowMove instead of Slide. The 23 - 23 * size offsets keep a shrunk
    // arrow near the place of the full-size one.
    Spr(tx, arrow, 1230 - a, 185 + 23 - 23 * size[1], W(SA), Vec2(size[1], size[1]));
    Spr(tx, arrow, 650 - a, 187 - (23 - 23 * size[0]), W(SA), Vec2(size[0], size[0]), &centre, kPi);
    // Arrows 2 and 3 are turned a quarter and three quarters about their centre and slide with the
    // character panel.
    Spr(tx, arrow, 1360 - 32 * s + 12 - 12 * size[2], 360, kOpaque, Vec2(size[2], size[2]), &centre, kPi / 2);
    Spr(tx, arrow, 1360 - 32 * s - (12 - 12 * size[3]), 435, kOpaque, Vec2(size[3], size[3]), &centre,
        3 * kPi / 2);
}

// Characters to the set-up fade: mode and stage headings, text boxes and texts.
void DrawModeStageLayer(int SA) {
    const TitleState& t = title;
    const TitleRunState& r = titleRun;
    const float wx = r.WavePos.x, wy = r.WavePos.y;
    // The mode and stage headings and boxes each move 24 pixels per step of their own move.
    const float m = 24.0f * float(t.ModeMoji.Now), g = 24.0f * float(t.StageMoji.Now);
    Spr(t.lpText, R(547, 67, 746, 135), 170 + wx, -460 + wy + m, W(SA));
    // lpSell may be missing; when present it is stretched into the mode text's box.
    if (t.lpSell)
        Spr(t.lpSell, R(0, 0, t.lpSell->width, t.lpSell->height), 10, 815 - m, W(SA), Vec2(3.0f, 1.3f));
    if (app.lpFont1) {
        const int mode = game.SelectStageType == 1 ? 1 : 0;
        const Rect box{0, long(860 - m), 640, 200};
        app.lpFont1->DrawText(_(kModeText[mode]), box, plat::DT_CENTER | plat::DT_NOCLIP, W(SA));
        // With more than one course, the mission's: up and down choose it.
        if (mode == 1 && CourseCount() > 1) {
            const Rect line{0, long(900 - m), 640, 40};
            // Shows which course holds the chosen stage, counted from 1.
            app.lpFont2->DrawText(CoursePicker(CourseOf(game.StageNo), CourseCount()), line, plat::DT_CENTER | plat::DT_NOCLIP, Yel(SA));
        }
    }
    Spr(t.lpText, R(749, 67, 1016, 137), 120 + wx, -460 + wy + g, W(SA));
    const int k = game.StageNo;
    const StageDescription& stage = StageAt(k);
    // The stage's plate picture when its sheet is loaded; otherwise its translated name as text.
    if (plat::Texture* plate = StageSheet(stage.Plate))
        Spr(plate, stage.Plate.Rect, 10, 900 - g, W(SA));
    else
        Text(app.lpFont1, _(stage.Name.c_str()), 20, long(910 - g), W(SA));
    if (t.lpSell)
        Spr(t.lpSell, R(0, 0, t.lpSell->width, t.lpSell->height), 320, 770 - g, W(SA), Vec2(1.53f, 1.5f));
    // A translated line too long for the panel goes on to the next; a line that fits is left as written.
    if (app.lpFont2)
        if (const std::string text = StageSelectText(k); !text.empty())
            Text(app.lpFont2, app.lpFont2->Wrap(text, kSelectTextWidth).c_str(), 335, long(800 - g), Yel(SA));
    DrawStageSelectRecord(k, 350, 590 - g, W(SA));
    // The page picker appears only when there is more than one page.
    if (StagePageCount() > 1 && app.lpFont2)
        app.lpFont2->DrawText(CoursePicker(t.StagePage, StagePageCount()), Rect{10, long(866 - g), 310, 30},
                              plat::DT_CENTER | plat::DT_NOCLIP, Yel(SA));
}

void DrawSky() {
    TitleRunState& r = titleRun;
    // The sky turns 0.1 degree a frame and wraps at 360.
    r.SkyRotY += 0.1f;
    if (r.SkyRotY >= 360) r.SkyRotY = 0;
    Dev()->SetRenderState(plat::RS_LIGHTING, 1);
    Dev()->SetRenderState(plat::RS_NORMALIZENORMALS, 1);
    Dev()->SetTransform(plat::TS_WORLD, RotY(r.SkyRotY) * Scale(10));
    // The sky fades in as the opening's Alpha falls from 255 to 0.
    DrawMeshAlpha(&app.Sky, 1.0f - float(r.Alpha) / 255.0f);
}

// The carousel of the four characters; the highlighted one turns to the camera and swings.
void DrawCharacters() {
    TitleState& t = title;
    TitleRunState& r = titleRun;
    // The swing rises 2 degrees a frame up to 130, then falls 10 a frame down to -45, and rises
    // again.
    r.CharRot += r.SwingRotPlus;
    if (r.CharRot >= 130) r.SwingRotPlus = -10;
    if (r.CharRot <= -45) r.SwingRotPlus = 2;
    const Matrix tilt = RotZ(-27);
    for (int i = 0; i < 4; i++) {
        // Each character stands 150 units from (0, 0, 390), at SetRot[i] + Rot degrees around it.
        const Vec3 c = Vec3(0, 0, 390) + Turn(Vec3(150, 0, 0), RotY(t.SetRot[i] + float(t.Rot)));
        const bool lit = i == t.CharNo;
        const Matrix base = (lit ? RotY(80) : Identity()) *
                            Trans(c.x + 1230 - 32.0f * float(t.Slide.Now), c.y - 60, c.z);
        // Only the highlighted character swings, and only if game.Not is 0 for it. A character
        // with Not at 1 is drawn at 0.2 brightness.
        const Matrix swing = lit && game.Not[i] == 0 ? RotY(float(r.CharRot)) : Identity();
        const float bright = 1.0f - 0.8f * float(game.Not[i]);
        CHARBOX& box = game.CharBox[i];
        Dev()->SetTransform(plat::TS_WORLD, base);
        DrawMeshDiffuse(&box.Foot, bright, 1);
        // With the left-most matrix applied first, the body swings, is tilted, is lifted 39.2
        // above the foot, and is then placed like the foot.
        Dev()->SetTransform(plat::TS_WORLD, swing * tilt * Trans(3, 39.2f, 0) * base);
        DrawMeshDiffuse(&box.Body, bright, 1);
        Dev()->SetTransform(plat::TS_WORLD, tilt * Trans(3, 60, 0) * base);
        DrawMeshDiffuse(&box.Head, bright, 1);
    }
}

// A player's stage's picture where a model would stand: a 4:3 card, dimmed as the models are,
// seen from both sides as it spins.
void DrawStagePicture(plat::Texture* picture, float bright, float alpha) {
    // Brightness and alpha are clamped to 0..1 and scaled to bytes; the three colour channels get
    // the same value, so the card is only dimmed.
    const uint8_t b = uint8_t(std::clamp(bright, 0.0f, 1.0f) * 255), a = uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255);
    const uint32_t c = uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(b) << 8 | b;
    // A 1.6 by 1.2 quad, 4:3, with the whole texture drawn as a two-triangle fan.
    const TLVERTEX quad[4] = {
        {Vec3(-0.8f, 0.6f, 0), c, Vec2(0, 0)},
        {Vec3(0.8f, 0.6f, 0), c, Vec2(1, 0)},
        {Vec3(0.8f, -0.6f, 0), c, Vec2(1, 1)},
        {Vec3(-0.8f, -0.6f, 0), c, Vec2(0, 1)},
    };
    Dev()->SetRenderState(plat::RS_LIGHTING, 0);
    // Culling is off so the back of the spinning card shows. Afterwards culling goes back to
    // counter-clockwise and lighting back on.
    Dev()->SetRenderState(plat::RS_CULLMODE, plat::CULL_NONE);
    Dev()->SetFVF(kTlVertexFvf);
    Dev()->SetTexture(0, picture);
    Dev()->DrawPrimitiveUP(plat::PT_TRIANGLEFAN, 2, quad, sizeof(TLVERTEX));
    Dev()->SetTexture(0, nullptr);
    Dev()->SetRenderState(plat::RS_CULLMODE, plat::CULL_CCW);
    Dev()->SetRenderState(plat::RS_LIGHTING, 1);
}

// The three stage previews; the highlighted one spins, tilted towards the camera.
void DrawStagePreviews() {
    TitleState& t = title;
    TitleRunState& r = titleRun;
    // All previews fade with SelectAlpha, so they vanish with the set-up fade on screen 6.
    const float sa = float(t.SelectAlpha) / 255.0f;
    for (int i = 0; i < PageStages(); i++) {
        const float angle = StagePreviewAngle(i, t.Rot);
        // Each preview stands 20 units from (0, -5, 40), at its carousel angle.
        const Vec3 p = Vec3(0, -5, 40) + Turn(Vec3(20, 0, 0), RotY(angle));
        Matrix spin = Identity(), tilt = Identity();
        float dim = 0.8f;
        // The chosen stage's slot spins 1 degree a frame through kaiten, tilts 20 degrees towards
        // the camera and is drawn at full brightness; the others at 0.2.
        if (i == PageSlotOf(game.StageNo)) {
            r.kaiten += 1;
            if (r.kaiten >= 360) r.kaiten = 0;
            spin = RotY(float(r.kaiten));
            tilt = RotX(-20);
            dim = 0;
        }
        // Moves in world units, not pixels: Slide 0 puts the carousel at x 640, Slide 80 at 0,
        // Slide 60 at 160.
        const float x = p.x + 640 - (float(t.Slide.Now) / 80.0f) * 640;
        Dev()->SetTransform(plat::TS_WORLD, spin * Scale(StagePreviewScale(angle)) * tilt * Trans(x, p.y, p.z));
        DrawMeshDiffuse(&t.StageMesh[i], 1 - dim, sa);
        // A slot with a picture draws a card under the same transform as its model slot.
        if (t.StagePicture[i]) DrawStagePicture(t.StagePicture[i], 1 - dim, sa);
    }
}

// The free-play and mission boards, turning about a slanted axis; 90 degrees of Rot swap them.
void DrawModeBoards() {
    TitleState& t = title;
    const uint32_t c = W(t.SelectAlpha);
    // The quad is 3 by 2 units and shows only the top-left part of the texture, given by these u
    // and v limits.
    const float u = 0.5859375f, v = 0.78125f;
    const TLVERTEX quad[4] = {
        {Vec3(-1.5f, 1, 0), c, Vec2(0, 0)},
        {Vec3(1.5f, 1, 0), c, Vec2(u, 0)},
        {Vec3(1.5f, -1, 0), c, Vec2(u, v)},
        {Vec3(-1.5f, -1, 0), c, Vec2(0, v)},
    };
    Dev()->SetFVF(kTlVertexFvf);
    const Vec3 axis(1, 1, 0);
    for (int i = 0; i < 2; i++) {
        Matrix turn;
        // The two boards sit 180 degrees apart about the slanted axis. 90 of Rot adds 180 degrees,
        // so they trade places.
        plat::MatrixRotationAxis(&turn, &axis, Rad(float(2 * t.Rot + 60 + 180 * i)));
        // Each board's position is stored back into PlayMode every frame.
        t.PlayMode[i].Pos = Turn(Vec3(0, 0, -10), turn);
        const Vec3& p = t.PlayMode[i].Pos;
        Dev()->SetTransform(plat::TS_WORLD,
                            Scale(20) * Trans(p.x + 1920 - 32.0f * float(t.Slide.Now), p.y, p.z + 80));
        Dev()->SetTexture(0, t.PlayMode[i].lpTex);
        // A board whose texture did not load is skipped.
        if (t.PlayMode[i].lpTex) Dev()->DrawPrimitiveUP(plat::PT_TRIANGLEFAN, 2, quad, sizeof(TLVERTEX));
    }
    Dev()->SetTexture(0, nullptr);
}

}  // namespace

void BeginStartScene() {
    const int a = titleRun.Alpha;
    // The clear colour goes from black to dark blue-green as Alpha falls. Alpha 254 gives 0, 0
    // gives green 35 and blue 51, and 255 truncates to 0.
    const uint32_t green = uint32_t((254 - a) * 35 / 254), blue = uint32_t((254 - a) * 51 / 254);
    Dev()->SetViewport(app.GameScreen);
    Dev()->Clear(plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER, 0xFF000000 | green << 8 | blue, 1.0f);
    Dev()->BeginScene();
    Matrix view, proj;
    const Vec3 up(0, 1, 0);
    plat::MatrixLookAtLH(&view, &game.Pos, &game.LookPos, &up);
    // A 60 degree field of view at 4:3, with near and far planes at 1 and 15000.
    plat::MatrixPerspectiveFovLH(&proj, kPi / 3, 4.0f / 3.0f, 1, 15000);
    Dev()->SetTransform(plat::TS_VIEW, view);
    Dev()->SetTransform(plat::TS_PROJECTION, proj);
}

void DrawOpening() {
    TitleRunState& r = titleRun;
    TitleBurst& b = titleBurst;
    // Without the sprite object nothing of the opening is drawn.
    if (!app.lpSprite) return;
    app.lpSprite->Begin();

    // The shake after the hit: a swing every second frame, 0.7 smaller each time.
    if (r.WaveSize != 0) {
        r.WaveSceneFlg += 1;
        if (r.WaveSceneFlg >= 2) {
            r.WaveSceneFlg = 0;
            // The shake eases 0.7 towards zero and flips sign every second frame: 20, -19.3, 18.6,
            // and so on down to 0.
            if (r.WaveSize > 0) r.WaveSize = r.WaveSize - 0.7f < 0 ? 0 : r.WaveSize - 0.7f;
            else r.WaveSize = r.WaveSize + 0.7f > 0 ? 0 : r.WaveSize + 0.7f;
            r.WaveSize = -r.WaveSize;
        }
    }

    // The logo spins and grows about the screen's centre.
    const float ts = r.TitleSize;
    // The pivot scales with the logo, and the offsets keep its middle at (320, 240) while it grows
    // from the top-left.
    const Vec2 centre(125 * ts, 65 * ts);
    Spr(title.lpText, R(221, 151, 472, 282), 195 + 125 - 125 * ts, 175 + 65 - 65 * ts + r.WaveSize, W(r.Alpha),
        Vec2(ts, ts), &centre, Rad(float(r.TitleRot)));

    // Sparks are set up once until CircleInitFlg is cleared. Directions step back one degree per
    // spark, speeds run from 1 to 5.99 doubled, and sizes from 0.1 to 0.599.
    if (b.CircleInitFlg == 0) {
        b.CircleInitFlg = 1;
        for (int k = 0; k < kBurstSparks; k++) {
            b.Ang -= 1;
            const float a = Rad(float(b.Ang));
            b.CirclePos[k] = Vec2(280, 210);
            const float r1 = float(plat::Rand() % 500 + 100) / 100.0f;
            const float r2 = float(plat::Rand() % 500 + 100) / 100.0f;
            b.CirclePosPlus[k] = Vec2(std::cos(a) * r1 * 2, std::sin(a) * r2 * 2);
            b.CircleSize[k] = float(plat::Rand() % 500 + 100) / 1000.0f;
            const float green = float(plat::Rand() % 256);
            const float blue = float(plat::Rand() % 256);
            b.CircleColor[k] = plat::Color(254, green, blue, 0);
        }
    }

    if (r.TitleSize >= 1.0f) {
        // The first frame at full size starts a shake of 20.
        if (b.Flg == 0) {
            b.Flg = 1;
            r.WaveSize = 20;
        }
        Blend(plat::BLEND_SRCALPHA, plat::BLEND_DESTALPHA);
        plat::Texture* spark = title.lpEffectCircle;
        for (int k = 0; k < kBurstSparks; k++) {
            b.CirclePos[k] += b.CirclePosPlus[k];
            // Each spark falls 0.08 faster per frame.
            b.CirclePosPlus[k].y += 0.08f;
            const plat::Color& c = b.CircleColor[k];
            // The sparks fade with the opening's Alpha.
            const uint32_t argb = Alpha8(r.Alpha) | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
            const Vec2 scale(b.CircleSize[k], b.CircleSize[k]);
            if (spark) app.lpSprite->Draw(spark, nullptr, &scale, nullptr, 0, &b.CirclePos[k], argb);
        }
        Blend(plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA);
    }
    app.lpSprite->End();
}

void DrawStartScreens() {
    TitleState& t = title;
    TitleRunState& r = titleRun;
    // The title layer grows more opaque as the opening's Alpha falls.
    const int TA = 255 - r.Alpha;
    const int SA = t.SelectAlpha;

    DrawSky();
    // The models wait beside their screens on the strip: a wider picture must not show them
    // before their screen slides in.
    Dev()->KeepToGameScreen(true);
    // The characters are drawn on screens 2 to 4 only.
    if (On(2, 4)) DrawCharacters();
    // The previews and boards fade with the set-up screens (screen 6) instead of vanishing.
    if (On(4, 6)) DrawStagePreviews();
    // Lighting is off from here for the boards and the sprites.
    Dev()->SetRenderState(plat::RS_LIGHTING, 0);
    if (On(3, 6)) DrawModeBoards();
    Dev()->KeepToGameScreen(false);
    // Ang drives both sways and advances one degree a frame.
    r.Ang += 1;
    if (r.Ang >= 360) r.Ang = 0;

    if (!app.lpSprite) return;
    app.lpSprite->Begin();
    // An extra screen takes the place of every 2D layer below.
    if (ExtraScreenShown()) {
        DrawExtraScreen();
        app.lpSprite->End();
        return;
    }
    if (t.SceneFlg == 1 || t.SceneFlg == -1) DrawOptionPanel();
    if (On(-1, 3)) DrawTitleLayer(TA);
    if (OfferShown()) DrawOffer();
    // Wider and faster than the title layer's sway; the character and mode layers read this value.
    r.WavePos = Vec2(20.0f * std::cos(Rad(float(r.Ang))), 10.0f * std::sin(Rad(float(3 * r.Ang))));
    // The select heading drops 24 pixels per SelectMoji step from y -460.
    Spr(t.lpText, R(689, 2, 830, 64), 350, -460 + 24.0f * float(t.SelectMoji.Now), W(SA));
    if (On(2, 5)) DrawCharacterLayer();
    DrawArrows(SA);
    if (On(3, 6)) DrawModeStageLayer(SA);
    app.lpSprite->End();
}

void DrawCreditsCurtain(int alpha) {
    plat::Texture* white = app.lpWhite;
    if (!app.lpSprite || !white) return;
    // Stretches the white texture to 640 by 480.
    const Vec2 scale(640.0f / float(white->width), 480.0f / float(white->height));
    const Vec2 at(0, 0);
    app.lpSprite->Begin();
    // The colour has only its alpha byte set, so the curtain is black, growing more opaque with
    // alpha.
    app.lpSprite->Draw(white, nullptr, &scale, nullptr, 0, &at, Alpha8(alpha));
    app.lpSprite->End();
}

// Draws the turning sky, the same as the front end's own background.
void DrawTitleSky() { DrawSky(); }
