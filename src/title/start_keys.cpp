// What each menu screen does with a key, and the two hand-overs that leave the menus: the end
// of character selection and the start of the stage.
#include "app/app_state.h"
#include "audio/music.h"
#include "gfx/gfx.h"
#include "records/records_screen.h"
#include "round/round_hooks.h"
#include "play/planner.h"
#include "round/round_state.h"
#include "round/stage.h"
#include "title/key_get.h"
#include "title/start.h"

#include <algorithm>
#include "title/title_extras.h"
#include "title/title_state.h"
#include "stages/stage_list.h"
#include "title/stage_pages.h"

namespace {

// In sends a piece to 20, its shown place, and Out sends it to 0; Plus is the sign of the step the
// animation takes.
void In(_MOVE* m, int plus) {
    m->Plus = plus;
    m->Target = 20;
}
void Out(_MOVE* m, int plus) {
    m->Plus = plus;
    m->Target = 0;
}
// The strip's target moves by one page of 20, so steps add up: from 20 on the player-count page to
// 40, then to 60.
void SlideForward() {
    title.Slide.Plus = 1;
    title.Slide.Target += 20;
}
void SlideBack() {
    title.Slide.Plus = -1;
    title.Slide.Target -= 20;
}

// Wraps v into lo..hi when it has just stepped one past either end.
int Wrap(int v, int lo, int hi) {
    if (v < lo) return hi;
    if (v > hi) return lo;
    return v;
}

// The title music makes way for the stage's, which LoadStageInit loads with the stage.
void StartStage() {
    // The old stage mesh is released before LoadStageInit loads the new one into the same XFILE,
    // and the music plays only after the load.
    MusicStop();
    ReleaseMesh(&game.Stage);
    AnnounceRoundBegins();
    LoadStageInit(&game.Stage, game.StageNo);
    MusicPlayLoaded();
}

// Leaving the options applies the music choice: on starts the title music, off stops it.
// The music calls only act while music is on, so the flag changes around them.
void ApplyMusicChoice() {
    // Option flag 0 means on. Turning music on sets app.PlayMusicFlg to 0 first, so MusicStart
    // acts. Turning it off calls MusicStop while the flag is still 0, and the final assignment
    // then stores 1.
    if (title.OptionMusicFlg == app.PlayMusicFlg) return;
    if (title.OptionMusicFlg == 0) {
        app.PlayMusicFlg = 0;
        MusicStart("Mid/Opening2.mid");
    } else {
        MusicStop();
    }
    app.PlayMusicFlg = uint8_t(title.OptionMusicFlg);
}

// Up turns a human into the original computer and back; down goes on from the computer
// through the planning computer's skills and back to a human.
void StepCom(int player, bool down) {
    // Down runs 0, 1 and on to kComLast, then wraps to 0; up from 0 jumps to kComOriginal and
    // otherwise counts down by one.
    CharParameter& c = game.CharGet[player];
    if (down) c.Com = c.Com >= kComLast ? 0 : c.Com + 1;
    else c.Com = c.Com == 0 ? kComOriginal : c.Com - 1;
}

}  // namespace

void StartSelectKey(int KeyNo) {
    switch (KeyNo) {
    // The menu wraps over 0..kRecordsEntry: up from start lands on records, and down from records
    // lands on start.
    case kKeyUp: title.StartMenuFlg = Wrap(title.StartMenuFlg - 1, 0, kRecordsEntry); break;
    case kKeyDown: title.StartMenuFlg = Wrap(title.StartMenuFlg + 1, 0, kRecordsEntry); break;
    case kKeyDecide:
        switch (title.StartMenuFlg) {
        case 0:
            // The strip is set to 20 outright rather than stepped, so it lands on the player-count
            // page wherever it stood.
            title.Slide.Plus = 1;
            title.Slide.Target = 20;
            In(&title.Onpu, 1);
            title.SceneFlg += 1;
            break;
        case 1:
            // The options sit at -20, on the other side of the title, with SceneFlg -1.
            title.Slide.Plus = -1;
            title.Slide.Target = -20;
            In(&title.Onpu, 1);
            In(&title.OptionMoji, 1);
            title.SceneFlg = -1;
            break;
        case 2: title.FadeFlg = 1; break;
        case 3:
            MusicStop();
            app.OwariFlg = 1;
            break;
        case kRecordsEntry:
            app.Mode = kRecordsMode;  // the front end stays loaded: its sheet and sounds serve there
            RecordsScreenInit();
            break;
        default: break;
        }
        break;
    default: break;
    }
}

void OptionSelectKey(int KeyNo) {
    // Read before any key changes the row: row 0 is music, and any other row that reaches left or
    // right here sets full screen instead.
    const bool musicRow = title.OptionTriangleFlg == 0;
    if (OptionExtraKey(KeyNo)) return;
    switch (KeyNo) {
    case kKeyUp:
        // Up from rows 0 and 1 settles on the music row; from later rows OptionCursorUp moves the
        // cursor.
        if (title.OptionTriangleFlg <= 1) title.OptionTriangleFlg = 0;
        else OptionCursorUp();
        break;
    case kKeyDown:
        if (title.OptionTriangleFlg == 0) title.OptionTriangleFlg = 1;
        else OptionCursorDown();
        break;
    case kKeyRight:
        if (musicRow) title.OptionMusicFlg = 1;
        else app.FullScreenFlg = 1;
        break;
    case kKeyLeft:
        if (musicRow) title.OptionMusicFlg = 0;
        else app.FullScreenFlg = 0;
        break;
    case kKeyDecide:
        // Decide leaves the options from any row: the strip goes back to 0 and the scene to 1,
        // then the music choice is applied and OptionsLeft scrolls the second page back.
        title.Slide.Plus = 1;
        title.Slide.Target = 0;
        Out(&title.Onpu, -1);
        Out(&title.OptionMoji, -1);
        title.SceneFlg = 1;
        ApplyMusicChoice();
        OptionsLeft();
        break;
    default: break;
    }
}

void NinzuSelectKey(int KeyNo, int* Ninzu) {
    switch (KeyNo) {
    // The count wraps over 1..4, and going back resets it to 1.
    case kKeyUp: *Ninzu = Wrap(*Ninzu - 1, 1, 4); break;
    case kKeyDown: *Ninzu = Wrap(*Ninzu + 1, 1, 4); break;
    case kKeyDecide:
        SlideForward();
        In(&title.CharMoji, 1);
        In(&title.SelectMoji, 1);
        In(&title.TitleMoji, 1);
        In(&title.ArrowMove, 1);
        In(&title.Onpu, 1);
        title.SceneFlg += 1;
        break;
    case kKeyBack:
        *Ninzu = 1;
        SlideBack();
        In(&title.Onpu, 1);
        title.SceneFlg -= 1;
        break;
    default: break;
    }
}

void CharSelectKey(int KeyNo, int Ninzu) {
    const int p = title.SelectPlayerNo;
    switch (KeyNo) {
    case kKeyUp:
        // ArrowSize is indexed left 0, right 1, up 2, down 3, and the pressed arrow shrinks to
        // half; Rot ±9 starts a carousel turn in RPuls's direction.
        title.ArrowSize[2] = 0.5f;
        StepCom(p, false);
        break;
    case kKeyDown:
        title.ArrowSize[3] = 0.5f;
        StepCom(p, true);
        break;
    case kKeyRight:
        title.RPuls = 1;
        title.Rot += 9;
        title.ArrowSize[1] = 0.5f;
        title.CharNo = Wrap(title.CharNo + 1, 0, 3);
        break;
    case kKeyLeft:
        title.RPuls = -1;
        title.Rot -= 9;
        title.ArrowSize[0] = 0.5f;
        title.CharNo = Wrap(title.CharNo - 1, 0, 3);
        break;
    case kKeyDecide:
        if (game.Not[title.CharNo] != 0) break;  // taken: the error sound already said so
        game.Player[p].DecideFlg = 1;
        game.Player[p].CharaNo = title.CharNo;
        game.Not[title.CharNo] = 1;
        // The last player's index is kept, so SelectPlayerNo never passes Ninzu - 1. With two
        // players, player 0 deciding moves on to player 1, and player 1 deciding stays at 1.
        if (p != Ninzu - 1) title.SelectPlayerNo += 1;
        break;
    case kKeyBack:
        // Back undoes the previous player's choice and frees that character. At player 0 it
        // returns to the player count only while player 0 has not decided; otherwise it does
        // nothing.
        if (p > 0) {
            const int q = --title.SelectPlayerNo;
            game.Player[q].DecideFlg = 0;
            game.Not[game.Player[q].CharaNo] = 0;
            game.Player[q].CharaNo = 0;
            game.CharGet[q].Com = 0;
        } else if (game.Player[0].DecideFlg == 0) {
            SlideBack();
            Out(&title.CharMoji, -1);
            Out(&title.SelectMoji, -1);
            Out(&title.TitleMoji, -1);
            Out(&title.ArrowMove, -1);
            Out(&title.Onpu, -1);
            title.SceneFlg -= 1;
            title.Rot = 0;
            game.CharGet[0].Com = 0;
            title.CharNo = 0;
        }
        break;
    default: break;
    }
}

void CharSelectEnd() {
    // Copies each player's character values. Player 0 on character 2 gets Power 3, Control 1,
    // PowerShot 5 and Luck 2 through title.Parameters, and game.No[0] becomes 2.
    for (int i = 0; i < game.Ninzu && i < 4; i++) {
        const int c = game.Player[i].CharaNo;
        CharParameter& g = game.CharGet[i];
        g.Power = title.Parameters[c][0];
        g.Control = title.Parameters[c][1];
        g.PowerShot = title.Parameters[c][2];
        g.Luck = title.Parameters[c][3];
        game.No[i] = c;
    }
    title.Rot = 0;
    SlideForward();
    Out(&title.CharMoji, -1);
    In(&title.ModeMoji, 1);
    title.SceneFlg += 1;
}

void ModeSelectKey(int KeyNo) {
    switch (KeyNo) {
    case kKeyRight:
        title.RPuls = 1;
        title.Rot += 9;
        title.ArrowSize[1] = 0.5f;
        // Right steps the type down and left steps it up, but with only 0 and 1 either key just
        // toggles it.
        game.SelectStageType = Wrap(game.SelectStageType - 1, 0, 1);
        break;
    case kKeyLeft:
        title.RPuls = -1;
        title.Rot -= 9;
        title.ArrowSize[0] = 0.5f;
        game.SelectStageType = Wrap(game.SelectStageType + 1, 0, 1);
        break;
    case kKeyUp:
    case kKeyDown:
        // The mission's course, when there is more than one: it starts at the course's first stage.
        if (game.SelectStageType == 1 && CourseCount() > 1) {
            const int pages = CourseCount(), step = KeyNo == kKeyDown ? 1 : -1;
            // A negative CourseOf is taken as course 0, and the second modulo keeps a step back in
            // range. With 3 courses and course 0, up gives (-1 % 3 + 3) % 3 = 2.
            const int course = ((std::max(CourseOf(game.StageNo), 0) + step) % pages + pages) % pages;
            game.StageNo = StageOfCourse(course, 0);
        }
        break;
    case kKeyDecide:
        // Type 0 opens the stage select on the page holding the current stage, with the carousel
        // at its slot times 90. Type 1 starts the course's stage at once and goes straight to
        // scene 6.
        if (game.SelectStageType == 0) {
            SlideForward();
            Out(&title.ModeMoji, -1);
            In(&title.StageMoji, 1);
            ShowStagePageOf(game.StageNo);
            title.Rot = PageSlotOf(game.StageNo) * 90;
            title.SceneFlg += 1;
        } else {
            StartStage();
            GameSetLight();
            title.SceneFlg = 6;
        }
        break;
    case kKeyBack: {
        // Back undoes the current player's choice and frees that character, then returns to
        // character select with SelectPlayerNo unchanged, so the same player chooses again; the
        // carousel angle becomes game.No[p] times 90.
        const int p = title.SelectPlayerNo;
        title.Rot = game.No[p] * 90;
        game.SelectStageType = 0;
        title.WorkFlg = 0;
        SlideBack();
        In(&title.CharMoji, 1);
        Out(&title.ModeMoji, -1);
        game.Not[game.Player[p].CharaNo] = 0;
        game.Player[p] = PLAYERSLOT{};
        title.SceneFlg -= 1;
        break;
    }
    default: break;
    }
}

void StageSelectKey(int KeyNo) {
    switch (KeyNo) {
    case kKeyRight:
        title.RPuls = 1;
        title.Rot += 9;
        title.ArrowSize[1] = 0.5f;
        // The selection stays on the page, wrapping the slot over 0..PageStages() - 1: with four
        // stages a page, right from slot 3 gives slot 0.
        game.StageNo = StageOnPage(title.StagePage, Wrap(PageSlotOf(game.StageNo) + 1, 0, PageStages() - 1));
        break;
    case kKeyLeft:
        title.RPuls = -1;
        title.Rot -= 9;
        title.ArrowSize[0] = 0.5f;
        game.StageNo = StageOnPage(title.StagePage, Wrap(PageSlotOf(game.StageNo) - 1, 0, PageStages() - 1));
        break;
    case kKeyUp:
        // Up and down turn to the previous and the next course page.
        TurnStagePage(-1);
        break;
    case kKeyDown:
        TurnStagePage(1);
        break;
    case kKeyDecide:
        StartStage();
        GameSetLight();  // the round's light, ahead of the stage intro
        title.SceneFlg = 6;
        break;
    case kKeyBack:
        // The carousel returns to the chosen mode's board, at 0 or 90 degrees.
        title.Rot = game.SelectStageType * 90;
        SlideBack();
        In(&title.ModeMoji, 1);
        Out(&title.StageMoji, -1);
        title.SceneFlg -= 1;
        break;
    default: break;
    }
}
