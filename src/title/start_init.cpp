// Entering and leaving the front end: its start values and the resources it holds.
#include "app/app_state.h"
#include "audio/sounds.h"
#include "gfx/gfx.h"
#include "gfx/mesh_loader.h"
#include "round/round_state.h"
#include "title/start.h"
#include "title/title_extras.h"
#include "title/title_state.h"
#include "stages/stage_list.h"
#include "title/stage_pages.h"
#include "stages/stage_pictures.h"

#include <vector>

// One row per character, in character number order; the columns are Power, Control, PowerShot and
// Luck, the order CharSelectEnd reads them back from title.Parameters. Character 3, for example,
// gets Power 5, Control 5, PowerShot 2 and Luck 1.
const int kCharacterParameters[4][4] = {
    {3, 2, 4, 4},
    {3, 3, 3, 5},
    {3, 1, 5, 2},
    {5, 5, 2, 1},
};

namespace {

struct CharacterMeshFiles {
    const char *Foot, *Body, *Head;
};
// Indexed like game.CharBox, so QueueSetUpModels pairs box i with row i's three part files.
const CharacterMeshFiles kCharacterMeshFiles[4] = {
    {"XFile/Foot1.x", "XFile/Body1.x", "XFile/Head1.x"},
    {"XFile/Foot2.x", "XFile/Body2.x", "XFile/Head2.x"},
    {"XFile/Foot3.x", "XFile/Body3.x", "XFile/Head3.x"},
    {"XFile/Foot4.x", "XFile/Body4.x", "XFile/Head4.x"},
};

// A texture still held (a visit that ended without StartEnd) is let go before reloading.
void Reload(plat::Texture** tex, const char* file, int w, int h, uint32_t key) {
    ReleaseText(tex);
    LoadText(tex, file, w, h, key);
}

// Assigning a value-initialised _MOVE puts Now and Target back to 0 and Plus to 1.
void ResetMove(_MOVE* m) { *m = _MOVE{}; }

// The stage previews and the characters, read behind the title.
MeshLoader setUpModels;
std::vector<MeshLoader::Job> setUpJobs;  // waiting for the frame after the first
bool firstFrameShown = false;  // the one right after StartInit starts nothing, so it comes soonest

// Cancels any load still running and empties the queue before listing new jobs, so nothing from an
// earlier visit is written into these meshes. The previews of title.StagePage come first, then
// Foot, Body and Head for each character, twelve character jobs in all. Nothing loads until
// LoadSetUpModels starts the queue.
void QueueSetUpModels() {
    setUpModels.Cancel();
    setUpJobs.clear();
    firstFrameShown = false;
    for (const PreviewFile& p : StagePagePreviews(title.StagePage))
        setUpJobs.push_back({&title.StageMesh[p.slot], p.file});
    for (int i = 0; i < 4; i++) {
        CHARBOX& box = game.CharBox[i];
        setUpJobs.push_back({&box.Foot, kCharacterMeshFiles[i].Foot});
        setUpJobs.push_back({&box.Body, kCharacterMeshFiles[i].Body});
        setUpJobs.push_back({&box.Head, kCharacterMeshFiles[i].Head});
    }
}

}  // namespace

void StartInit() {
    TitleState& t = title;
    // The options edit this copy, and ApplyMusicChoice compares it with app.PlayMusicFlg when the
    // options are left.
    t.OptionMusicFlg = int8_t(app.PlayMusicFlg);
    game.Pos = plat::Vec3(0, 0, -10);
    game.LookPos = game.Pos + plat::Vec3(0, 0, 1);

    t.OptionTriangleFlg = 0;
    t.FadeFlg = 0;
    t.StartMenuFlg = 0;
    t.SelectAlpha = 255;
    const float setRot[4] = {90, 0, 270, 180};
    for (int i = 0; i < 4; i++) t.SetRot[i] = setRot[i];
    // Only the first four columns have values; columns 4 and 5 are set to 0.
    for (int c = 0; c < 4; c++)
        for (int k = 0; k < 6; k++) t.Parameters[c][k] = k < 4 ? kCharacterParameters[c][k] : 0;

    for (_MOVE* m : {&t.Slide, &t.TitleMoji, &t.CharMoji, &t.SelectMoji, &t.ModeMoji, &t.StageMoji,
                     &t.ArrowMove, &t.OptionMoji, &t.Onpu})
        ResetMove(m);
    t.SceneFlg = 0;
    t.Rot = 0;
    t.CharNo = 0;
    t.SelectPlayerNo = 0;
    game.Ninzu = 1;
    t.WorkFlg = 0;
    // Every slot starts empty, no character is taken and every player has Com 0, a human.
    for (int i = 0; i < 4; i++) {
        t.ArrowSize[i] = 1;
        game.Not[i] = 0;
        game.Player[i] = PLAYERSLOT{};
        game.CharGet[i].Com = 0;
    }
    game.SelectStageType = 0;
    game.StageNo = 0;
    t.StagePage = 0;
    SetStagePageAngles();

    Reload(&t.lpEffectCircle, "bitmap/tama.bmp", 128, 128, 0);
    Reload(&game.lpGameText, "bitmap/GameText.bmp", 1024, 1024, 0xFFFF00FF);
    Reload(&t.lpText, "bitmap/Select.bmp", 1024, 1024, 0xFFFF00FF);
    Reload(&t.lpSell, "bitmap/Sell.bmp", 256, 128, 0xFFFFFFFF);
    Reload(&t.PlayMode[0].lpTex, "bitmap/Stage.bmp", 512, 256, 0);
    Reload(&t.PlayMode[1].lpTex, "bitmap/Round.bmp", 512, 256, 0);
    // Runs after StagePage is set to 0, so the previews queued are those of the first page.
    QueueSetUpModels();

    ExtrasInit();
    StartLightSet();

    ReleaseStartSounds();  // a visit that ended without StartEnd
    LoadStartSounds();
}

// Unless all is set, the first call after StartInit only marks the frame shown and returns. Later
// calls hand the queued jobs to the loader once, then call TakeAll when all is set and TakeReady
// otherwise. Two calls with false start nothing on the first and start the queue and call
// TakeReady on the second.
void LoadSetUpModels(bool all) {
    const bool first = !firstFrameShown;
    firstFrameShown = true;
    if (first && !all) return;
    if (!setUpJobs.empty()) setUpModels.Start(std::move(setUpJobs));
    // A moved-from vector is valid but unspecified, so clearing it makes the empty check on the
    // next call reliable.
    setUpJobs.clear();
    if (all)
        setUpModels.TakeAll();
    else
        setUpModels.TakeReady();
}

void StartEnd() {
    TitleState& t = title;
    // The loader is cancelled before the meshes its jobs point at are released.
    setUpModels.Cancel();
    setUpJobs.clear();
    ReleaseStageSheets();
    ReleaseText(&t.lpEffectCircle);
    for (CHARBOX& box : game.CharBox) {
        ReleaseMesh(&box.Foot);
        ReleaseMesh(&box.Body);
        ReleaseMesh(&box.Head);
    }
    ReleaseStartSounds();
    for (_PALYMODE& m : t.PlayMode) ReleaseText(&m.lpTex);
    ReleaseText(&t.lpText);
    ReleaseText(&t.lpSell);
    for (XFILE& m : t.StageMesh) ReleaseMesh(&m);
    ReleaseStagePictures();
    ExtrasEnd();
}

// ControlsCursor, HowToPage and Blink keep their values from the last visit; lpGauge is not loaded
// here.
void ExtrasInit() {
    TitleExtras& x = titleExtras;
    x.MorePage = _MOVE{};
    x.Screen = kExtraNone;
    x.Capturing = 0;
    x.OfferCursor = 0;
    Reload(&x.lpOption2, "bitmap/Option2.bmp", 1024, 1024, 0xFFFF00FF);
}

void ExtrasEnd() {
    ReleaseText(&titleExtras.lpOption2);
    ReleaseText(&titleExtras.lpGauge);
}

// Reloads the five sheets that carry words; lpEffectCircle and lpSell are left as they are.
void ReloadTitleSheets() {
    TitleState& t = title;
    Reload(&game.lpGameText, "bitmap/GameText.bmp", 1024, 1024, 0xFFFF00FF);
    Reload(&t.lpText, "bitmap/Select.bmp", 1024, 1024, 0xFFFF00FF);
    Reload(&t.PlayMode[0].lpTex, "bitmap/Stage.bmp", 512, 256, 0);
    Reload(&t.PlayMode[1].lpTex, "bitmap/Round.bmp", 512, 256, 0);
    Reload(&titleExtras.lpOption2, "bitmap/Option2.bmp", 1024, 1024, 0xFFFF00FF);
}
