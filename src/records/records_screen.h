// The records screen (Mode 4), reached from the title menu: each course's stages and its
// mission, then the stages of no course, each row with the record's character's face, the
// strokes and the date; four rows show at a time and the list scrolls with the cursor. ok
// watches the chosen record's replay, Right races a stage's record (its ghost), cancel goes
// back to the title.
#pragma once

#include <string>
#include <vector>

#include "app/frame_gate.h"

constexpr int kRecordsMode = 4;
// The title menu's fifth entry, under exit.
constexpr int kRecordsEntry = 4;

// A row: a stage's record, or a course's mission record.
struct RecordRow {
    bool Mission = false;
    int Stage = -1;   // its place in the stage list (a mission: its course's first stage)
    int Course = -1;  // the course it belongs to (-1: none)
    std::string Key;  // the record's key: the stage's, or the course's id
};
// The rows in order: each course's stages and then its mission, then the stages of no course.
std::vector<RecordRow> RecordRows();
// How many rows the screen shows at a time.
constexpr int kRecordRowsShown = 4;

struct RecordsScreenState {
    FrameGate Gate;
    std::vector<RecordRow> Rows;
    int Cursor = 0;  // the chosen row
    int Top = 0;     // the first row shown
    int Alpha = 0;   // the rows fade in
};
extern RecordsScreenState recordsScreen;

// Enters the screen; the front end's pictures and sounds are loaded again when a replay has
// released them.
void RecordsScreenInit();
void RecordsScreen();

// Rectangles of bitmap/Records.bmp (left, top, right, bottom).
namespace records_sheet {
constexpr long kHeading[4] = {0, 0, 300, 60};        // "記録"
constexpr long kNewRecord[4] = {0, 62, 300, 122};    // "新記録!"
constexpr long kMission[4] = {0, 124, 300, 174};     // "ミッション"
constexpr long kBest[4] = {302, 0, 472, 44};         // "ベスト" (stage select, score table)
// The prompts' words; the controls before them are drawn as the player's keys or pad name them.
constexpr long kHintWatch[4] = {0, 176, 250, 210};   // "リプレイを見る"
constexpr long kHintBack[4] = {252, 176, 400, 210};  // "戻る"
constexpr long kReplayFast[4] = {302, 92, 510, 130};  // "長押しで早送り" (during a replay)
constexpr long kReplayStop[4] = {302, 132, 510, 170}; // "やめる"
constexpr long kMenuEntry[4] = {0, 212, 160, 253};   // the title menu's "記録" entry
constexpr long kNone[4] = {302, 46, 472, 90};        // "記録なし"
constexpr long kRace[4] = {164, 214, 510, 250};      // "ゴーストと勝負" (a stage's record)
}  // namespace records_sheet
