// The stage finish's "New record!": the player holing out beats the stage's record and every
// earlier human finisher of the round, in free play, not in a replay.
#include <gtest/gtest.h>

#include "records/records_store.h"
#include "records/replay_session.h"
#include "round/round_state.h"

namespace {

struct Finisher {
    int com, dasu, goal;
};

TEST(BeatsStageRecord, OnlyAHumanWhoBeatsTheRecordAndEveryEarlierFinisher) {
    const struct {
        const char* name;
        int type;          // 0 free play, 1 mission
        bool replay;       // a replay is playing
        int record;        // the stage's record; 0: none
        Finisher others[2];  // players 1 and 2
        Finisher player;   // player 0, holing out now
        bool beats;
    } cases[] = {
        {"fewer strokes than the record", 0, false, 5, {{0, 0, 0}, {0, 0, 0}}, {0, 4, 1}, true},
        {"no record yet", 0, false, 0, {{0, 0, 0}, {0, 0, 0}}, {0, 40, 1}, true},
        {"a tie keeps the record", 0, false, 5, {{0, 0, 0}, {0, 0, 0}}, {0, 5, 1}, false},
        {"a computer never sets one", 0, false, 5, {{0, 0, 0}, {0, 0, 0}}, {1, 2, 1}, false},
        {"an earlier finisher with fewer", 0, false, 5, {{0, 3, 1}, {0, 0, 0}}, {0, 4, 1}, false},
        {"an earlier finisher tied", 0, false, 5, {{0, 0, 0}, {0, 4, 1}}, {0, 4, 1}, false},
        {"an earlier finisher with more", 0, false, 5, {{0, 4, 1}, {0, 0, 0}}, {0, 3, 1}, true},
        {"an earlier computer with fewer", 0, false, 5, {{1, 2, 1}, {0, 0, 0}}, {0, 3, 1}, true},
        {"one who has not holed out", 0, false, 5, {{0, 2, 0}, {0, 0, 0}}, {0, 3, 1}, true},
        {"in a replay", 0, true, 5, {{0, 0, 0}, {0, 0, 0}}, {0, 1, 1}, false},
        {"in a mission", 1, false, 5, {{0, 0, 0}, {0, 0, 0}}, {0, 1, 1}, false},
    };
    const int type = game.SelectStageType, stage = game.StageNo, ninzu = game.Ninzu;
    // The bridge, and the car park: the second stage of the second course (its strokes in the
    // same slot), whose record is its own and not the bridge's.
    for (const int onStage : {1, 4})
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" on stage ") + std::to_string(onStage));
        game.SelectStageType = c.type;
        game.StageNo = onStage;
        game.Ninzu = 3;
        replaySession.Playing = c.replay;
        recordsStore.Table = RecordsTable{};
        if (c.record) recordsStore.Table.stages[StageRecordKey(onStage)] = RecordEntry{true, c.record, 2, "2026-12-01"};
        recordsStore.Table.stages[StageRecordKey(5 - onStage)] = RecordEntry{true, 1, 2, "2026-12-01"};
        const Finisher all[3] = {c.player, c.others[0], c.others[1]};
        for (int i = 0; i < 3; ++i) {
            game.No[i] = i;
            game.CharGet[i].Com = all[i].com;
            game.CharBox[i].Dasu[1] = all[i].dasu;
            game.CharBox[i].GoalFlg = all[i].goal;
        }
        EXPECT_EQ(BeatsStageRecord(0), c.beats);
    }
    replaySession.Playing = false;
    recordsStore.Table = RecordsTable{};
    game.SelectStageType = type;
    game.StageNo = stage;
    game.Ninzu = ninzu;
    for (int i = 0; i < 3; ++i) {
        game.CharGet[i].Com = 0;
        game.CharBox[i].Dasu[1] = game.CharBox[i].GoalFlg = 0;
    }
}

}  // namespace
