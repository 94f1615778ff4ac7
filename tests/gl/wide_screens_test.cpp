// Wide windows on the OpenGL device: the game in a 16:9 and a 21:9 window walks
// every screen (the title, the set-up screens and the stage intro, a round on each stage at the
// tee, aiming, in the free camera and in flight, the stage finish, the score table, the
// ceremony and the credits), and the outer tenth of the picture at each side must be drawn,
// not black bars; so must the screens added to the title (records, options, controls, how to
// play). The pictures go to build/wide_shots/ for a look. The pictures are drawn at
// 480 rows (--scale 1), which keeps llvmpipe quick; the width is the window's shape. The
// windows are those shapes at 480 rows too (854 x 480 for 1920 x 1080, 1138 x 480 for
// 2560 x 1080): a larger window only stretches the same picture, and costs every frame.
// And a round played by the computer gives the same state dump at 4:3 and at 16:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_state.h"
#include "gl/game_run.h"
#include "platform/system/rand.h"
#include "platform/video/image_file.h"
#include "platform/video/picture_options.h"
#include "platform/video/window.h"
#include "records/records_screen.h"
#include "results/finish.h"
#include "results/results_step.h"
#include "results/score_state.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "title/title_extras.h"
#include "title/title_state.h"

namespace {

using namespace game_run;

const std::string kShots = ShotFolder("wide_shots");

class WideScreens : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_FAIL() << "needs a display";
        ASSERT_TRUE(EnterAssets(kShots));
        ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &w_, &h_), 2);
        plat::PictureOptions picture;
        picture.scale = plat::ScaleOption{plat::ScaleOption::Fixed, 1};
        plat::SetPictureOptions(picture);
        plat::RequestWindowSize(w_, h_);
        RunOptions run;
        run.nullAudio = true;
        run.scriptedInput = true;
        run.window = true;
        app.Mode = 0;  // every start begins on the title, as a new process does
        ASSERT_TRUE(AppStartup(run));
        started_ = true;
        Frames(2);
    }
    void TearDown() override {
        if (started_) AppShutdown();
        plat::SetPictureOptions(plat::PictureOptions{});
        plat::RequestWindowSize(640, 480);
    }
    // Saves the frame and checks that both outer tenths are drawn: mostly not black, and more
    // than a flat colour (a screen black of its own, the credits, only fills the window's shape).
    void SidesDrawn(const std::string& name, bool blackScreen = false) {
        SCOPED_TRACE(name);
        const plat::PictureMapping m = app.lpD3DDevice->Mapping();
        const Pixels px = app.lpD3DDevice->ReadBackBuffer();
        ASSERT_EQ(px.size(), size_t(m.width) * size_t(m.height));
        EXPECT_EQ(m.height, 480);
        EXPECT_NEAR(float(m.width) / float(m.height), float(w_) / float(h_), 0.01f) << "the window's shape";
        plat::SavePng((kShots + GetParam() + "_" + name + ".png").c_str(), px.data(), m.width, m.height);
        if (blackScreen) return;
        const int strip = m.width / 10;
        for (int x0 : {0, m.width - strip}) {
            int black = 0;
            Pixels seen;
            for (int y = 0; y < m.height; ++y)
                for (int x = x0; x < x0 + strip; ++x) {
                    const uint32_t c = px[size_t(y) * size_t(m.width) + size_t(x)];
                    black += (c >> 16 & 255) + (c >> 8 & 255) + (c & 255) < 24;
                    if (seen.size() < 64 && std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
                }
            EXPECT_LT(black, strip * m.height / 2) << (x0 == 0 ? "left" : "right") << " tenth mostly black";
            EXPECT_GE(seen.size(), 16u) << (x0 == 0 ? "left" : "right") << " tenth one flat colour";
        }
    }
    // Z skips the opening; a later start in this process has none (the title remembers it was
    // shown), and Z would choose from the menu.
    void ToTitleMenu() {
        Frames(2);
        if (title.SceneFlg == 0) Tap('Z', 1);
        ASSERT_TRUE(FramesUntil([] { return title.SceneFlg == 1; }, 600));
    }
    // The title strip's screens wait side by side, their models beside the screen shown: in
    // the rows about the horizon (haze, plain across each row) the parts of the picture
    // beyond the 640 x 480 screen must show none of them (a character, a stage, a board).
    void NoNeighbourAtTheSides(const std::string& name) {
        SCOPED_TRACE(name);
        const plat::PictureMapping m = app.lpD3DDevice->Mapping();
        const Pixels px = app.lpD3DDevice->ReadBackBuffer();
        const int left = int(m.X(0)), right = int(m.X(640));
        int worst = 0;
        for (int y = int(m.Y(250)); y <= int(m.Y(330)); ++y) {
            const uint32_t* row = px.data() + size_t(y) * size_t(m.width);
            for (int x = 0; x < m.width; ++x) {
                if (x >= left && x < right) continue;
                const uint32_t edge = row[x < left ? 0 : m.width - 1], c = row[x];
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(int(c >> shift & 255) - int(edge >> shift & 255)));
            }
        }
        EXPECT_LT(worst, 24) << "something beside the screen shows";
    }
    // From aiming: the tee is behind, the free camera, then a shot into flight.
    void RoundViews(const std::string& stage) {
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 1; }, 400));
        Frames(20);
        SidesDrawn(stage + "_tee");
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 2; }));
        Frames(5);
        SidesDrawn(stage + "_aim");
        Tap(' ', 20);
        plat::SetKeyDown('W', true);
        Frames(20);
        plat::SetKeyDown('W', false);
        SidesDrawn(stage + "_free_camera");
        Tap(' ', 20);
        Tap('Z', 20);
        Tap('Z', 30);
        Tap('Z', 30);
        Tap('Z', 1);
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 6; }, 300));
        Frames(40);
        SidesDrawn(stage + "_flight");
    }
    int w_ = 0, h_ = 0;
    bool started_ = false;
};

TEST_P(WideScreens, EveryScreenFillsTheWindow) {
    // The title and the set-up chain to the stage intro and a round on stage 0.
    ASSERT_NO_FATAL_FAILURE(ToTitleMenu());
    Frames(40);
    SidesDrawn("title");
    NoNeighbourAtTheSides("title");
    const char* setup[] = {"players", "characters", "mode", "stage"};
    for (int k = 0; k < 4; ++k) {
        Tap('Z', 40);
        SidesDrawn(setup[k]);
        NoNeighbourAtTheSides(setup[k]);
    }
    Tap('Z', 1);
    ASSERT_TRUE(FramesUntil([] { return title.SceneFlg == 7; }));
    Frames(60);
    SidesDrawn("stage_intro");
    ASSERT_TRUE(FramesUntil([] { return app.Mode == 1; }, 1000));
    RoundViews("stage0");
    for (int stage = 1; stage < 3; ++stage) {
        app.Mode = 0;
        GameEnd();
        plat::SRand(3);
        const int chars[1] = {stage};
        ASSERT_TRUE(StartRoundForTest(1, chars, nullptr, stage));
        RoundViews("stage" + std::to_string(stage));
    }

    // The stage finish, and the score screen after it.
    ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 7 || game.ShotFlg == 2; }, 1500));
    game.FinishFlg = 1;  // as if the can had just dropped in
    Frames(60);
    SidesDrawn("stage_finish");
    app.Mode = 0;
    GameEnd();
    const int chars[4] = {0, 1, 2, 3}, com[4] = {1, 1, 1, 1}, strokes[4] = {14, 9, 30, 11};
    ASSERT_TRUE(StartRoundForTest(4, chars, com, 0));
    Frames(2);
    for (int i = 0; i < 4; i++) game.CharBox[i].Dasu[0] = strokes[i];
    ResultsStep();
    Frames(2);
    ASSERT_TRUE(FramesUntil([] { return score.YFlg == 1; }));
    Frames(30);
    SidesDrawn("ceremony");
    ASSERT_TRUE(FramesUntil([] { return game.KeyFlg == 1; }));
    Frames(120);
    SidesDrawn("score_table");
    // Through the last place's gag and back to the title, then the credits.
    for (int i = 0; i < 20 && app.Mode == 2; ++i) Tap('Z', 60);
    ASSERT_TRUE(FramesUntil([] { return app.Mode == 0; }, 600));
    ASSERT_TRUE(FramesUntil([] { return title.SceneFlg == 1; }));
    Frames(30);
    Tap(plat::VK_DOWN, 30);
    Tap(plat::VK_DOWN, 30);
    Tap('Z', 1);
    ASSERT_TRUE(FramesUntil([] { return app.Mode == 3; }, 200));
    Frames(200);
    SidesDrawn("credits", true);
}

TEST_P(WideScreens, TheTitlesAddedScreensFillTheWindow) {
    // The options' two pages, the controls page, the three how-to pages, the title's records
    // row and the records screen.
    ASSERT_NO_FATAL_FAILURE(ToTitleMenu());
    Frames(40);
    for (int i = 0; i < 5 && title.StartMenuFlg != 1; ++i) Tap(plat::VK_DOWN, 10);
    ASSERT_EQ(title.StartMenuFlg, 1);
    Tap('Z', 50);
    ASSERT_EQ(title.SceneFlg, -1);
    SidesDrawn("options");
    Tap(plat::VK_DOWN, 10);
    Tap(plat::VK_DOWN, 40);
    ASSERT_EQ(title.OptionTriangleFlg, kRowEffects);
    SidesDrawn("options_volume");
    Tap(plat::VK_DOWN, 10);
    Tap(plat::VK_DOWN, 20);
    ASSERT_EQ(title.OptionTriangleFlg, kRowLanguage);
    SidesDrawn("options_language");
    Tap(plat::VK_DOWN, 10);
    Tap('Z', 30);
    ASSERT_EQ(titleExtras.Screen, kExtraControls);
    SidesDrawn("controls");
    Tap('X', 20);
    ASSERT_EQ(titleExtras.Screen, kExtraNone);
    Tap(plat::VK_DOWN, 10);
    Tap('Z', 30);
    ASSERT_EQ(titleExtras.Screen, kExtraHowTo);
    for (int page = 0; page < 3; ++page) {
        if (page > 0) Tap(plat::VK_RIGHT, 30);
        ASSERT_EQ(titleExtras.HowToPage, page);
        SidesDrawn("how_to_" + std::to_string(page));
    }
    // Back up to the original rows, where Z leaves the options.
    Tap('X', 20);
    for (int row = kRowHowTo; row > 1; --row) Tap(plat::VK_UP, 10);
    ASSERT_EQ(title.OptionTriangleFlg, 1);
    Tap('Z', 40);
    ASSERT_EQ(title.SceneFlg, 1);
    Tap(plat::VK_UP, 10);
    Tap(plat::VK_UP, 30);
    ASSERT_EQ(title.StartMenuFlg, kRecordsEntry);
    SidesDrawn("title_records_row");
    Tap('Z', 40);
    ASSERT_EQ(app.Mode, kRecordsMode);
    SidesDrawn("records");
    // Back on the title: the next start begins there (the game's mode outlives a restart).
    Tap('X', 2);
    EXPECT_EQ(app.Mode, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WideScreens, ::testing::Values("854x480", "1138x480"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param == std::string("854x480") ? "Wide16x9" : "Wide21x9");
                         });

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WidePlay, ARoundGivesTheSameStateAtFourThreeAndSixteenNine) {
    if (!std::getenv("DISPLAY")) GTEST_FAIL() << "needs a display";
    const std::string dir = kShots;
    std::system(("mkdir -p " + dir).c_str());
    {
        // A computer player's whole round on the bridge road (it holes out by frame 1740):
        // shots, flights, cars and the score screen it leads to.
        std::ofstream script(dir + "round.script");
        script << "1 round 1 c2\n";
    }
    std::string dumps[2];
    const char* windows[2] = {"640x480", "854x480 --scale 1"};
    for (int k = 0; k < 2; ++k) {
        const std::string state = dir + "round_state_" + std::to_string(k) + ".json";
        const std::string command = std::string(POMELANE_SCRIPT) + " --gl --window " + windows[k] +
                                    " --frames 1760 --state " + state + " " + dir + "round.script";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        dumps[k] = ReadAll(state);
    }
    ASSERT_GT(dumps[0].size(), 100u);
    EXPECT_NE(dumps[0].find("\"Dasu\""), std::string::npos) << "the dump holds the round";
    EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(WidePlay, FourThreeWindowsDrawTheSamePicturesAsBefore) {
    // In a 4:3 window the default (fill) and --aspect 4:3 draw the very same pictures: the
    // title and a round's HUD and in-game menu, at 640 x 480 and at 1280 x 960.
    if (!std::getenv("DISPLAY")) GTEST_FAIL() << "needs a display";
    const std::string dir = kShots;
    std::system(("mkdir -p " + dir).c_str());
    for (const char* window : {"640x480", "1280x960 --scale 2"}) {
        SCOPED_TRACE(window);
        std::string pictures[2][2];
        const char* aspects[2] = {"fill", "4:3"};
        for (int k = 0; k < 2; ++k) {
            const std::string prefix = dir + "four_three_" + aspects[k][0];
            {
                std::ofstream script(dir + "four_three.script");
                script << "1 round 1 h0 c3\n130 shot " << prefix << "_hud.png\n131 down Enter\n133 up Enter\n"
                       << "140 shot " << prefix << "_menu.png\n";
            }
            const std::string command = std::string(POMELANE_SCRIPT) + " --gl --window " + window + " --aspect " +
                                        aspects[k] + " " + dir + "four_three.script";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            pictures[k][0] = ReadAll(prefix + "_hud.png");
            pictures[k][1] = ReadAll(prefix + "_menu.png");
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_GT(pictures[0][i].size(), 1000u);
            EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << (i ? "menu" : "hud");
        }
    }
}

}  // namespace
