/*
 * Sets a round up and tears it down around the shared game state. LoadStageInit turns a stage's
 * description into meshes, music, a goal box and a lens-flare source. GameInitPlay resets flags,
 * wind, can labels and each player's strokes and can. GameInit adds the textures, meshes and
 * sounds the round draws with, and GameEnd releases them. StagePlayInit and GameInitPlay only make
 * random draws and resets, so they load nothing. GameInitPlay places cans at CurrentStage().Start,
 * so the current stage must already be set when it runs.
 */
#include "round/stage.h"

#include "app/app_state.h"
#include "effects/goal_point.h"
#include "effects/lens_flare.h"
#include "gfx/gfx.h"
#include "platform/system/rand.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "stages/stage_pictures.h"

using plat::Vec3;

namespace {

// Can label pictures, by index: GameInit loads them in this order into lpCanTex, and CanTexShuffle
// deals the indices into CanTexNo.
const char* const kCanLabels[10] = {
    "bitmap/Orange.bmp", "bitmap/Soda.bmp", "bitmap/U-Cola.bmp", "bitmap/Tea.bmp",
    "bitmap/Coffee.bmp", "bitmap/Black.bmp", "bitmap/Corn.bmp",  "bitmap/Grape.bmp",
    "bitmap/Oden.bmp",   "bitmap/Potion.bmp",
};

struct CharacterFiles {
    const char *Foot, *Body, *Head, *RightHand, *Effect;
};
// Parts and effect picture for each character number (a player's game.No, 0..3).
const CharacterFiles kCharacterFiles[4] = {
    {"XFile/Foot1.x", "XFile/Body1.x", "XFile/Head1.x", "XFile/ManRightHand.x", "bitmap/Effect1.bmp"},
    {"XFile/Foot2.x", "XFile/Body2.x", "XFile/Head2.x", "XFile/GirlRightHand.x", "bitmap/Effect2.bmp"},
    {"XFile/Foot3.x", "XFile/Body3.x", "XFile/Head3.x", "XFile/SalaryRightHand.x", "bitmap/Effect3.bmp"},
    {"XFile/Foot4.x", "XFile/Body4.x", "XFile/Head4.x", "XFile/ChefRightHand.x", "bitmap/Effect4.bmp"},
};

}  // namespace

void StagePlayInit(int StageNo) {
    const StageDescription& s = StageAt(StageNo);
    if (s.Chime.On) {
        const int span = s.Chime.MaxSeconds - s.Chime.MinSeconds + 1;
        // Draws a whole number of seconds from MinSeconds to MaxSeconds and keeps it times 60.
        // With 3 and 5, span is 3 and Rand() % 3 gives 0..2, so the result is 3..5 seconds and
        // ChaimFlg is 180..300.
        game.ChaimFlg = ((plat::Rand() % span) + s.Chime.MinSeconds) * 60;
    }
    if (s.Window.On) game.WindowCrashFlg = 0;
}

void LoadStageInit(XFILE* Stage, int StageNo) {
    if (StageNo < 0 || StageNo >= StageCount()) {
        // Nothing is loaded for a number outside the list: Judge keeps its old box, and only its
        // centre is taken again.
        game.GoalPos = (game.Judge.Max + game.Judge.Min) / 2;
        return;
    }
    const StageDescription& s = StageAt(StageNo);
    StagePlayInit(StageNo);
    if (!s.Mesh.empty()) LoadMesh(Stage, StageFile(s, s.Mesh).c_str());
    for (size_t l = 0; l < s.Traffic.Cars.size(); l++) LoadMesh(&game.Track[l], StageFile(s, s.Traffic.Cars[l]).c_str());
    // Music is loaded only when PlayMusicFlg is 0 and the stage names some.
    if (app.PlayMusicFlg == 0 && !s.Music.empty()) LoadStageMusic(StageFile(s, s.Music).c_str());
    game.Judge.Max = s.GoalMax;
    game.Judge.Min = s.GoalMin;
    game.MiniMapScale = s.MiniMapScale;
    if (s.LensFlare) CLens.SetPos(&s.LensSource);
    GoalPointEfeInit();
    // GoalPos is the centre of the box just read: GoalMin (0,0,0) and GoalMax (10,4,20) give
    // (5,2,10).
    game.GoalPos = (game.Judge.Max + game.Judge.Min) / 2;
}

void WindInit() {
    game.Wind = Vec3(0, 0, 0);
    game.WindMeter = 0;
    plat::MatrixIdentity(&game.WindRot);
    const int windMax = CurrentStage().WindMax;
    if (windMax > 0) {
        // WindMeter is drawn in 0..windMax-1, and the strength along z is WindMeter / 2.66 / 1000.
        // With the default 80 and a draw of 79, z is about 0.0297. The direction is then a random
        // whole degree, 0..359, about y.
        game.WindMeter = plat::Rand() % windMax;
        game.Wind.z = (float(game.WindMeter) / 2.66f) / 1000.0f;
        plat::MatrixRotationY(&game.WindRot, float(plat::Rand() % 360) * plat::kDegToRad);
    }
    // With no wind, WindRot stays the identity and Wind stays zero, so this transform leaves it
    // zero.
    plat::Vec3TransformCoord(&game.Wind, &game.Wind, &game.WindRot);
}

void CanTexShuffle() {
    for (int i = 0; i < 10; i++) game.CanTexNo[i] = i;
    // Only swaps are made, so CanTexNo always stays a permutation of 0..9. When j equals i, the
    // entry stays in place.
    for (int i = 0; i < 10; i++) {
        int j = plat::Rand() % 10;
        int t = game.CanTexNo[i];
        game.CanTexNo[i] = game.CanTexNo[j];
        game.CanTexNo[j] = t;
    }
}

void GameInitPlay() {
    game.DrawMissionFlg = 1;
    game.TitleFlg = 0;
    game.Iniflg = 0;
    game.CharParaInit = 0;
    game.ShotFlg = 0;
    game.PlayerNo = 0;
    game.CameraConditionFlg = 0;
    game.FinishFlg = 0;
    game.FlyPos = Vec3(0, 0, 0);
    game.CheckFlg = 0;
    for (int i = 0; i < 4; i++) game.CBox[i].Pos = Vec3(0, 0, 0);

    WindInit();
    CanTexShuffle();
    // Players past the fourth are never touched, whatever Ninzu says. Each starts with zero
    // strokes, an undented can at the stage's start and rank 1.
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        CHARBOX& box = game.CharBox[i];
        for (int& d : box.Dasu) d = 0;
        game.Can[i].Hekomi = 0;
        game.Can[i].Pos = CurrentStage().Start;
        box.GoalFlg = 0;
        box.OBFlg = 0;
        box.GiveUpFlg = 0;
        box.Rank = 1;
    }
}

void GameInit() {
    // Play state is reset before anything is loaded; the loop below covers the same players, at
    // most four.
    GameInitPlay();
    for (int i = 0; i < 10; i++) LoadText(&game.lpCanTex[i], kCanLabels[i], 128, 128, 0);
    LoadText(&game.lpGauge, "bitmap/Gauge.bmp", 256, 256, 0xFFFF00FF);
    LoadText(&game.lpBg2, "bitmap/Bg2.bmp", 256, 256, 0xFFFF00FF);
    LoadText(&game.lpShotEffect, "bitmap/flare12.bmp", 128, 128, 0);
    LoadText(&game.lpEffectCircle, "bitmap/tama.bmp", 128, 128, 0);
    LoadText(&game.lpSmoke, "bitmap/Smoke.bmp", 256, 256, 0);
    LoadText(&game.lpCanOB, "bitmap/push.bmp", 512, 256, 0xFFFF00FF);
    LoadText(&game.lpCanShadow, "bitmap/CanShadow.bmp", 64, 64, 0);
    LoadMesh(&game.Arrow, "XFile/Arrow.x");

    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        CHARBOX& box = game.CharBox[i];
        LoadMesh(&game.Can[i].Mesh, "XFile/Can.x");
        int no = game.No[i];
        // A character number outside 0..3 leaves that player's parts unloaded, though the can mesh
        // above is still loaded.
        if (no >= 0 && no < 4) {
            const CharacterFiles& f = kCharacterFiles[no];
            LoadMesh(&box.Foot, f.Foot);
            LoadMesh(&box.Body, f.Body);
            LoadMesh(&box.Head, f.Head);
            LoadMesh(&box.RightHand, f.RightHand);
            LoadText(&box.lpEffect, f.Effect, 1024, 512, 0);
        }
    }
    LoadRoundSounds();
}

void GameEnd() {
    ReleaseStageSheets();
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        CHARBOX& box = game.CharBox[i];
        ReleaseText(&box.lpEffect);
        ReleaseMesh(&box.Foot);
        ReleaseMesh(&box.Body);
        ReleaseMesh(&box.Head);
        ReleaseMesh(&box.RightHand);
        ReleaseMesh(&game.Can[i].Mesh);
    }
    ReleaseMesh(&game.Stage);
    ReleaseMesh(&game.Arrow);
    // Track meshes are released only when the current stage has traffic on.
    if (CurrentStage().Traffic.On)
        for (XFILE& t : game.Track) ReleaseMesh(&t);
    ReleaseText(&game.lpGameText);
    ReleaseText(&game.lpCanShadow);
    ReleaseText(&game.lpShotEffect);
    ReleaseText(&game.lpEffectCircle);
    ReleaseText(&game.lpGauge);
    ReleaseText(&game.lpBg2);
    ReleaseText(&game.lpSmoke);
    ReleaseText(&game.lpCanOB);
    for (plat::Texture*& t : game.lpCanTex) ReleaseText(&t);
    ReleaseRoundSounds();
}
