/*
 * Serialises a snapshot of driver, app, round, score, records, pad, prompt and stage-list state as
 * one JSON object in text. A small writer class builds the text in one string and inserts the
 * separators itself. DumpState calls it field by field, in the same order on every call. The
 * driver calls DumpState for state lines, state-on moments, finished rounds and the final state
 * file, and the dump includes driverRun, whose frame marks the driver loop sets.
 */
#include "state_dump.h"

#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "audio/audio_state.h"
#include "pad_verb.h"
#include "platform/audio/music.h"
#include "platform/input/pads.h"
#include "platform/input/prompts.h"
#include "play/game_menu.h"
#include "play/out_of_bounds.h"
#include "records/ghost.h"
#include "records/records_store.h"
#include "records/replay_session.h"
#include "results/credit.h"
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "results/score_state.h"
#include "round/round_sound.h"
#include "play/planner.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "platform/input/bindings.h"
#include "platform/system/translate.h"
#include "title/title_extras.h"
#include "title/title_state.h"

namespace {

// Writes JSON with no tree and no checks: the caller must pair every Open with a Close and every
// Key with one value. fresh_ is true right after an opener or a key, where no ", " may come before
// the next item. Example: Open('{'), Key("a"), Int(1), Key("b"), Int(2), Close('}') gives {"a":1,
// "b":2}.
class Json {
public:
    // The key is written unescaped, so callers pass plain literals here.
    Json& Key(const char* k) {
        Sep();
        out_ += '"';
        out_ += k;
        out_ += "\":";
        fresh_ = true;
        return *this;
    }
    Json& Int(long v) { Sep(); out_ += std::to_string(v); return *this; }
    Json& Null() { Sep(); out_ += "null"; return *this; }
    // Asset paths only: nothing in them needs escaping.
    Json& Str(const std::string& v) { Sep(); out_ += '"' + v + '"'; return *this; }
    // Text from outside the game's own tree (a stage's name): escaped.
    Json& Quoted(const std::string& v) {
        Sep();
        out_ += '"';
        for (unsigned char c : v) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += char(c);
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += char(c);
            }
        }
        out_ += '"';
        return *this;
    }
    Json& Float(double v) {
        Sep();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ += buf;
        // The search starts where this number began, so only its own digits are checked. 3.0
        // prints as 3 and gains .0, while 1e+06 is left as it is.
        if (out_.find_first_of(".e", out_.size() - std::string(buf).size()) == std::string::npos) out_ += ".0";
        return *this;
    }
    // A vector becomes an array of its three floats: x, y, z.
    Json& Vec(const plat::Vec3& v) { Open('['); Float(v.x).Float(v.y).Float(v.z); return Close(']'); }
    Json& Open(char c) { Sep(); out_ += c; fresh_ = true; return *this; }
    // Close skips Sep because nothing separates a closer from the last item; clearing fresh_ gives
    // the next sibling its comma.
    Json& Close(char c) { out_ += c; fresh_ = false; return *this; }
    const std::string& Text() const { return out_; }

private:
    void Sep() {
        if (!fresh_ && !out_.empty()) out_ += ", ";
        fresh_ = false;
    }
    std::string out_;
    bool fresh_ = true;
};

}  // namespace

// Frame marks that the driver loop writes: Frame is the last pass, and the others are the first
// frames of the score screen, of the credits after it and of the title after a score screen, each
// 0 until then.
DriverRun driverRun;

std::string DumpState() {
    Json j;
    j.Open('{');
    j.Key("driver").Open('{');
    j.Key("Frame").Int(driverRun.Frame).Key("ScoreFrame").Int(driverRun.ScoreFrame);
    j.Key("TitleFrame").Int(driverRun.TitleFrame).Key("CreditFrame").Int(driverRun.CreditFrame);
    j.Close('}');
    j.Key("Mode").Int(app.Mode);
    j.Key("SceneFlg").Int(title.SceneFlg);
    j.Key("ShotFlg").Int(game.ShotFlg);
    j.Key("ParaMode").Int(game.ParaMode);
    j.Key("PlayerNo").Int(game.PlayerNo);
    j.Key("Ninzu").Int(game.Ninzu);
    j.Key("StageNo").Int(game.StageNo);
    j.Key("SelectStageType").Int(game.SelectStageType);
    j.Key("FinishFlg").Int(game.FinishFlg);
    j.Key("FullScreenFlg").Int(app.FullScreenFlg);
    j.Key("PlayMusicFlg").Int(app.PlayMusicFlg);
    j.Key("OwariFlg").Int(app.OwariFlg);
    j.Key("options").Open('{');
    j.Key("Effects").Int(app.Prefs.effects).Key("MusicVolume").Int(app.Prefs.music);
    j.Key("Language").Str(app.Prefs.language).Key("Texts").Str(plat::language.code);
    j.Key("Row").Int(title.OptionTriangleFlg).Key("Screen").Int(titleExtras.Screen);
    j.Key("Page").Int(titleExtras.HowToPage).Key("Offer").Int(app.OfferHowTo ? 1 : 0);
    j.Key("Ok").Str(plat::KeyName(plat::bindings[plat::Action::ok]));
    j.Key("Cancel").Str(plat::KeyName(plat::bindings[plat::Action::cancel]));
    j.Close('}');
    j.Key("PauseFlg").Int(app.PauseFlg);
    j.Key("Music").Str(plat::PlayingSegmentFile(audio.DMPerf));
    j.Key("MusicLoads").Int(long(plat::MusicFilesOpened()));
    // What moves from frame to frame in a round: all of it stands still while the game is paused.
    j.Key("turn").Open('{');
    j.Key("PrevTime").Int(long(turn.Gate.PrevTime));
    j.Key("BerGauge").Int(turn.BerGauge);
    j.Key("PowerGauge").Int(turn.PowerGauge);
    j.Key("ControlGauge").Int(turn.ControlGauge);
    j.Key("Change").Int(turn.Change);
    j.Key("YRot").Float(turn.YRot);
    j.Key("SwingRot").Float(game.SwingRot);
    j.Key("FlyPos").Vec(game.FlyPos);
    j.Key("Car").Vec(game.Lane[0][0].Pos);
    j.Close('}');
    // The computer's plan for the turn and the in-game menu.
    j.Key("ai").Open('{');
    j.Key("PowerGauge").Int(game.Ai.PowerGauge).Key("ControlGauge").Int(game.Ai.ControlGauge);
    j.Key("Level").Int(game.Ai.Level).Key("ImpactRot").Int(game.Ai.ImpactRot);
    j.Key("RotY").Float(game.Ai.RotY).Key("PointNo").Int(turn.PointNo).Key("AI_MenuNo").Int(turn.AI_MenuNo);
    j.Close('}');
    j.Key("menu").Open('{');
    j.Key("Menu").Int(turn.Menu).Key("GetMenuFlg").Int(gameMenu.GetMenuFlg);
    j.Close('}');
    // volume starts at 0, and 0 is what gets written if the call leaves it unset.
    int32_t volume = 0;
    plat::GetMasterVolume(audio.DMPerf, &volume);
    j.Key("MasterVolume").Int(volume);
    j.Key("KeyFlg").Int(game.KeyFlg);
    // Pads: how many are open, how many keys they hold down, the rumbles the script's pad felt.
    int padKeys = 0;
    // Counts how many of the 256 virtual key codes any pad is holding down.
    for (int vk = 0; vk < 256; ++vk) padKeys += plat::PadHoldsKey(vk) ? 1 : 0;
    j.Key("pads").Open('{');
    j.Key("Open").Int(plat::OpenPadCount()).Key("KeysHeld").Int(padKeys).Key("Rumbles").Int(ScriptPadRumbles());
    j.Close('}');
    // What the prompts name: the device last used, the family of the pad last pressed, and
    // the controls the last frame's prompts drew.
    j.Key("prompts").Open('{');
    // Any device other than a pad is reported as keys.
    j.Key("device").Str(plat::PromptsDevice() == plat::PromptDevice::pad ? "pad" : "keys");
    j.Key("family").Str(plat::PadFamilyName(plat::PromptsPadFamily()));
    j.Key("drawn").Open('[');
    // d is a copy, so escaping leaves the prompts' own list alone. Each quote or backslash gets a
    // backslash before it, and the i++ skips past the original character, so a"b becomes a\"b; Str
    // adds no escaping of its own.
    for (std::string d : plat::PromptsDrawn()) {
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i] == '"' || d[i] == '\\') d.insert(i++, 1, '\\');
        j.Str(d);
    }
    j.Close(']');
    j.Close('}');
    j.Key("score").Open('{');
    j.Key("YFlg").Int(score.YFlg).Key("AngFlg").Int(score.AngFlg).Key("CupFlg").Int(score.CupFlg);
    j.Key("JFlg").Open('[').Int(score.JFlg[0]).Int(score.JFlg[1]).Int(score.JFlg[2]).Close(']');
    j.Key("XFlg").Int(score.XFlg).Key("RockFlg").Int(score.RockFlg).Key("OnFlg1").Int(score.OnFlg1);
    j.Key("EnFlg").Int(score.EnFlg).Key("EnSize").Float(score.EnSize);
    j.Key("flg").Int(scoreFrame.flg).Key("Vol").Int(scoreFrame.Vol);
    j.Key("ScoreInitFlg").Int(scoreRun.ScoreInitFlg);
    j.Close('}');
    // The out-of-bounds sign, the dented-can notice, and where each lane's first car is.
    j.Key("ob").Open('{');
    j.Key("OBAlpha").Int(obSign.OBAlpha).Key("OBFlg").Int(obSign.OBFlg).Key("Size").Float(obSign.Size);
    j.Key("HMYFlg").Int(turn.HMYFlg);
    j.Close('}');
    j.Key("LaneX").Open('[');
    for (int l = 0; l < 4; ++l) j.Float(game.Lane[l][0].Pos.x);
    j.Close(']');
    j.Key("credit").Open('{');
    j.Key("CreditInitFlg").Int(credit.CreditInitFlg).Key("CreditFlg").Int(credit.CreditFlg);
    j.Key("Alpha").Int(credit.Alpha).Key("SkipAlpha").Int(credit.SkipAlpha);
    j.Close('}');
    // The stage's end: the clear display, the stage-clear decision and the next stage's intro.
    j.Key("stageEnd").Open('{');
    j.Key("StarFlg").Int(finish.StarFlg).Key("ClearAlpha").Int(finish.ClearAlpha);
    j.Key("MissionClearFlg").Int(missionClear.Flg).Key("DrawMissionFlg").Int(game.DrawMissionFlg);
    j.Key("MissionFlg").Int(missionIntro.MissionFlg);
    j.Close('}');
    // The ghost as drawn on the last round frame.
    j.Key("ghost");
    const GhostView ghost = CurrentGhost();
    // With no ghost shown the value is null, not an empty object.
    if (ghost.Shown) {
        j.Open('{').Key("Pos").Vec(ghost.Pos).Key("Stroke").Int(ghost.Stroke).Close('}');
    } else {
        j.Null();
    }
    // The records as kept, and what the last round and replay did.
    auto record = [&](const RecordEntry& e) {
        j.Open('{');
        if (e.set) j.Key("Dasu").Int(e.Dasu).Key("No").Int(e.No).Key("Date").Str(e.Date);
        else j.Key("Dasu").Null();
        j.Close('}');
    };
    j.Key("records").Open('{');
    // Each stage of the list in its order, the first course's mission, and each course's.
    j.Key("stages").Open('[');
    // One entry per stage, looked up by the stage's record key, in list order.
    for (int stage = 0; stage < StageCount(); ++stage) record(recordsStore.Table.Stage(StageRecordKey(stage)));
    j.Close(']');
    j.Key("mission");
    // Holds the same entry as the first element of missions.
    record(recordsStore.Table.Mission(CourseAt(0).Id));
    j.Key("missions").Open('[');
    for (int course = 0; course < CourseCount(); ++course) record(recordsStore.Table.Mission(CourseAt(course).Id));
    j.Close(']');
    j.Key("SetStageRecord").Int(replaySession.SetStageRecord ? 1 : 0);
    j.Key("SetMissionRecord").Int(replaySession.SetMissionRecord ? 1 : 0);
    j.Key("Recording").Int(replaySession.Recording ? 1 : 0).Key("Playing").Int(replaySession.Playing ? 1 : 0);
    j.Key("ReplayFrame").Int(long(replaySession.Next));
    j.Close('}');
    // Sounds the round triggered, by kind: a replay makes the same ones.
    j.Key("roundSounds").Open('{');
    // The driver resets these counts whenever a round or mission line starts a round, so they
    // cover the round started last.
    j.Key("Shot").Int(roundSounds.Count(RoundSound::lpSShot));
    j.Key("PowerShot").Int(roundSounds.Count(RoundSound::lpSPowerShot));
    j.Key("OB").Int(roundSounds.Count(RoundSound::lpSOB));
    j.Key("Glass").Int(roundSounds.Count(RoundSound::lpSGlass));
    j.Key("CanTrade").Int(roundSounds.Count(RoundSound::lpSCanTrade));
    j.Key("Goal").Int(roundSounds.Count(RoundSound::lpSGoal));
    j.Close('}');
    {
        // The planning computer's searches: how many, their total and longest time.
        double total = 0, worst = 0, cpu = 0, cpuWorst = 0;
        // worst and cpuWorst start at 0, so an empty log reports zero everywhere. plannerLog is
        // reset along with roundSounds when a round starts, and the times are narrowed to float
        // before printing.
        int tried = 0;
        for (double ms : plannerLog.PlanMs) total += ms, worst = ms > worst ? ms : worst;
        for (double ms : plannerLog.PlanCpuMs) cpu += ms, cpuWorst = ms > cpuWorst ? ms : cpuWorst;
        for (int n : plannerLog.Candidates) tried += n;
        j.Key("plans").Open('{');
        j.Key("Count").Int(int(plannerLog.PlanMs.size()));
        j.Key("TotalMs").Float(float(total));
        j.Key("WorstMs").Float(float(worst));
        j.Key("CpuMs").Float(float(cpu));
        j.Key("CpuWorstMs").Float(float(cpuWorst));
        j.Key("Tried").Int(tried);
        j.Close('}');
    }
    j.Key("players").Open('[');
    // All four player slots are written, whatever Ninzu is.
    for (int i = 0; i < 4; ++i) {
        const auto& c = game.CharBox[i];
        j.Open('{');
        j.Key("Dasu").Open('[');
        // At least three slots are written: with one slot in play Dasu still has three entries,
        // and with nine in play it has nine.
        for (int s = 0; s < SlotsInPlay() || s < 3; ++s) j.Int(c.Dasu[s]);
        j.Close(']');
        j.Key("TotalDasu").Int(c.TotalDasu);
        j.Key("Rank").Int(c.Rank);
        j.Key("GoalFlg").Int(c.GoalFlg);
        j.Key("GiveUpFlg").Int(c.GiveUpFlg);
        j.Key("OBFlg").Int(c.OBFlg);
        j.Key("No").Int(game.No[i]);
        j.Key("Com").Int(game.CharGet[i].Com);
        j.Key("CanPos").Vec(game.Can[i].Pos);
        j.Key("Hekomi").Float(game.Can[i].Hekomi);
        // After the original fields, so that dumps read before skills existed still match.
        static const char* const kSkill[] = {"human", "original", "good", "expert"};
        const int com = game.CharGet[i].Com;
        // Com values from 0 to kComLast index kSkill; any other value prints "?".
        j.Key("Skill").Str(com >= 0 && com <= kComLast ? kSkill[com] : "?");
        j.Close('}');
    }
    j.Close(']');
    // The stages the game knows, in the order of their numbers.
    j.Key("stages").Open('[');
    for (int i = 0; i < StageCount(); ++i) {
        const StageDescription& stage = StageAt(i);
        j.Open('{').Key("id").Quoted(stage.Id).Key("name").Quoted(stage.Name);
        // A player's own: its folder's files, hashed.
        if (i >= FirstPlayerStage()) j.Key("hash").Quoted(stage.ContentHash);
        j.Close('}');
    }
    j.Close(']');
    // Closes the outer object opened first. The text has no trailing newline; the driver's
    // WriteText adds one.
    j.Close('}');
    return j.Text();
}
