// The planning computer's search time per stroke on each stage: whole rounds of one expert
// computer on the null device, each on its own seed; every stroke's search is one sample.
// Counters: the median and the worst stroke (wall and the worker's processor time), strokes
// per round, and rounds holed.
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

namespace {

void BM_PlanPerStroke(benchmark::State& state) {
    if (chdir(POMELANE_ASSETS) != 0) return state.SkipWithError("no asset tree");
    plat::Device* device = bench::OpenNullRoundDevice();

    const int stage = int(state.range(0));
    std::vector<double> ms, cpu;
    int rounds = 0, holed = 0, strokes = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        plat::SRand(seed++);
        const int chars[1] = {3};
        const int com[1] = {kComExpert};
        plannerLog = PlannerLog{};
        if (!StartRoundForTest(1, chars, com, stage)) return state.SkipWithError("no round");
        const CHARBOX& box = game.CharBox[0];
        for (int f = 0; f < 40000 && box.GoalFlg == 0 && box.GiveUpFlg == 0 && app.Mode == 1; f++) GameFrame();
        rounds++;
        holed += box.GoalFlg;
        strokes += box.Dasu[stage];
        ms.insert(ms.end(), plannerLog.PlanMs.begin(), plannerLog.PlanMs.end());
        cpu.insert(cpu.end(), plannerLog.PlanCpuMs.begin(), plannerLog.PlanCpuMs.end());
        GameEnd();
    }
    // Wall time from the first aiming frame to the plan, and the worker's processor time.
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["median_cpu_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["worst_cpu_ms"] = cpu.empty() ? 0 : cpu.back();
    state.counters["strokes/round"] = rounds ? double(strokes) / rounds : 0;
    state.counters["holed%"] = rounds ? 100.0 * holed / rounds : 0;
    bench::CloseNullRoundDevice(device);
}
BENCHMARK(BM_PlanPerStroke)->DenseRange(0, 2)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
