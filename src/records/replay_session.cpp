/*
 * Records each round's set-up and per-frame game keys, saves a finished round's replay together
 * with the records it sets, and plays replays back by restoring the set-up and feeding the keys.
 * The frame loop calls ReplayFrameBegins before each frame and ReplayFrameEnds after it. While
 * recording, the first round frame notes the inherited latches and every frame appends the key
 * mask. While playing, each frame is fed its mask, and the end hook decides whether the round, the
 * keys or the player ended it. RecordRoundBegins does nothing while Playing and StartReplay clears
 * Recording, so a replay is never itself recorded. All state lives in replaySession.
 */
#include "records/replay_session.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/app_state.h"
#include "audio/music.h"
#include "effects/shot_sparks.h"
#include "effects/trail.h"
#include "gfx/gfx.h"
#include "platform/input/keys.h"
#include "platform/system/rand.h"
#include "play/camera.h"
#include "play/computer.h"
#include "play/game_menu.h"
#include "play/gauges.h"
#include "play/out_of_bounds.h"
#include "play/window_crash.h"
#include "records/records_screen.h"
#include "records/records_store.h"
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "round/stage.h"
#include "stages/stage_list.h"

#ifndef POMELANE_GAME_VERSION
#define POMELANE_GAME_VERSION "unknown"
#endif

ReplaySession replaySession;

namespace {

constexpr unsigned kFastFrameMs = 4;  // Z held: four frames in the time of one
constexpr unsigned kFrameMsNormal = 16;

// The local date as YYYY-MM-DD, the form RecordEntry keeps.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

bool Finished(const CHARBOX& b) { return b.GoalFlg == 1 || b.GiveUpFlg == 2; }

// The frame on which the last player of the last stage holes out or gives up.
bool RoundIsOver() {
    // A mission runs through its course, so a stage that has a next one is not the end even when
    // every player has finished it.
    if (game.SelectStageType == 1 && NextInCourse(game.StageNo) >= 0) return false;
    for (int i = 0; i < game.Ninzu && i < 4; ++i)
        if (!Finished(game.CharBox[i])) return false;
    return true;
}

// Taken on the round's first frame, after the stage has loaded. PutCarry sets the same fields
// after EnterRound, so playback starts from the same latches.
ReplayCarry TakeCarry() {
    ReplayCarry c;
    c.KeyFlg = game.KeyFlg;
    c.EnterKeyFlg = turn.EnterKeyFlg;
    c.SpaceKeyFlg = camera.KeyFlg;
    c.GaugeMove = gauges.GaugeMove;
    c.AiGaugeMove = aiGauge.Gauge.GaugeMove;
    c.GetMenuFlg = gameMenu.GetMenuFlg;
    c.FadeOutCount = gfx.FadeOutCount;
    c.FadeInCount = gfx.FadeInCount;
    c.TailScene = turn.TailScene;
    return c;
}

void PutCarry(const ReplayCarry& c) {
    game.KeyFlg = c.KeyFlg;
    turn.EnterKeyFlg = c.EnterKeyFlg;
    camera.KeyFlg = c.SpaceKeyFlg;
    gauges.GaugeMove = c.GaugeMove;
    aiGauge.Gauge.GaugeMove = c.AiGaugeMove;
    gameMenu.GetMenuFlg = c.GetMenuFlg;
    gfx.FadeOutCount = c.FadeOutCount;
    gfx.FadeInCount = c.FadeInCount;
    turn.TailScene = c.TailScene;
}

// Taken when a recording ends and again when a playback ends. RandState here is the generator's
// state at that moment.
ReplayOutcome TakeOutcome() {
    ReplayOutcome o;
    o.FinishFlg = game.FinishFlg;
    o.RandState = plat::RandState();
    for (int i = 0; i < game.Ninzu && i < 4; ++i) {
        const CHARBOX& b = game.CharBox[i];
        ReplayOutcome::Player& p = o.players[i];
        for (int s = 0; s < kCourseSlots; ++s) p.Dasu[s] = b.Dasu[s];
        p.GoalFlg = b.GoalFlg;
        p.GiveUpFlg = b.GiveUpFlg;
        p.CanPos = game.Can[i].Pos;
    }
    return o;
}

// What the round leaves behind it, as a newly started game has it (the frame gates keep
// their times: pacing is not play).
void FreshRoundState() {
    const FrameGate gate = turn.Gate;
    turn = TurnState{};
    turn.Gate = gate;
    ready = ReadyState{};
    tail = TailState{};
    shotEfe = ShotEfeState{};
    powerShot = PowerShotState{};
    finish = FinishState{};
    obSign = OBState{};
    windowCrash = WindowCrashState{};
    gameMenu = GameMenuState{};
    aiGauge = AiGaugeState{};
    aiMenu = AiMenuState{};
    gauges = GaugeState{};
    camera = CameraState{};
    missionIntro = MissionIntroState{};
    missionClear = MissionClearState{};
    // game is not reset whole: it also holds Ninzu, No, CharGet and the stage, which StartReplay
    // sets after this.
    game.jumpFlg = game.GoFlg = game.CanRollingFlg = game.MissShotFlg = game.CharEfeFlg = 0;
    game.Hit = 0;
}

void FinishRecording() {
    ReplaySession& s = replaySession;
    s.Recording = false;
    s.Rec.outcome = TakeOutcome();
    RoundResult r;
    r.SelectStageType = s.Rec.SelectStageType;
    // The stage the round ended on; in a mission this differs from Rec.Stage, which is where the
    // recording began.
    r.StageKey = StageRecordKey(game.StageNo);
    r.Slot = StageSlot();
    r.Course = CourseRecordKey(game.StageNo);
    r.Slots = SlotsInPlay();
    // A mission record needs the recording to have begun on slot 0 of the same course the round
    // ended in.
    r.FromFirstStage = CourseSlot(s.Rec.StageNo) == 0 && CourseOf(s.Rec.StageNo) == CourseOf(game.StageNo);
    r.Ninzu = game.Ninzu;
    for (int i = 0; i < game.Ninzu && i < 4; ++i) {
        r.players[i].No = game.No[i];
        r.players[i].Com = game.CharGet[i].Com;
        for (int st = 0; st < kCourseSlots; ++st) r.players[i].Dasu[st] = game.CharBox[i].Dasu[st];
        r.players[i].GoalFlg = game.CharBox[i].GoalFlg;
    }
    // BestOfRound picks the round's bests with today's date, and SaveFinishedRound reports through
    // the two flags whether each record changed.
    SaveFinishedRound(s.Rec, BestOfRound(r, Today()), &s.SetStageRecord, &s.SetMissionRecord);
    s.RoundsSaved += 1;
}

enum class PlaybackEnd { AtItsEnd, LeftTheRound, Stopped };

// A replay ends where its round does: on the frame its last player finishes, which must be its
// last frame, with the outcome it recorded. Anything else is reported and counts as gone wrong;
// only a player who stops it with X gets no verdict.
void EndPlayback(PlaybackEnd how) {
    ReplaySession& s = replaySession;
    plat::StopFeedingKeys();
    s.Playing = false;
    // The checks run in order and the first failure is reported. Example: a 500-frame replay whose
    // round ends with Next at 480 reports "over on frame 480, but it holds 500 frames". Stopped
    // skips every check.
    const size_t frames = s.Play.keys.size();
    std::string wrong;
    if (how == PlaybackEnd::LeftTheRound)
        wrong = "its round ended on frame " + std::to_string(s.Next) + " of " + std::to_string(frames) +
                " without finishing";
    else if (how == PlaybackEnd::AtItsEnd && !RoundIsOver())
        wrong = "its keys ran out on frame " + std::to_string(frames) + " before its round was over";
    else if (how == PlaybackEnd::AtItsEnd && s.Next != frames)
        wrong = "its round was over on frame " + std::to_string(s.Next) + ", but it holds " + std::to_string(frames) +
                " frames";
    else if (how == PlaybackEnd::AtItsEnd && !SameOutcome(TakeOutcome(), s.Play.outcome, s.Play.Ninzu))
        wrong = "the round it recorded ended otherwise";
    s.WentWrong = !wrong.empty();
    if (s.WentWrong) std::fprintf(stderr, "pomelane: the replay does not play as recorded: %s\n", wrong.c_str());
    // A command-line replay sets the quit flag instead of returning to the records screen.
    if (s.Origin == ReplayOrigin::CommandLine) {
        app.OwariFlg = 1;
        return;
    }
    GameEnd();
    MusicChange("Mid/Opening2.mid");
    app.Mode = kRecordsMode;
    RecordsScreenInit();
}

}  // namespace

void RecordRoundBegins() {
    ReplaySession& s = replaySession;
    s.SetStageRecord = s.SetMissionRecord = false;
    if (s.Playing) return;  // a replay is not recorded again
    s.Recording = true;
    // Cleared so the round's first frame takes the carry.
    s.InRound = false;
    s.Rec = Replay{};
    s.Rec.gameVersion = POMELANE_GAME_VERSION;
    // The generator's state before the stage loads. StartReplay seeds with it before EnterRound,
    // so the stage load draws the same numbers.
    s.Rec.seed = plat::RandState();
    s.Rec.SelectStageType = game.SelectStageType;
    s.Rec.StageNo = game.StageNo;
    s.Rec.Stage = StageRecordKey(game.StageNo);
    s.Rec.Slots = SlotsInPlay();
    s.Rec.Ninzu = game.Ninzu;
    for (int i = 0; i < game.Ninzu && i < 4; ++i) {
        const CharParameter& c = game.CharGet[i];
        s.Rec.players[i] = ReplayPlayer{game.No[i], c.Com, c.Power, c.Control, c.PowerShot, c.Luck};
    }
}

void ReplayFrameBegins() {
    ReplaySession& s = replaySession;
    if (app.Mode != 1) {
        if (s.Recording && s.InRound) s.Recording = false;  // left for the title: not a finished round
        return;
    }
    if (s.Playing) {
        // Past the last recorded frame, a zero mask is fed. Next then counts the frames fed so
        // far.
        plat::FeedGameKeys(s.Next < s.Play.keys.size() ? s.Play.keys[s.Next] : 0);
        s.Next += 1;
    } else if (s.Recording) {
        if (!s.InRound) {
            s.InRound = true;
            s.Rec.carry = TakeCarry();
        }
        // Checked before the push, so keys never exceed the count DecodeReplay accepts.
        if (s.Rec.keys.size() >= size_t(kReplayMostFrames)) {
            s.Recording = false;
            std::fprintf(stderr, "pomelane: this round has run longer than a replay holds (%d frames); it is not recorded\n",
                         kReplayMostFrames);
            return;
        }
        s.Rec.keys.push_back(plat::GameKeyMask());
    }
}

void ReplayFrameEnds() {
    ReplaySession& s = replaySession;
    // Checked after the frame runs, so the finishing frame's keys are already stored and the frame
    // count equals Next when playback reaches the same point.
    if (s.Recording && s.InRound && app.Mode == 1 && RoundIsOver()) FinishRecording();
    if (!s.Playing) return;
    // Leaving round mode is checked first, then the round's or the keys' end, and only then X.
    if (app.Mode != 1) EndPlayback(PlaybackEnd::LeftTheRound);
    else if (RoundIsOver() || s.Next >= s.Play.keys.size()) EndPlayback(PlaybackEnd::AtItsEnd);
    else if (plat::PlayerHoldsKey('X')) EndPlayback(PlaybackEnd::Stopped);
}

void StartReplay(const Replay& r, ReplayOrigin origin) {
    ReplaySession& s = replaySession;
    s.Recording = false;
    s.SetStageRecord = s.SetMissionRecord = false;
    // Done before EnterRound: the replay's round must start from the same fresh turn and effect
    // state whatever was played before.
    FreshRoundState();
    game.Ninzu = r.Ninzu;
    for (int i = 0; i < r.Ninzu; ++i) {
        const ReplayPlayer& p = r.players[i];
        game.No[i] = p.No;
        game.CharGet[i] = CharParameter{p.Power, p.Control, p.Luck, p.PowerShot, p.Com};
    }
    plat::SRand(r.seed);
    EnterRound(r.SelectStageType, r.StageNo);
    // Put after EnterRound, matching the recording, which took the carry only once the stage was
    // loaded.
    PutCarry(r.carry);
    s.Play = r;
    s.Next = 0;
    s.Origin = origin;
    s.Playing = true;
    s.WentWrong = false;
}

bool StartReplayFile(const char* path, ReplayOrigin origin) {
    Replay r;
    if (!LoadReplayFile(path, &r, origin == ReplayOrigin::CommandLine ? ReplayFile::Named : ReplayFile::Own))
        return false;
    StartReplay(r, origin);
    return true;
}

unsigned FrameIntervalMs() {
    return replaySession.Playing && plat::PlayerHoldsKey('Z') ? kFastFrameMs : kFrameMsNormal;
}

// Starts from the stored record and folds in every other human who has holed out this round, so
// the player must beat both. Ties keep the earlier entry. Example: with a record of 5 and another
// human holed in 4, the player's 4 gives false and 3 gives true.
bool BeatsStageRecord(int player) {
    if (replaySession.Playing || game.SelectStageType != 0 || player < 0 || player >= game.Ninzu) return false;
    if (game.CharGet[player].Com != 0) return false;
    RecordEntry best = recordsStore.Table.Stage(StageRecordKey(game.StageNo));
    for (int i = 0; i < game.Ninzu && i < 4; ++i) {
        if (i == player || game.CharGet[i].Com != 0 || game.CharBox[i].GoalFlg != 1) continue;
        RecordEntry earlier{true, game.CharBox[i].Dasu[StageSlot()], game.No[i], ""};
        if (Beats(earlier, best)) best = earlier;
    }
    return Beats(RecordEntry{true, game.CharBox[player].Dasu[StageSlot()], game.No[player], ""}, best);
}

// What a replay's round starts from, for the ghost's copy of the round.
void FreshReplayRoundState() { FreshRoundState(); }
// Exposes the file-local PutCarry so the ghost's round takes the same latches as a playback.
void PutReplayCarry(const ReplayCarry& c) { PutCarry(c); }
