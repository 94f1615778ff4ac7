// A replay file on any bytes, read as `pomelane --replay FILE` reads it: what is accepted has
// every value in range, and written again it reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "records/records_store.h"
#include "records/replay.h"
#include "stages/stage_list.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The stages a replay may name, without reading an asset tree: both courses of the game and a
// player's stage (with a content hash) in no course.
void UseStages() {
    if (stageList.Loaded) return;
    stageList.Loaded = true;
    const char* const courses[2][6] = {{"station", "bridge", "classroom"},
                                       {"shrine", "carpark", "rooftop", "supermarket", "riverside", "platform"}};
    for (int c = 0; c < 2; ++c) {
        Course course{c == 0 ? "town" : "neighbourhood", {}};
        for (const char* id : courses[c]) {
            if (!id) break;
            course.Stages.push_back(int(stageList.Stages.size()));
            stageList.Stages.emplace_back().Id = id;
        }
        stageList.Courses.push_back(course);
    }
    StageDescription& desk = stageList.Stages.emplace_back();
    desk.Id = "desk";
    desk.ContentHash = "0a1b2c";
}

bool InRange(const Replay& r) {
    if (!In(r.SelectStageType, 0, 1) || !In(r.StageNo, 0, StageCount() - 1) || !In(r.Ninzu, 1, 4)) return false;
    // On the stage it names, keeping strokes for each stage of that stage's course.
    const int course = CourseOf(r.StageNo);
    if (r.Stage != StageRecordKey(r.StageNo) || r.Slots != (course < 0 ? 1 : int(CourseAt(course).Stages.size())))
        return false;
    if (r.keys.empty() || r.keys.size() > size_t(kReplayMostFrames)) return false;
    for (uint32_t mask : r.keys)
        if (mask >> 17 != 0) return false;
    for (int i = 0; i < r.Ninzu; ++i) {
        const ReplayPlayer& p = r.players[i];
        if (!In(p.No, 0, 3) || !In(p.Com, 0, 3) || !In(p.Power, 1, 5) || !In(p.Control, 1, 5) ||
            !In(p.PowerShot, 0, 99) || !In(p.Luck, 1, 5))
            return false;
        const ReplayOutcome::Player& o = r.outcome.players[i];
        for (int s = 0; s < kCourseSlots; ++s)
            if (!In(o.Dasu[s], 0, s < r.Slots ? 99999 : 0)) return false;
        if (!In(o.GoalFlg, 0, 1) || !In(o.GiveUpFlg, 0, 2)) return false;
        if (!std::isfinite(o.CanPos.x) || !std::isfinite(o.CanPos.y) || !std::isfinite(o.CanPos.z)) return false;
    }
    const ReplayCarry& c = r.carry;
    return In(c.KeyFlg, 0, 1) && In(c.EnterKeyFlg, 0, 1) && In(c.SpaceKeyFlg, 0, 1) && In(c.GaugeMove, -1, 1) &&
           In(c.AiGaugeMove, -1, 1) && In(c.GetMenuFlg, 0, 3) && In(c.FadeOutCount, 0, 255) &&
           In(c.FadeInCount, 0, 255) && In(c.TailScene, 0, 1) && In(r.outcome.FinishFlg, 0, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::ScratchPath(".rpl");
    if (!fuzz::WriteInput(path, data, size)) return 0;
    UseStages();
    Replay r;
    if (!LoadReplayFile(path, &r, ReplayFile::Named)) return 0;
    if (!InRange(r)) std::abort();
    const std::string text = EncodeReplay(r);
    Replay back;
    std::string why;
    if (DecodeReplay(text, &back, &why) != ReplayRead::Ok) std::abort();
    if (back.keys != r.keys || back.seed != r.seed || back.Stage != r.Stage || back.Slots != r.Slots ||
        !SameOutcome(back.outcome, r.outcome, r.Ninzu) ||
        EncodeReplay(back) != text)
        std::abort();
    return 0;
}
