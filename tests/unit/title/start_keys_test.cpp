// The six screens' key handlers: cursors that wrap, who may take which character, stepping
// back over players, the computer switches, and what starting a stage sets up.
#include "unit/title/title_fixture.h"

#include <filesystem>

#include "stages/stage_list.h"
#include "title/stage_pages.h"
#include "unit/own_temp_folder.h"

namespace titletest {
namespace {

// Calls the screens' key handlers directly, with no frames run, and reads title and game state
// after each call.
class Handlers : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        if (IsSkipped()) return;
        // The tables and start values without loading anything.
        for (int c = 0; c < 4; c++)
            for (int k = 0; k < 4; k++) title.Parameters[c][k] = 1 + (c + k) % 5;
        game.Ninzu = 1;
    }
    // Character screen with n players, nobody chosen yet.
    static void OnCharacterScreen(int n) {
        title.SceneFlg = 3;
        game.Ninzu = n;
        // The strip at rest at 40, where deciding on the players screen sends it.
        title.Slide.Now = title.Slide.Target = 40;
    }
    // Player p of the character screen takes character c (turning the carousel there).
    static void Take(int c) {
        title.CharNo = c;
        title.Rot = 90 * c;
        // Rot set to 90 times the cursor, so Take(2) gives CharNo 2 and Rot 180, as if the
        // carousel had come to rest there.
        CharSelectKey(kKeyDecide, game.Ninzu);
    }
};

TEST_F(Handlers, CursorsWrapAtBothEnds) {
    struct Case {
        const char* what;
        int* value;
        void (*press)(int);
        int key, from, to;
    };
    // Lambdas without captures convert to plain function pointers, so the handlers that take a
    // second argument fit Case::press.
    auto ninzu = [](int k) { NinzuSelectKey(k, &game.Ninzu); };
    auto chars = [](int k) { CharSelectKey(k, game.Ninzu); };
    // Menu entries run from 0 to 4 and player counts from 1 to 4; the character cases wrap between
    // 0 and 3, and the stage cases between 0 and 2.
    const Case cases[] = {
        {"menu up", &title.StartMenuFlg, StartSelectKey, kKeyUp, 0, 4},  // the records entry, under exit
        {"menu down", &title.StartMenuFlg, StartSelectKey, kKeyDown, 4, 0},
        {"menu down", &title.StartMenuFlg, StartSelectKey, kKeyDown, 3, 4},
        {"menu down", &title.StartMenuFlg, StartSelectKey, kKeyDown, 1, 2},
        {"players up", &game.Ninzu, ninzu, kKeyUp, 1, 4},
        {"players down", &game.Ninzu, ninzu, kKeyDown, 4, 1},
        {"players down", &game.Ninzu, ninzu, kKeyDown, 2, 3},
        {"character right", &title.CharNo, chars, kKeyRight, 3, 0},
        {"character left", &title.CharNo, chars, kKeyLeft, 0, 3},
        {"mode right", &game.SelectStageType, ModeSelectKey, kKeyRight, 0, 1},
        {"mode left", &game.SelectStageType, ModeSelectKey, kKeyLeft, 1, 0},
        {"stage right", &game.StageNo, StageSelectKey, kKeyRight, 2, 0},
        {"stage left", &game.StageNo, StageSelectKey, kKeyLeft, 0, 2},
        {"stage right", &game.StageNo, StageSelectKey, kKeyRight, 0, 1},
    };
    // Each case starts from its own value, so the cases do not depend on one another's order.
    for (const Case& c : cases) {
        *c.value = c.from;
        c.press(c.key);
        EXPECT_EQ(*c.value, c.to) << c.what << " from " << c.from;
    }
}

TEST_F(Handlers, CarouselKeysStartATurnInTheirDirectionAndShrinkTheirArrow) {
    struct Case {
        void (*press)(int);
        int key, rpuls, rot, arrow;
    };
    auto chars = [](int k) { CharSelectKey(k, 1); };
    // A key turns Rot at once by 9 from 90, to 99 for right or 81 for left, sets RPuls to +1 or
    // -1, and halves the arrow of its direction, index 1 for right and 0 for left.
    for (const Case& c : {Case{chars, kKeyRight, 1, 99, 1}, Case{chars, kKeyLeft, -1, 81, 0},
                          Case{ModeSelectKey, kKeyRight, 1, 99, 1}, Case{StageSelectKey, kKeyLeft, -1, 81, 0}}) {
        title.Rot = 90;
        // Both arrows are reset to 1 before each case, so an arrow halved in one case does not
        // carry into the next.
        title.ArrowSize[0] = title.ArrowSize[1] = 1;
        c.press(c.key);
        EXPECT_EQ(title.RPuls, c.rpuls);
        EXPECT_EQ(title.Rot, c.rot);
        EXPECT_FLOAT_EQ(title.ArrowSize[c.arrow], 0.5f);
        EXPECT_FLOAT_EQ(title.ArrowSize[1 - c.arrow], 1.0f);
    }
}

// Entry 0 leads to the players screen, entry 1 to the options, entry 2 to a fade that leaves the
// scene at 1, and entry 3 to exit.
TEST_F(Handlers, TitleMenuChoices) {
    title.SceneFlg = 1;
    title.StartMenuFlg = 0;
    StartSelectKey(kKeyDecide);
    EXPECT_EQ(title.SceneFlg, 2);
    EXPECT_EQ(title.Slide.Target, 20);
    EXPECT_EQ(title.Slide.Plus, 1);
    EXPECT_EQ(title.Onpu.Target, 20);

    // The state is reset between entries, so each decide starts from defaults.
    title = TitleState{};
    title.SceneFlg = 1;
    title.StartMenuFlg = 1;
    StartSelectKey(kKeyDecide);
    EXPECT_EQ(title.SceneFlg, -1);
    EXPECT_EQ(title.Slide.Target, -20);
    EXPECT_EQ(title.Slide.Plus, -1);
    EXPECT_EQ(title.OptionMoji.Target, 20);

    title = TitleState{};
    title.SceneFlg = 1;
    title.StartMenuFlg = 2;
    StartSelectKey(kKeyDecide);
    EXPECT_EQ(title.FadeFlg, 1);
    EXPECT_EQ(title.SceneFlg, 1);

    // Exit stops the music first; with music off nothing is touched.
    MusicStart("Mid/Opening2.mid");
    ASSERT_EQ(Music(), "Mid/Opening2.mid");
    // StartMenuFlg is set again here: the decide above left a fade running.
    title.StartMenuFlg = 3;
    StartSelectKey(kKeyDecide);
    EXPECT_EQ(app.OwariFlg, 1);
    EXPECT_EQ(Music(), "");
    EXPECT_EQ(audio.DMSegment1, nullptr);
}

// The cursor starts on the music row; down moves it to the full-screen row, where left and right
// write app.FullScreenFlg at once, and up moves it back.
TEST_F(Handlers, OptionsEditTheRowUnderTheCursor) {
    title.SceneFlg = -1;
    OptionSelectKey(kKeyRight);
    EXPECT_EQ(title.OptionMusicFlg, 1);
    EXPECT_EQ(app.FullScreenFlg, 0);
    OptionSelectKey(kKeyDown);
    EXPECT_EQ(title.OptionTriangleFlg, 1);
    OptionSelectKey(kKeyRight);
    EXPECT_EQ(app.FullScreenFlg, 1) << "the full-screen choice is written at once";
    OptionSelectKey(kKeyLeft);
    EXPECT_EQ(app.FullScreenFlg, 0);
    OptionSelectKey(kKeyRight);
    OptionSelectKey(kKeyUp);
    OptionSelectKey(kKeyLeft);
    EXPECT_EQ(title.OptionMusicFlg, 0);
    // Right then up then left left the full-screen choice at 1 while the music choice went back to
    // 0.
    EXPECT_EQ(app.FullScreenFlg, 1);
    OptionSelectKey(kKeyBack);
    EXPECT_EQ(title.SceneFlg, -1) << "X does nothing on the options";
}

TEST_F(Handlers, LeavingTheOptionsSwitchesTheMusicOnlyWhenTheChoiceChanged) {
    MusicStart("Mid/Opening2.mid");
    // MusicFilesOpened counts file opens, so an unchanged count shows the music was not started
    // again.
    const uint32_t opened = plat::MusicFilesOpened();

    title.SceneFlg = -1;
    title.OptionMusicFlg = 0;
    OptionSelectKey(kKeyDecide);
    EXPECT_EQ(title.SceneFlg, 1);
    EXPECT_EQ(title.Slide.Target, 0);
    EXPECT_EQ(title.Slide.Plus, 1);
    EXPECT_EQ(title.OptionMoji.Plus, -1);
    EXPECT_EQ(Music(), "Mid/Opening2.mid");
    EXPECT_EQ(plat::MusicFilesOpened(), opened) << "unchanged: the music is not restarted";

    title.SceneFlg = -1;
    // OptionMusicFlg 1 turns music off on leaving: PlayMusicFlg becomes 1 and no music is left.
    title.OptionMusicFlg = 1;
    OptionSelectKey(kKeyDecide);
    EXPECT_EQ(app.PlayMusicFlg, 1);
    EXPECT_EQ(Music(), "");
    EXPECT_EQ(audio.DMSegment1, nullptr);

    title.SceneFlg = -1;
    title.OptionMusicFlg = 0;
    // Choosing music again opens the file once more and plays it on an infinite repeat.
    OptionSelectKey(kKeyDecide);
    EXPECT_EQ(app.PlayMusicFlg, 0);
    EXPECT_EQ(Music(), "Mid/Opening2.mid");
    EXPECT_EQ(plat::GetRepeats(audio.DMSegment1), plat::SEG_REPEAT_INFINITE);
    EXPECT_EQ(plat::MusicFilesOpened(), opened + 1);
}

TEST_F(Handlers, PlayersScreenGoesOnOrBackResettingTheCount) {
    title.SceneFlg = 2;
    title.Slide.Now = title.Slide.Target = 20;
    game.Ninzu = 3;
    // Deciding keeps the count of 3, moves the strip on to 40 and sends five movers out to 20.
    NinzuSelectKey(kKeyDecide, &game.Ninzu);
    EXPECT_EQ(title.SceneFlg, 3);
    EXPECT_EQ(game.Ninzu, 3);
    EXPECT_EQ(title.Slide.Target, 40);
    for (const _MOVE* m : {&title.CharMoji, &title.SelectMoji, &title.TitleMoji, &title.ArrowMove, &title.Onpu})
        EXPECT_EQ(m->Target, 20);

    title.SceneFlg = 2;
    title.Slide.Now = title.Slide.Target = 20;
    // Back resets the count to 1 and returns the strip to 0 with a step of -1.
    NinzuSelectKey(kKeyBack, &game.Ninzu);
    EXPECT_EQ(title.SceneFlg, 1);
    EXPECT_EQ(game.Ninzu, 1);
    EXPECT_EQ(title.Slide.Target, 0);
    EXPECT_EQ(title.Slide.Plus, -1);
}

TEST_F(Handlers, EachPlayersComputerSwitchIsItsOwn) {
    OnCharacterScreen(3);
    // Up from 0 gives 1 and halves arrow 2; down then steps 1, 2, 3 and wraps to 0, halving arrow
    // 3.
    CharSelectKey(kKeyUp, 3);
    EXPECT_EQ(game.CharGet[0].Com, 1);
    EXPECT_FLOAT_EQ(title.ArrowSize[2], 0.5f);
    // Down goes on through the planning computer's skills and back to a human; up steps back.
    for (int com : {2, 3, 0, 1, 2}) {
        CharSelectKey(kKeyDown, 3);
        EXPECT_EQ(game.CharGet[0].Com, com);
    }
    EXPECT_FLOAT_EQ(title.ArrowSize[3], 0.5f);
    // From 2, up steps to 1 and then 0, and from 0 it goes back to 1.
    for (int com : {1, 0, 1}) {
        CharSelectKey(kKeyUp, 3);
        EXPECT_EQ(game.CharGet[0].Com, com);
    }
    Take(0);
    EXPECT_EQ(title.SelectPlayerNo, 1);
    // Player 1's switch stays at 0 after player 0's pick.
    EXPECT_EQ(game.CharGet[1].Com, 0) << "the next player starts as it was left";
    CharSelectKey(kKeyUp, 3);
    Take(1);
    CharSelectKey(kKeyUp, 3);
    Take(2);
    for (int i = 0; i < 3; i++) EXPECT_EQ(game.CharGet[i].Com, 1) << "all may be computers";
    // After the last pick SelectPlayerNo stays at 2 and does not go past the count.
    EXPECT_EQ(title.SelectPlayerNo, 2) << "the last player stays the one choosing";
}

TEST_F(Handlers, TakenCharactersAreRefusedAndTheLastPlayerGetsTheFreeOne) {
    OnCharacterScreen(4);
    Take(2);
    Take(0);
    Take(3);
    EXPECT_EQ(title.SelectPlayerNo, 3);
    for (int c : {0, 2, 3}) {
        Take(c);
        EXPECT_EQ(game.Player[3].DecideFlg, 0) << "character " << c << " is taken";
        // A refused pick leaves the player undecided, and the character's Not entry stays at 1.
        EXPECT_EQ(game.Not[c], 1);
    }
    EXPECT_EQ(game.Not[1], 0);
    Take(1);
    EXPECT_EQ(game.Player[3].DecideFlg, 1);
    EXPECT_EQ(game.Player[3].CharaNo, 1);
    const int want[4] = {2, 0, 3, 1};
    // Players 0 to 3 hold the characters in the order they were taken: 2, 0, 3, 1.
    for (int i = 0; i < 4; i++) EXPECT_EQ(game.Player[i].CharaNo, want[i]);
}

TEST_F(Handlers, SteppingBackUndoesThePreviousPlayersPickAndSwitch) {
    OnCharacterScreen(3);
    CharSelectKey(kKeyUp, 3);  // player 1 is a computer
    Take(1);
    CharSelectKey(kKeyUp, 3);  // so is player 2
    Take(3);
    CharSelectKey(kKeyUp, 3);  // and player 3, who is choosing now
    ASSERT_EQ(title.SelectPlayerNo, 2);

    // Back with player 2 choosing undoes player 1: its decision, its character, its Not entry and
    // its switch, while player 2's switch stays.
    CharSelectKey(kKeyBack, 3);
    EXPECT_EQ(title.SelectPlayerNo, 1);
    EXPECT_EQ(game.Player[1].DecideFlg, 0);
    EXPECT_EQ(game.Player[1].CharaNo, 0);
    EXPECT_EQ(game.Not[3], 0) << "character 3 is free again";
    EXPECT_EQ(game.CharGet[1].Com, 0) << "the undone player's switch is cleared";
    EXPECT_EQ(game.CharGet[2].Com, 1) << "the player stepped back from keeps its switch";
    EXPECT_EQ(game.Not[1], 1);

    // A second back undoes player 0's pick and frees character 1, but the screen stays on scene 3.
    CharSelectKey(kKeyBack, 3);
    EXPECT_EQ(title.SelectPlayerNo, 0);
    EXPECT_EQ(game.Not[1], 0);
    EXPECT_EQ(game.CharGet[0].Com, 0);
    EXPECT_EQ(title.SceneFlg, 3) << "player 1's own pick undone, still on the screen";

    // Nobody chosen: X leaves for the players screen.
    CharSelectKey(kKeyUp, 3);
    title.CharNo = 2;
    title.Rot = 180;
    // With no pick left, back returns to the players screen with cursor, rotation and strip reset
    // and the five movers heading back at a step of -1.
    CharSelectKey(kKeyBack, 3);
    EXPECT_EQ(title.SceneFlg, 2);
    EXPECT_EQ(title.Rot, 0);
    EXPECT_EQ(title.CharNo, 0);
    EXPECT_EQ(title.Slide.Target, 20);
    EXPECT_EQ(game.CharGet[0].Com, 0);
    EXPECT_EQ(game.CharGet[2].Com, 1) << "only the first player's switch is cleared";
    for (const _MOVE* m : {&title.CharMoji, &title.SelectMoji, &title.TitleMoji, &title.ArrowMove, &title.Onpu}) {
        EXPECT_EQ(m->Target, 0);
        EXPECT_EQ(m->Plus, -1);
    }
}

TEST_F(Handlers, TheEndOfSelectionHandsEachPlayerItsCharacter) {
    OnCharacterScreen(2);
    CharSelectKey(kKeyUp, 2);
    Take(3);
    Take(1);
    // Set to 99 so the check below shows CharSelectEnd writing over it from the table.
    game.CharGet[1].PowerShot = 99;
    CharSelectEnd();
    EXPECT_EQ(title.SceneFlg, 4);
    EXPECT_EQ(title.Rot, 0);
    EXPECT_EQ(title.Slide.Target, 60);
    EXPECT_EQ(title.ModeMoji.Target, 20);
    EXPECT_EQ(title.CharMoji.Target, 0);
    EXPECT_EQ(game.No[0], 3);
    EXPECT_EQ(game.No[1], 1);
    for (int i = 0; i < 2; i++) {
        const int c = game.No[i];
        const CharParameter& g = game.CharGet[i];
        // The four values come from the row of that player's character, while the Com switches are
        // kept.
        EXPECT_EQ(g.Power, title.Parameters[c][0]);
        EXPECT_EQ(g.Control, title.Parameters[c][1]);
        EXPECT_EQ(g.PowerShot, title.Parameters[c][2]);
        EXPECT_EQ(g.Luck, title.Parameters[c][3]);
    }
    EXPECT_EQ(game.CharGet[0].Com, 1);
    EXPECT_EQ(game.CharGet[1].Com, 0);

    // X on the mode screen undoes only the last pick and turns the carousel back to it.
    game.SelectStageType = 1;
    title.SelectPlayerNo = 1;
    ModeSelectKey(kKeyBack);
    EXPECT_EQ(title.SceneFlg, 3);
    // Rot 90 is player 1's character 1 times 90; player 0's pick and Not[3] stay.
    EXPECT_EQ(title.Rot, 90);
    EXPECT_EQ(game.SelectStageType, 0);
    EXPECT_EQ(game.Player[1].DecideFlg, 0);
    EXPECT_EQ(game.Not[1], 0);
    EXPECT_EQ(game.Player[0].DecideFlg, 1);
    EXPECT_EQ(game.Not[3], 1);
    EXPECT_EQ(title.CharMoji.Target, 20);
}

TEST_F(Handlers, FreePlayGoesToTheStageScreenAtTheStageLastShown) {
    title.SceneFlg = 4;
    game.StageNo = 2;
    ModeSelectKey(kKeyDecide);
    EXPECT_EQ(title.SceneFlg, 5);
    // Rot 180 is StageNo 2 times 90, so the carousel opens at the stage last shown.
    EXPECT_EQ(title.Rot, 180);
    EXPECT_EQ(title.StageMoji.Target, 20);
    EXPECT_EQ(title.ModeMoji.Target, 0);

    // Back resets Rot to 0 but keeps StageNo.
    StageSelectKey(kKeyBack);
    EXPECT_EQ(title.SceneFlg, 4);
    EXPECT_EQ(title.Rot, 0);
    EXPECT_EQ(title.ModeMoji.Target, 20);
    EXPECT_EQ(game.StageNo, 2) << "the stage shown stays chosen";
}

TEST_F(Handlers, StartingAStageLoadsItWithItsMusicAndTheRoundsLight) {
    struct Case {
        int type, stage;
        const char* music;
    };
    for (const Case& c : {Case{1, 0, "Mid/town1.mid"}, Case{0, 1, "Mid/town2.mid"}, Case{1, 2, "Mid/town3.mid"}}) {
        SCOPED_TRACE(c.stage);
        MusicChange("Mid/Opening2.mid");
        game.SelectStageType = c.type;
        game.StageNo = c.stage;
        title.SceneFlg = c.type == 1 ? 4 : 5;
        // A mission starts from the mode screen and free play from the stage screen; both end on
        // scene 6.
        if (c.type == 1) ModeSelectKey(kKeyDecide);
        else StageSelectKey(kKeyDecide);
        EXPECT_EQ(title.SceneFlg, 6);
        EXPECT_EQ(game.StageNo, c.stage) << "a mission starts at the stage StageNo holds";
        EXPECT_NE(game.Stage.lpMesh, nullptr);
        EXPECT_EQ(Music(), c.music);
        EXPECT_EQ(plat::GetRepeats(audio.DMSegment1), plat::SEG_REPEAT_INFINITE);
        const plat::Light l = device->GetLight(0);
        EXPECT_FLOAT_EQ(l.Ambient.r, 0.5f);
        EXPECT_FLOAT_EQ(l.Direction.x, 1.0f);
        EXPECT_TRUE(device->GetLightEnable(0));
        // The meshes are released after each case, so the next load does not start with them still
        // held.
        ReleaseMesh(&game.Stage);
        for (XFILE& t : game.Track) ReleaseMesh(&t);
    }

    // With music off nothing is played.
    MusicStop();
    // PlayMusicFlg 1 means the music is off: the stage still loads, but nothing plays.
    app.PlayMusicFlg = 1;
    title.SceneFlg = 5;
    StageSelectKey(kKeyDecide);
    EXPECT_EQ(Music(), "");
    EXPECT_NE(game.Stage.lpMesh, nullptr);
}

TEST_F(Handlers, CodesAScreenHasNoUseForChangeNothing) {
    title.SceneFlg = 1;
    StartSelectKey(kKeyLeft);
    StartSelectKey(kKeyRight);
    StartSelectKey(kKeyBack);
    NinzuSelectKey(kKeyLeft, &game.Ninzu);
    NinzuSelectKey(kKeyRight, &game.Ninzu);
    ModeSelectKey(kKeyUp);
    ModeSelectKey(kKeyDown);
    StageSelectKey(kKeyUp);
    StageSelectKey(kKeyDown);
    // kKeyNone is passed to every handler, CharSelectKey included on the next line.
    for (void (*h)(int) : {StartSelectKey, OptionSelectKey, ModeSelectKey, StageSelectKey}) h(kKeyNone);
    CharSelectKey(kKeyNone, 1);
    EXPECT_EQ(title.SceneFlg, 1);
    EXPECT_EQ(title.StartMenuFlg, 0);
    EXPECT_EQ(game.Ninzu, 1);
    EXPECT_EQ(game.SelectStageType, 0);
    EXPECT_EQ(game.StageNo, 0);
    EXPECT_EQ(title.Rot, 0);
    EXPECT_EQ(title.Slide.Target, 0);
}

// The player's own stages have a page after the courses': down from the first page wraps to
// it, its stages shown by their pictures (their own, or the game's for one with none), and
// left and right keep to it.
TEST_F(Handlers, PlayersStagesHaveAPageOfTheirOwn) {
    namespace fs = std::filesystem;
    // A fresh folder with two player stages; copying fairway.png to preview.png gives the second
    // one its own picture.
    const fs::path dir = fs::path(OwnTempFolder()) / "title-stages";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(std::string(POMELANE_SOURCE_DIR) + "/samples/stages/first-green", dir / "a-green");
    fs::copy(std::string(POMELANE_SOURCE_DIR) + "/tests/fixtures/stages/blender-obj", dir / "b-obj");
    fs::copy_file(dir / "b-obj" / "fairway.png", dir / "b-obj" / "preview.png");
    LoadStageList();
    LoadPlayerStages(dir.string());
    const int first = FirstPlayerStage();
    ASSERT_EQ(PlayerStageCount(), 2);
    // One more page than the courses: the player stages' page.
    ASSERT_EQ(StagePageCount(), CourseCount() + 1);

    title.SceneFlg = 4;
    // Up from page 0 wraps to the last page and moves StageNo to the first player stage.
    StageSelectKey(kKeyUp);  // from the first page, wrapping to the last
    EXPECT_EQ(title.StagePage, CourseCount());
    EXPECT_EQ(game.StageNo, first);
    EXPECT_EQ(PageStages(), 2);
    ASSERT_NE(title.StagePicture[0], nullptr);
    ASSERT_NE(title.StagePicture[1], nullptr);
    EXPECT_EQ(title.StagePicture[0]->width, 256);  // the game's own picture
    EXPECT_EQ(title.StagePicture[1]->width, 64);   // the stage's preview.png
    // The player page shows pictures and loads no preview mesh.
    EXPECT_EQ(title.StageMesh[0].lpMesh, nullptr);
    StageSelectKey(kKeyRight);
    EXPECT_EQ(game.StageNo, first + 1);
    // Right wraps within the page of two, back to the first player stage.
    StageSelectKey(kKeyRight);
    EXPECT_EQ(game.StageNo, first);
    EXPECT_EQ(PageOf(first + 1), CourseCount());
    EXPECT_EQ(CourseOf(first), -1);  // no mission plays it

    // Down wraps from the last page back to page 0 and lets go of the pictures.
    StageSelectKey(kKeyDown);  // back round to the first course's page
    EXPECT_EQ(title.StagePage, 0);
    EXPECT_EQ(title.StagePicture[0], nullptr);
    // Loads the list again, so later tests see the stages as LoadStageList gives them, without the
    // two added here.
    LoadStageList();
}

}  // namespace
}  // namespace titletest
