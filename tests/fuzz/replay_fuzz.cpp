// A replay file on any bytes, read as `pomelane --replay FILE` reads it: what is accepted has
// every value in range, and written again it reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "records/records_store.h"
#include "records/replay.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool InRange(const Replay& r) {
    if (!In(r.SelectStageType, 0, 1) || !In(r.StageNo, 0, 2) || !In(r.Ninzu, 1, 4)) return false;
    if (r.keys.empty() || r.keys.size() > size_t(kReplayMostFrames)) return false;
    for (uint32_t mask : r.keys)
        if (mask >> 17 != 0) return false;
    for (int i = 0; i < r.Ninzu; ++i) {
        const ReplayPlayer& p = r.players[i];
        if (!In(p.No, 0, 3) || !In(p.Com, 0, 3) || !In(p.Power, 1, 5) || !In(p.Control, 1, 5) ||
            !In(p.PowerShot, 0, 99) || !In(p.Luck, 1, 5))
            return false;
        const ReplayOutcome::Player& o = r.outcome.players[i];
        for (int d : o.Dasu)
            if (!In(d, 0, 99999)) return false;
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
    Replay r;
    if (!LoadReplayFile(path, &r, ReplayFile::Named)) return 0;
    if (!InRange(r)) std::abort();
    const std::string text = EncodeReplay(r);
    Replay back;
    std::string why;
    if (DecodeReplay(text, &back, &why) != ReplayRead::Ok) std::abort();
    if (back.keys != r.keys || back.seed != r.seed || !SameOutcome(back.outcome, r.outcome, r.Ninzu) ||
        EncodeReplay(back) != text)
        std::abort();
    return 0;
}
