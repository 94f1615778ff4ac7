// The planning computer on each stage, at each skill: whole rounds of one computer on the
// null device, seeds 1 to 10 (the character turns with the seed), every stroke's search one
// sample. Counters: rounds holed, mean and worst strokes, and the median and the worst
// search (wall, and the worker's processor time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/app_state.h"
#include "null_round.h"
#include "platform/system/rand.h"
#include "platform/video/device.h"
#include "platform/video/sprite.h"
#include "play/planner.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

namespace {

constexpr int kSeeds = 10;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void BM_PlanPerStroke(benchmark::State& state) {
    if (chdir(POMELANE_ASSETS) != 0) return state.SkipWithError("no asset tree");
    plat::Device* device = bench::OpenNullRoundDevice();

    const int stage = int(state.range(0));
    const int skill = int(state.range(1));
    std::vector<double> ms, cpu;
    int rounds = 0, holed = 0, strokes = 0, worstStrokes = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        plat::SRand(seed);
        const int chars[1] = {int(seed % 4)};
        const int com[1] = {skill};
        seed++;
        plannerLog = PlannerLog{};
        if (!StartRoundForTest(1, chars, com, stage)) return state.SkipWithError("no round");
        const CHARBOX& box = game.CharBox[0];
        // Until the stage is over: holed, or given up and the give-up's strokes counted.
        for (int f = 0; f < 60000 && box.GoalFlg == 0 && box.GiveUpFlg != 2 && app.Mode == 1; f++) GameFrame();
        rounds++;
        holed += box.GoalFlg;
        const int n = box.Dasu[StageSlot()];
        strokes += n;
        worstStrokes = std::max(worstStrokes, n);
        ms.insert(ms.end(), plannerLog.PlanMs.begin(), plannerLog.PlanMs.end());
        cpu.insert(cpu.end(), plannerLog.PlanCpuMs.begin(), plannerLog.PlanCpuMs.end());
        GameEnd();
    }
    // Wall time from the first aiming frame to the plan, and the worker's processor time.
    state.counters["median_ms"] = Median(ms);
    state.counters["worst_ms"] = Worst(ms);
    state.counters["median_cpu_ms"] = Median(cpu);
    state.counters["worst_cpu_ms"] = Worst(cpu);
    state.counters["strokes/round"] = rounds ? double(strokes) / rounds : 0;
    state.counters["worst_strokes"] = worstStrokes;
    state.counters["holed"] = holed;
    state.counters["rounds"] = rounds;
    bench::CloseNullRoundDevice(device);
}
BENCHMARK(BM_PlanPerStroke)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {kComGood, kComExpert}})
    ->ArgNames({"stage", "skill"})
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
