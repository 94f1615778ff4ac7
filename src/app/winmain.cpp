/*
 * Runs the program's whole life around the shared app and frameLoop state. AppStartup reads
 * data.txt and the preferences, opens the window and device, loads fonts, sound, stages and shared
 * art, and hooks records and the ghost onto the round. AppFramePass then handles one message or
 * makes one call of the current mode, and AppShutdown releases in roughly reverse order and saves.
 * frameLoop's flags tell WinMain whether a pass did anything, so it sleeps instead of spinning.
 */
#include "app/winmain.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "app/preferences.h"
#include "app/render_init.h"
#include "app/settings.h"
#include "app/wndfunc.h"
#include "audio/audio_lifecycle.h"
#include "effects/lens_flare.h"
#include "gfx/gfx.h"
#include "gfx/prompt_draw.h"
#include "platform/system/clock.h"
#include "platform/input/keys.h"
#include "platform/system/memory.h"
#include "platform/system/message_box.h"
#include "platform/system/atomic_file.h"
#include "platform/system/rand.h"
#include "platform/system/translate.h"
#include "platform/video/window.h"
#include "records/ghost.h"
#include "records/record_marks.h"
#include "records/records_screen.h"
#include "records/records_store.h"
#include "records/replay_session.h"
#include "results/credit.h"
#include "results/score.h"
#include "round/game.h"
#include "round/round_hooks.h"
#include "title/start.h"
#include "stages/stage_list.h"

using namespace plat;

namespace {

void SetViewport(Viewport* vp, unsigned x, unsigned y, unsigned w, unsigned h) {
    vp->X = x;
    vp->Y = y;
    vp->Width = w;
    vp->Height = h;
    vp->MinZ = 0;
    vp->MaxZ = 1;
}

// Draws one frame with the loading text in the 30-point font, then replaces app.lpFont with a
// 12-point font.
void ShowLoadingMessage() {
    Device* d = app.lpD3DDevice;
    d->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    d->BeginScene();
    if (app.lpFont) {
        Rect r{420, 410, 640, 480};
        app.lpFont->DrawText(_("読み込み中...\n(ゴミはゴミ箱へ)"), r, DT_NOCLIP, 0xFFFFFF00);
    }
    d->EndScene();
    ReleaseFont(app.lpFont);
    app.lpFont = nullptr;
    SetFont(&app.lpFont, "", 12);
    if (d->Present() != DeviceStatus::Ok) d->Reset();
}

// Dispatches on app.Mode; a value with no screen calls nothing this pass.
void CallMode() {
    switch (app.Mode) {
        case 0: Start(); break;
        case 1: Game(); break;
        case 2: Score(); break;
        case 3: Credit(); break;
        case kRecordsMode: RecordsScreen(); break;
        default: break;
    }
}

// Loading a screen and compiling its shaders leave freed pages inside the heap; they go back
// to the system at the first frame of the new screen (its loading buffers), once it has
// settled (its shaders), and again every few seconds after, as effects met later (a first
// power shot) compile shaders of their own.
void SettleMemory() {
    // Only passes that ran a frame count towards a trim.
    if (!frameLoop.FrameRan) return;
    // On a mode change, trim at once, then wait kSettleFrames frames before the next trim.
    if (app.Mode != frameLoop.ModeOfFrames) {
        frameLoop.ModeOfFrames = app.Mode;
        frameLoop.FramesToTrim = kSettleFrames;
        GiveBackFreedMemory();
        return;
    }
    // Example: with FramesToTrim at 1, the next frame brings it to 0, trims, and re-arms it with
    // kRetrimFrames.
    if (--frameLoop.FramesToTrim > 0) return;
    GiveBackFreedMemory();
    frameLoop.FramesToTrim = kRetrimFrames;
}

// Records, replays and the ghost hang on the round's moments from here, so that the round
// knows nothing of them.
void RoundBegins() {
    RecordRoundBegins();
    GhostRoundBegins();
}

// Done once at start-up, before StartInit, so the hooks are set before any round can begin.
void HangOnTheRound() {
    roundHooks.Begins = RoundBegins;
    roundHooks.DrawInScene = GhostDrawInScene;
    roundHooks.DrawOverHud = GhostDrawOverHud;
}

}  // namespace

bool AppStartup(const RunOptions& options) {
    app.SettingsFile = options.settingsFile;
    // The preferences file sits beside the settings file; an empty settings path means neither is
    // read or saved.
    app.PrefsFile = app.SettingsFile.empty() ? "" : PreferencesPathBeside(app.SettingsFile);
    // How-to is offered only on a first run: asked for, a settings path given, and no file at that
    // path yet.
    app.OfferHowTo = options.offerHowTo && !app.SettingsFile.empty() && access(app.SettingsFile.c_str(), F_OK) != 0;
    if (!app.SettingsFile.empty()) {
        // What a save killed half-way left beside the settings.
        const std::string folder = std::filesystem::path(app.SettingsFile).parent_path().string();
        // A settings path with no folder part has an empty parent, which stands for the working
        // folder.
        RemoveLeftoverTemporaries(folder.empty() ? "." : folder);
    }
    bool prefsUnreadable = false;
    app.Prefs = app.PrefsFile.empty() ? Preferences{} : ReadPreferences(app.PrefsFile, &prefsUnreadable);
    // With the path cleared, AppShutdown never writes defaults over the unreadable file; the
    // defaults are still applied.
    if (prefsUnreadable) app.PrefsFile.clear();  // the player's file is left as it is
    ApplyPreferences(app.Prefs);
    const SettingsRead read = app.SettingsFile.empty() ? SettingsRead{} : ReadSettings(app.SettingsFile.c_str());
    if (read.unreadable) app.SettingsFile.clear();  // the player's file is left as it is
    app.FullScreenFlg = read.settings.FullScreenFlg;
    app.PlayMusicFlg = read.settings.PlayMusicFlg;

    if (options.headlessWindow) {
        UseHeadlessWindow();
    } else if (!CreateGameWindow("Pomelane", app.FullScreenFlg == 0 && !options.window)) {
        std::fprintf(stderr, "pomelane: cannot open the game window\n");
        return false;
    }
    if (options.scriptedInput) {
        UseFakeClock(0);
        UseScriptedKeys(true);
    }

    // A failed device shows the error and closes the window, so AppStartup returns false with
    // nothing else to release.
    Device* device = options.nullDevice ? reinterpret_cast<Device*>(CreateNullDevice()) : CreateGlDevice();
    if (!device) {
        ShowErrorMessage(_("DirectX9が初期化できません。\n未対応のパソコンと思われます。"), "ERROR");
        DestroyGameWindow();
        return false;
    }
    app.lpD3DDevice = device;
    SetCurrentDevice(device);

    // RenderInit sets the shared defaults; lighting off and the transformed-vertex format are set
    // once here.
    RenderInit();
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetFVF(kTlVertexFvf);

    SetFont(&app.lpFont, "", 30);
    SetFont(&app.lpFont1, "HG丸ｺﾞｼｯｸM-PRO", 30);
    SetFont(&app.lpFont2, "HG丸ｺﾞｼｯｸM-PRO", 23);
    ShowLoadingMessage();

    if (options.nullAudio) UseNullAudio();
    app.lpSprite = CreateSprite();
    if (app.lpSprite) app.lpSprite->OnResetDevice();
    AudioStartup();

    // The seed is the clock reduced to 0..32766; under the fake clock it comes from that clock
    // too.
    SRand(TimeGetTime() % 32767);

    SetViewport(&app.GameScreen, 0, 0, 640, 480);
    SetViewport(&app.MiniScreen, 4, 134, 292, 342);
    SetViewport(&app.ArrowScreen, 530, 0, 100, 100);

    LoadStageList();
    // Player stages are loaded after the built-in list, from the records folder's stages folder.
    if (!options.recordsDir.empty()) LoadPlayerStages(options.recordsDir + "/stages");
    LoadMesh(&app.Sky, "XFile/Sky.x");
    LoadText(&app.lpWhite, "bitmap/White.bmp", 1, 1, 0);
    LoadRecordMarks();
    UseRecordsFolder(options.recordsDir);
    HangOnTheRound();

    PlayTitleMusic();
    StartInit();
    CLens.Init();
    return true;
}

bool AppFramePass() {
    Message msg;
    // Cleared each pass and read after CallMode, which sets it when a frame really ran.
    frameLoop.FrameRan = false;
    // A pending message takes the whole pass: no frame runs in a pass that handled one.
    frameLoop.MessageHandled = PeekMessage(&msg);
    if (frameLoop.MessageHandled) {
        if (msg.message == WM_QUIT) return false;
        WndFunc(msg);
    } else {
        CallMode();
        SettleMemory();
        // Replay and ghost bookkeeping follow only passes that drew a frame.
        if (frameLoop.FrameRan) {
            ReplayFrameEnds();
            GhostAfterFrame();
        }
    }
    // OwariFlg at 1 ends the loop just as the quit message does.
    return app.OwariFlg != 1;
}

void AppShutdown() {
    ReleaseMesh(&app.Sky);
    ReleaseText(&app.lpWhite);
    ReleaseRecordMarks();
    ReleaseGhost();
    ReleasePromptArt();

    StartEnd();
    GameEnd();
    ScoreEnd();
    CreditEnd();

    ReleaseMusicSegment();
    // Nothing is saved when start-up cleared the path or the folder cannot be made; the
    // preferences are saved only under the same condition.
    if (!app.SettingsFile.empty() && MakeFolders(std::filesystem::path(app.SettingsFile).parent_path().string())) {
        WriteSettings(app.SettingsFile.c_str(), Settings{app.FullScreenFlg, app.PlayMusicFlg});
        if (!app.PrefsFile.empty()) WritePreferences(app.PrefsFile, app.Prefs);
    }
    CLens.End();

    // The sprite and fonts are released before the device is destroyed.
    ReleaseSprite(app.lpSprite);
    app.lpSprite = nullptr;
    for (Font** f : {&app.lpFont, &app.lpFont1, &app.lpFont2}) {
        ReleaseFont(*f);
        *f = nullptr;
    }

    AudioShutdown();

    SetCurrentDevice(nullptr);
    DestroyDevice(app.lpD3DDevice);
    app.lpD3DDevice = nullptr;
    DestroyGameWindow();
}

int WinMain(const RunOptions& options) {
    // A failed start-up returns 0 and needs no shutdown.
    if (!AppStartup(options)) return 0;
    // A replay or ghost file that cannot be started shuts everything down and exits with 1.
    if (!options.replayFile.empty() && !StartReplayFile(options.replayFile.c_str(), ReplayOrigin::CommandLine)) {
        AppShutdown();
        return 1;
    }
    if (!options.ghostFile.empty() && !StartRaceFile(options.ghostFile)) {
        AppShutdown();
        return 1;
    }
    for (;;) {
        if (!AppFramePass()) break;
        // Nothing to do until the next frame is due: sleep instead of spinning.
        if (!frameLoop.FrameRan && !frameLoop.MessageHandled) {
            // While paused it sleeps one frame length from now rather than until NextDue, and
            // messages such as a restore are still polled every pass.
            if (app.PauseFlg == 1)
                SleepUntil(TimeGetTime() + kFrameMs);
            else
                SleepUntil(frameLoop.NextDue);
        }
    }
    AppShutdown();
    // The exit status is 1 when the replay session went wrong, else 0.
    return replaySession.WentWrong ? 1 : 0;
}
