// The score screen and the credits on the null device and null audio, in the built asset
// tree, with scripted keys and the fake clock; every state struct reset around each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "audio/audio_lifecycle.h"
#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "gfx/gfx.h"
#include "platform/system/clock.h"
#include "platform/video/device.h"
#include "platform/input/keys.h"
#include "platform/audio/music.h"
#include "platform/system/rand.h"
#include "platform/audio/sound.h"
#include "platform/video/sprite.h"
#include "platform/video/texture.h"
#include "results/credit.h"
#include "results/ending.h"
#include "results/results_step.h"
#include "results/score.h"
#include "results/score_state.h"
#include "round/game.h"
#include "round/round_state.h"
#include "title/start.h"
#include "title/title_state.h"

namespace scoretest {

// Puts every state struct the score screen, the credits and the title touch back to its defaults,
// but only four of app's fields. SetUp and TearDown both call it, so a test that fails halfway
// leaves nothing behind for the next one.
inline void ResetAll() {
    game = GameState{};
    title = TitleState{};
    titleRun = TitleRunState{};
    titleRun.Alpha = 0;  // the opening has been seen
    titleBurst = TitleBurst{};
    gfx = GfxState{};
    score = ScoreState{};
    scoreFrame = ScoreFrameState{};
    scoreRun = ScoreRunState{};
    scoreSounds = ScoreSoundLog{};
    endUpdate = EndUpdateState{};
    endRender = EndRenderState{};
    confetti = ConfettiState{};
    credit = CreditState{};
    app.Mode = 0;
    app.OwariFlg = 0;
    app.PlayMusicFlg = 0;
    app.PauseFlg = 0;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getcwd with a null buffer allocates the path, which is copied and then freed. "." is
        // used if the call fails, so TearDown can always try to change back.
        char* old = getcwd(nullptr, 0);
        oldDir_ = old ? old : ".";
        std::free(old);
        // A missing asset tree skips the test before any device exists. device_ then stays null,
        // which is how TearDown knows there is nothing to undo.
        if (chdir(POMELANE_ASSETS) != 0) GTEST_SKIP() << "no asset tree at " << POMELANE_ASSETS;
        ResetAll();
        plat::UseScriptedKeys(true);
        plat::ReleaseAllKeys();
        // The fake clock starts at 1000 and moves only in Frame(), and the random seed is fixed.
        // Together they keep the frame numbers the flow tests expect the same on every run.
        plat::UseFakeClock(1000);
        plat::SRand(1);
        nd_ = plat::CreateNullDevice();
        // The null device is handed to the game as an ordinary plat::Device through a
        // reinterpret_cast, so nd_ and device_ are one object seen through two types.
        device_ = reinterpret_cast<plat::Device*>(nd_);
        plat::SetCurrentDevice(device_);
        app.lpD3DDevice = device_;
        app.lpSprite = plat::CreateSprite();
        app.GameScreen = plat::Viewport{0, 0, 640, 480, 0, 1};
        app.lpWhite = plat::CreateTexture(1, 1);
        // The one texel is set to opaque white.
        app.lpWhite->argb[0] = 0xFFFFFFFF;
        UseNullAudio();
        AudioStartup();
    }
    void TearDown() override {
        // Matches the skip in SetUp: with no device, none of the teardown below ran its setup.
        if (!device_) return;
        // The screens are ended first, then their sounds and music, then the audio system, and
        // only then the sprite, the textures and the device: roughly SetUp's order reversed.
        ScoreEnd();
        CreditEnd();
        StartEnd();
        GameEnd();
        ReleaseStartSounds();
        ReleaseMusicSegment();
        AudioShutdown();
        audio = AudioState{};
        plat::UseNullAudio(false);
        plat::ReleaseTexture(app.lpWhite);
        app.lpWhite = nullptr;
        plat::ReleaseSprite(app.lpSprite);
        app.lpSprite = nullptr;
        app.lpD3DDevice = nullptr;
        plat::SetCurrentDevice(nullptr);
        plat::DestroyDevice(device_);
        plat::ReleaseAllKeys();
        plat::UseScriptedKeys(false);
        plat::UseRealClock();
        ResetAll();
        if (chdir(oldDir_.c_str()) != 0) std::perror("chdir");
    }

    // A round of n players with these characters and strokes (on one stage) ends: the
    // results step runs and the score screen's gate is primed, so that Frame() runs frame 1.
    void EndRound(int n, const int* chars, const int* strokes) {
        // Each player's strokes go into Dasu[0], the first stage's slot only.
        game.Ninzu = n;
        for (int i = 0; i < n; i++) {
            game.No[i] = chars[i];
            game.CharBox[i].Dasu[0] = strokes[i];
        }
        ResultsStep();
        Score();
    }
    // Each frame moves the fake clock by 16 and runs whichever screen app.Mode selects: 2 for the
    // score, 3 for the credits. In any other mode a frame does nothing but advance the clock.
    static void Frame() {
        plat::AdvanceFakeClock(16);
        if (app.Mode == 2) Score();
        else if (app.Mode == 3) Credit();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    static void Key(int vk, bool down) { plat::SetKeyDown(vk, down); }
    // Gives the file of the segment now playing. The music-off test expects an empty string when
    // nothing plays.
    static std::string Music() { return plat::PlayingSegmentFile(audio.DMPerf); }
    // v starts at 0, so 0 is what a failed read reports.
    static int MasterVolume() {
        int32_t v = 0;
        plat::GetMasterVolume(audio.DMPerf, &v);
        return v;
    }

    plat::NullDevice* nd_ = nullptr;
    plat::Device* device_ = nullptr;
    std::string oldDir_;
};

}  // namespace scoretest
