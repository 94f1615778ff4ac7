// Whole frames of the busiest screens on the OpenGL device (run under Xvfb, 640 x 480), each
// frame timed on its own from the mode function's call to the presented picture: the mean,
// median, 95th percentile and worst frame, also as a share of the 16 ms frame budget. The game
// runs as it does for the player (fake clock, scripted keys, silent audio), driven to each
// screen through its own code.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "app/winmain.h"
#include "bench_exit.h"
#include "effects/shot_sparks.h"
#include "platform/system/clock.h"
#include "platform/input/keys.h"
#include "platform/video/device.h"
#include "platform/video/picture_options.h"
#include "records/ghost.h"
#include "records/records_store.h"
#include "records/replay.h"
#include "round/round_hooks.h"
#include "platform/system/rand.h"
#include "play/angles.h"
#include "play/planner.h"
#include "results/credit.h"
#include "results/score.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "title/start.h"
#include "title/title_state.h"

namespace {

constexpr double kBudgetMs = 16.0;

bool StartOnce() {
    static const bool started = [] {
        if (chdir(POMELANE_ASSETS) != 0) return false;
        RunOptions run;
        run.nullAudio = true;
        run.scriptedInput = true;
        run.window = true;
        if (!AppStartup(run)) return false;
        AtBenchEnd(AppShutdown);
        return true;
    }();
    return started;
}

// The processor time of the last timed frame, in ms: the whole process (the game's thread and
// the renderer's) and the game's thread alone. Beside the wall time they tell the frame's own
// work from the time it waited for a core on a loaded machine.
double frameProcessCpuMs = 0, frameThreadCpuMs = 0;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One frame of the current mode, 16 ms after the last; the wall time of the pass that ran it.
// Focus comes and goes under a virtual display, and its messages take passes of their own and
// may pause the game: those passes are not the frame and are not timed.
double Frame() {
    double ms = 0;
    for (int pass = 0; pass < 100; ++pass) {
        app.PauseFlg = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const double p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), g0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        AppFramePass();
        const auto t1 = std::chrono::steady_clock::now();
        if (frameLoop.FrameRan) {
            ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            frameProcessCpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0;
            frameThreadCpuMs = CpuMs(CLOCK_THREAD_CPUTIME_ID) - g0;
            break;
        }
    }
    plat::AdvanceFakeClock(16);
    return ms;
}

bool FramesUntil(const std::function<bool()>& pred, int limit = 3000) {
    for (int i = 0; i < limit && !pred(); i++) Frame();
    return pred();
}

void Press(int vk, int restFrames = 30) {
    plat::SetKeyDown(vk, true);
    Frame();
    plat::SetKeyDown(vk, false);
    for (int i = 0; i < restFrames; ++i) Frame();
}

void LeaveEveryMode() {
    GameEnd();
    ScoreEnd();
    CreditEnd();
    StartEnd();
}

// Per-frame times of one benchmark, reported as counters.
class FrameTimes {
public:
    void Add(benchmark::State& state, double ms) {
        ms_.push_back(ms);
        cpu_.push_back(frameProcessCpuMs);
        thread_.push_back(frameThreadCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        Spread(state, ms_, "");
        state.counters["p95_budget%"] = 100.0 * state.counters["p95_ms"] / kBudgetMs;
        state.counters["frames"] = double(ms_.size());
        // Processor time a frame: all threads, and the game's thread alone.
        Spread(state, cpu_, "cpu_");
        Spread(state, thread_, "game_cpu_");
    }

private:
    static void Spread(benchmark::State& state, std::vector<double> v, const std::string& prefix) {
        std::sort(v.begin(), v.end());
        auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
        double sum = 0;
        for (double x : v) sum += x;
        state.counters[prefix + "mean_ms"] = sum / double(v.size());
        if (prefix.empty()) state.counters["p50_ms"] = at(0.50);
        state.counters[prefix + "p95_ms"] = at(0.95);
        state.counters[prefix + "max_ms"] = v.back();
    }

    std::vector<double> ms_, cpu_, thread_;
};

// The gauges stopped at full power, dead straight, at LEVEL (2: a perfect power shot): the
// swing runs, and the can goes where the camera looks.
void SwingFullPower(int level) {
    turn.Level = level;
    turn.PowerGauge = 0;
    turn.ControlGauge = 100;
    turn.ImpactRot = 45;
    game.CharEfeFlg = level == 2 ? 1 : 0;
    game.SwingRot = 130;
    game.Can[0].Dir = KakudoYnosa(game.LookPos, game.Pos);
    game.ParaMode = 5;
}

// A perfect power shot by one human on the stairs, as far as the charge: the gauges stopped at
// full power, dead straight, with a power shot; the swing runs until the charge begins.
bool PowerShotToTheCharge() {
    LeaveEveryMode();
    plat::SRand(11);
    const int chars[1] = {0};
    if (!StartRoundForTest(1, chars, nullptr, 0)) return false;
    if (!FramesUntil([] { return game.ShotFlg == 2; })) return false;
    SwingFullPower(2);
    return FramesUntil([] { return game.ShotFlg == 5; }, 200);
}

// Makes ready the next frame of the charge, starting a new power shot when the last is over.
bool ReadyCharge(bool* charging) {
    if (!*charging || game.ShotFlg != 5) {
        if (!PowerShotToTheCharge()) return false;
        *charging = true;
    }
    return true;
}

bool Sparking() { return game.ShotFlg >= 6 && shotEfe.EfeInitFlg == 1; }

// Makes ready the next frame of the sparks, starting a new power shot when the last are over.
bool ReadySparks() { return Sparking() || (PowerShotToTheCharge() && FramesUntil(Sparking, 200)); }

void BM_PowerShotChargeFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    FrameTimes times;
    bool charging = false;
    for (auto _ : state) {
        if (!ReadyCharge(&charging)) return state.SkipWithError("the charge did not begin");
        times.Add(state, Frame());
    }
    times.Report(state);
}

void BM_ShotSparksFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    FrameTimes times;
    for (auto _ : state) {
        if (!ReadySparks()) return state.SkipWithError("the sparks did not begin");
        times.Add(state, Frame());
    }
    times.Report(state);
}

// A screen of 640 x 480, the unit fragments are counted in.
constexpr double kScreenFragments = 640.0 * 480.0;

// The fragments each frame writes, counted with an occlusion query around every draw in a run
// of their own (the queries stall the renderer, so their time means nothing): what a frame
// costs a software renderer, whatever else the machine does. In screens of 640 x 480: the
// frames' median, 95th percentile and most, each part's mean, and the draws a frame ("quad", "prim" or "mesh"
// and the texture drawn with).
class FrameFragments {
public:
    FrameFragments() { app.lpD3DDevice->CountFragments(true); }
    ~FrameFragments() { app.lpD3DDevice->CountFragments(false); }
    // Starts counting a frame.
    void Begin() {
        app.lpD3DDevice->CountFragments(true);
        draws_ = app.lpD3DDevice->DrawCallCount();
    }
    // Takes in the frame just drawn.
    void Add() {
        drawsPerFrame_ += double(app.lpD3DDevice->DrawCallCount() - draws_);
        uint64_t total = 0;
        for (const plat::FragmentSum& f : app.lpD3DDevice->FragmentSums()) {
            total += f.fragments;
            byWhat_[f.what] += f.fragments;
        }
        totals_.push_back(double(total) / kScreenFragments);
    }
    void Report(benchmark::State& state) {
        if (totals_.empty()) return;
        std::vector<double> v = totals_;
        std::sort(v.begin(), v.end());
        auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
        state.counters["screens_p50"] = at(0.50);
        state.counters["screens_p95"] = at(0.95);
        state.counters["screens_max"] = v.back();
        state.counters["draws"] = drawsPerFrame_ / double(v.size());
        for (const auto& [what, n] : byWhat_) state.counters[what] = double(n) / kScreenFragments / double(v.size());
    }

private:
    std::vector<double> totals_;
    unsigned draws_ = 0;
    double drawsPerFrame_ = 0;
    std::map<std::string, uint64_t> byWhat_;
};

// The fragments of the frames ready() makes ready, one an iteration.
void CountFrames(benchmark::State& state, const std::function<bool()>& ready, const char* failure) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    FrameFragments fragments;
    for (auto _ : state) {
        if (!ready()) return state.SkipWithError(failure);
        fragments.Begin();
        Frame();
        fragments.Add();
    }
    fragments.Report(state);
}

void BM_PowerShotChargeFragmentsGl(benchmark::State& state) {
    bool charging = false;
    CountFrames(state, [&] { return ReadyCharge(&charging); }, "the charge did not begin");
}

void BM_ShotSparksFragmentsGl(benchmark::State& state) { CountFrames(state, ReadySparks, "the sparks did not begin"); }

// Each stage's two round frames: aiming, the camera turned a degree a frame so that the stage
// is seen from every side, and a full-power normal shot's flight towards the goal, shot after
// shot. One human; the benchmark's argument is the stage.
bool AimingOn(int stage) {
    LeaveEveryMode();
    plat::SRand(7);
    const int chars[1] = {0};
    return StartRoundForTest(1, chars, nullptr, stage) && FramesUntil([] { return game.ShotFlg == 2; });
}

bool Flying() { return game.ShotFlg == 6; }

// Starts a new full-power normal shot when the last one has landed.
bool ReadyFlight(int stage) {
    if (Flying()) return true;
    if (!AimingOn(stage)) return false;
    SwingFullPower(1);
    return FramesUntil(Flying, 300);
}

void BM_StageAimFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    const int stage = int(state.range(0));
    if (stage >= StageCount() || !AimingOn(stage)) return state.SkipWithError("no round on this stage");
    plat::SetKeyDown(plat::VK_RIGHT, true);
    FrameTimes times;
    for (auto _ : state) times.Add(state, Frame());
    plat::SetKeyDown(plat::VK_RIGHT, false);
    times.Report(state);
}

void BM_StageFlightFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    const int stage = int(state.range(0));
    if (stage >= StageCount()) return state.SkipWithError("no such stage");
    FrameTimes times;
    for (auto _ : state) {
        if (!ReadyFlight(stage)) return state.SkipWithError("the can did not fly");
        times.Add(state, Frame());
    }
    times.Report(state);
}

void BM_StageAimFragmentsGl(benchmark::State& state) {
    const int stage = int(state.range(0));
    bool aiming = false;
    CountFrames(
        state,
        [&] {
            if (!aiming) aiming = stage < StageCount() && AimingOn(stage);
            plat::SetKeyDown(plat::VK_RIGHT, aiming);
            return aiming;
        },
        "no round on this stage");
    plat::SetKeyDown(plat::VK_RIGHT, false);
}

void BM_StageFlightFragmentsGl(benchmark::State& state) {
    const int stage = int(state.range(0));
    CountFrames(state, [&] { return stage < StageCount() && ReadyFlight(stage); }, "the can did not fly");
}

// The score screen of a finished mission of four, its confetti at the steady state.
void BM_ScoreScreenFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    LeaveEveryMode();
    plat::SRand(5);
    const int chars[4] = {0, 1, 2, 3};
    const int com[4] = {0, 1, 1, 1};
    if (!StartRoundForTest(4, chars, com, 2)) return state.SkipWithError("no round");
    game.SelectStageType = 1;
    for (int i = 0; i < 4; ++i) {
        game.CharBox[i].Dasu[0] = 3 + i;
        game.CharBox[i].Dasu[1] = 2 + i;
        game.CharBox[i].Dasu[2] = 4 - i;
        game.CharBox[i].GoalFlg = 1;
    }
    GameEnd();
    app.Mode = 2;
    ScoreInit();
    for (int i = 0; i < 600; ++i) Frame();  // the confetti fills the screen
    FrameTimes times;
    for (auto _ : state) times.Add(state, Frame());
    times.Report(state);
    state.counters["mode"] = app.Mode;
}

// The character screen of four players, its carousel kept turning.
void BM_CharacterScreenFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    LeaveEveryMode();
    app.Mode = 0;
    StartInit();
    if (!FramesUntil([] { return title.SceneFlg == 1; })) return state.SkipWithError("no title menu");
    Press('Z');
    for (int i = 0; i < 3 && game.Ninzu < 4; ++i) Press(plat::VK_UP);
    Press('Z');
    if (title.SceneFlg != 3) return state.SkipWithError("no character screen");
    FrameTimes times;
    int n = 0;
    for (auto _ : state) {
        const bool turnNow = n++ % 40 == 0;
        if (turnNow) plat::SetKeyDown(plat::VK_RIGHT, true);
        times.Add(state, Frame());
        if (turnNow) plat::SetKeyDown(plat::VK_RIGHT, false);
    }
    times.Report(state);
    state.counters["scene"] = title.SceneFlg;
}

// The title menu: what a frame costs in wall and processor time (the process's, llvmpipe's
// threads included), against which the game's processor use while it waits at the title is
// judged.
void BM_TitleMenuFrameGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    LeaveEveryMode();
    app.Mode = 0;
    StartInit();
    if (!FramesUntil([] { return title.SceneFlg == 1; })) return state.SkipWithError("no title menu");
    FrameTimes times;
    for (auto _ : state) times.Add(state, Frame());
    times.Report(state);
}

// The first turn of one computer on a stage, the same seed and character at each skill: every
// frame from the first aiming frame on, the original computer's against the expert's, whose
// search runs on a worker beside them. Each turn is played kTurnRepeats times, the skills in
// turn (ABBA), frames paced at 60 a second as the game paces them; a frame's time is its median
// over the repeats. With floor=1 both are the original computer: the frames' own noise, against
// which the expert's differences are read. Counters: the
// difference expert minus original, frame by frame: its 95th percentile and most, over the
// turn and over the search's frames alone; the same of the game thread's processor time; and
// each skill's own frames.
constexpr int kTurnFrames = 240;
constexpr int kTurnRepeats = 8;

// The turn's frames (wall, and the game thread's processor time); empty when it never began.
bool TurnFrames(int com, int stage, std::vector<double>* wall, std::vector<double>* cpu) {
    LeaveEveryMode();
    plat::SRand(7);
    const int chars[1] = {2};
    const int coms[1] = {com};
    if (!StartRoundForTest(1, chars, coms, stage)) return false;
    if (!FramesUntil([] { return game.ShotFlg == 2; })) return false;
    // Paced as the game paces them: a frame is due every 1/60 s, and the time between a frame's
    // end and the next one's start is idle, which is where the worker's search gets its share.
    const auto due0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kTurnFrames; f++) {
        const double c0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        wall->push_back(Frame());
        cpu->push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - c0);
        std::this_thread::sleep_until(due0 + std::chrono::microseconds(16667LL * (f + 1)));
    }
    return true;
}

// Every frame drawn whole while it lives: comparisons of two ways of playing the same frames
// must not also compare which of them a software renderer chose to draw smaller.
class WholeFrames {
public:
    WholeFrames() : was_(plat::GetPictureOptions()) {
        plat::PictureOptions whole = was_;
        whole.frameResolution = 1;
        plat::SetPictureOptions(whole);
    }
    ~WholeFrames() { plat::SetPictureOptions(was_); }

private:
    plat::PictureOptions was_;
};

void BM_ComputerTurnFramesGl(benchmark::State& state) {
    if (!StartOnce()) return state.SkipWithError("no asset tree, or no display for the OpenGL device");
    const WholeFrames whole;
    const int stage = int(state.range(0));
    const int nice = plannerWorkerNice;
    plannerWorkerNice = int(state.range(1));
    // The noise floor: the original computer against itself, the same frames compared.
    const bool noiseFloor = state.range(2) != 0;
    // [skill][repeat][frame]
    std::vector<std::vector<double>> wall[2], cpu[2];
    for (auto _ : state) {
        for (int r = 0; r < kTurnRepeats; r++)
            for (int j = 0; j < 2; j++) {
                // ABBA: neither skill always plays second, after the other's round.
                const int k = r % 2 == 0 ? j : 1 - j;
                wall[k].emplace_back();
                cpu[k].emplace_back();
                if (!TurnFrames(k == 0 || noiseFloor ? kComOriginal : kComExpert, stage, &wall[k].back(), &cpu[k].back()))
                    return state.SkipWithError("the turn did not begin");
            }
        state.SetIterationTime(1);
    }
    LeaveEveryMode();
    const auto median = [](const std::vector<std::vector<double>>& runs, int f) {
        std::vector<double> v;
        for (const auto& run : runs) v.push_back(run[size_t(f)]);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto p95 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(0.95 * double(v.size())))];
    };
    const auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::vector<double> diff, search, cpuDiff, original, expert;
    for (int f = 0; f < kTurnFrames; f++) {
        const double o = median(wall[0], f), e = median(wall[1], f);
        original.push_back(o);
        expert.push_back(e);
        diff.push_back(e - o);
        if (f <= kPlanFrame) search.push_back(e - o);
        cpuDiff.push_back(median(cpu[1], f) - median(cpu[0], f));
    }
    state.counters["diff_p95_ms"] = p95(diff);
    state.counters["diff_max_ms"] = most(diff);
    state.counters["search_diff_p95_ms"] = p95(search);
    state.counters["search_diff_max_ms"] = most(search);
    state.counters["cpu_diff_p95_ms"] = p95(cpuDiff);
    state.counters["cpu_diff_max_ms"] = most(cpuDiff);
    state.counters["original_p95_ms"] = p95(original);
    state.counters["original_max_ms"] = most(original);
    state.counters["expert_p95_ms"] = p95(expert);
    state.counters["expert_max_ms"] = most(expert);
    state.counters["worst_frame"] = double(std::max_element(diff.begin(), diff.end()) - diff.begin());
    plannerWorkerNice = nice;
}

// A round raced against a ghost and the same round without it, frame by frame: one human plays
// the record's own keys on its stage, so that the ghost flies beside the can. Frames are paced at
// 60 a second, as the game paces them. A frame is the pass of the frame loop less the ghost's
// slice of its path (which runs after the frame, in the idle time before the next one is due).
// The round is played RUNS times in each of four ways, in turn: without the ghost (A), with it,
// without it again (B), and with it, its drawing timed alone (S); a frame's time is its median
// over the runs. Reported, frame by frame: with the ghost less A, wall, the process's processor
// time (llvmpipe's threads included) and the game thread's, each less the slice's; and B less A,
// the same work twice: the noise floor a difference has to pass before it is the ghost's. S waits
// for the renderer before and after the ghost's two drawing hooks, so that their wall time is
// the ghost's drawing with its rasterising, taken alone: what the ghost adds to a frame, without
// the noise of the rest of it. Besides: the ghost's hooks' processor time on the game thread, the
// frames' p95 and most each way, and the slices of the path (wall and game thread processor, and
// how many passed 2 ms).
struct RoundFrames {
    std::vector<double> wall, cpu, gameCpu, ghostCpu, ghostWall, pixelWall, slice, sliceCpu;
    std::vector<double> fragments, draws;  // when counted
};

// The ghost's drawing hooks, timed on the game thread while a race is measured. Taken alone,
// the renderer is waited for before and after each of them; and then once more around one
// white pixel, the cost of that wait itself (llvmpipe sets up and rasterises a scene for what
// was drawn since the last one, however little). Counted, the fragments and draws are theirs.
double ghostHooksCpuMs = 0, ghostHooksWallMs = 0, ghostHooksScreens = 0, ghostHooksDraws = 0, pixelAloneWallMs = 0;
bool ghostHooksAlone = false, ghostHooksCounted = false;
void (*ghostInScene)() = nullptr;
void (*ghostOverHud)() = nullptr;

double FragmentScreens(const plat::Device* d) {
    uint64_t total = 0;
    for (const plat::FragmentSum& f : d->FragmentSums()) total += f.fragments;
    return double(total) / kScreenFragments;
}

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void TimeGhostHook(void (*hook)()) {
    plat::Device* d = app.lpD3DDevice;
    if (ghostHooksAlone || ghostHooksCounted) d->Finish();
    const double screens = FragmentScreens(d);
    const unsigned draws = d->DrawCallCount();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    hook();
    if (ghostHooksAlone || ghostHooksCounted) d->Finish();
    ghostHooksCpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - c0;
    ghostHooksWallMs += Since(t0);
    ghostHooksScreens += FragmentScreens(d) - screens;
    ghostHooksDraws += double(d->DrawCallCount() - draws);
}

void TimePixelAlone() {
    plat::Device* d = app.lpD3DDevice;
    d->Finish();
    const auto t0 = std::chrono::steady_clock::now();
    app.lpSprite->Begin();
    const plat::Vec2 at(0, 0);
    app.lpSprite->Draw(app.lpWhite, nullptr, nullptr, nullptr, 0, &at, 0x01FFFFFF);
    app.lpSprite->End();
    d->Finish();
    pixelAloneWallMs = Since(t0);
}

void TimedGhostInScene() { TimeGhostHook(ghostInScene); }
void TimedGhostOverHud() {
    TimeGhostHook(ghostOverHud);
    if (ghostHooksAlone) TimePixelAlone();
}

class TimedGhostHooks {
public:
    TimedGhostHooks() {
        ghostInScene = roundHooks.DrawInScene;
        ghostOverHud = roundHooks.DrawOverHud;
        roundHooks.DrawInScene = TimedGhostInScene;
        roundHooks.DrawOverHud = TimedGhostOverHud;
    }
    ~TimedGhostHooks() {
        roundHooks.DrawInScene = ghostInScene;
        roundHooks.DrawOverHud = ghostOverHud;
    }
};

// The record's human, as the round's only player, without the ghost.
bool StartUnraced(const Replay& r) {
    RaceRecords();
    int first = 0;
    while (first < r.Ninzu - 1 && r.players[first].Com != 0) ++first;
    const int chars[1] = {r.players[first].No}, com[1] = {0};
    return StartRoundForTest(1, chars, com, r.StageNo, 0);
}

bool PlayRaced(const Replay& r, bool ghostOn, size_t frames, bool countFragments, RoundFrames* out) {
    // A round cut short leaves its fades and trails to the next one's first frames: every
    // measured round follows the same few frames of a round without the ghost.
    LeaveEveryMode();
    SetGhostOn(false);
    plat::SRand(r.seed);
    if (!StartUnraced(r)) return false;
    for (int i = 0; i < 30; ++i) Frame();
    LeaveEveryMode();
    plat::SRand(r.seed);
    if (ghostOn) {
        if (!StartRace(r, "the bench's record")) return false;
    } else if (!StartUnraced(r)) {
        return false;
    }
    plat::SRand(r.seed);
    *out = RoundFrames{};
    for (std::vector<double>* v : {&out->wall, &out->cpu, &out->gameCpu, &out->ghostCpu, &out->ghostWall, &out->pixelWall,
                                   &out->slice, &out->sliceCpu, &out->fragments, &out->draws})
        v->assign(frames, 0);
    plat::Device* d = app.lpD3DDevice;
    const auto due0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < frames && app.Mode == 1; ++i) {
        plat::FeedGameKeys(r.keys[i]);
        ghostHooksCpuMs = ghostHooksWallMs = ghostHooksScreens = ghostHooksDraws = pixelAloneWallMs = 0;
        ghostHooksCounted = countFragments;
        if (countFragments) d->CountFragments(true);
        const double ms = Frame();
        const double slice = GhostSliceMs(), sliceCpu = GhostSliceCpuMs();
        out->cpu[i] = frameProcessCpuMs - sliceCpu;
        out->gameCpu[i] = frameThreadCpuMs - sliceCpu;
        out->wall[i] = ms - slice;
        out->ghostCpu[i] = ghostHooksCpuMs;
        out->ghostWall[i] = ghostHooksWallMs;
        out->pixelWall[i] = pixelAloneWallMs;
        out->slice[i] = slice;
        out->sliceCpu[i] = sliceCpu;
        // Counted, the frame's fragments and draws are the ghost's own.
        out->fragments[i] = ghostHooksScreens;
        out->draws[i] = ghostHooksDraws;
        if (!countFragments) std::this_thread::sleep_until(due0 + std::chrono::microseconds(16667LL * long(i + 1)));
    }
    ghostHooksCounted = false;
    if (countFragments) d->CountFragments(false);
    plat::StopFeedingKeys();
    return true;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Frame by frame, the median over the runs of what field picks.
std::vector<double> MedianFrames(const std::vector<RoundFrames>& runs, std::vector<double> RoundFrames::*field) {
    const size_t frames = runs.empty() ? 0 : (runs[0].*field).size();
    std::vector<double> out(frames), v;
    for (size_t i = 0; i < frames; ++i) {
        v.clear();
        for (const RoundFrames& run : runs) v.push_back((run.*field)[i]);
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        out[i] = v[v.size() / 2];
    }
    return out;
}

std::vector<double> Minus(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> d(a.size());
    for (size_t i = 0; i < a.size(); ++i) d[i] = a[i] - b[i];
    return d;
}

bool LoadBenchRecord(benchmark::State& state, Replay* r) {
    if (!StartOnce()) {
        state.SkipWithError("no asset tree, or no display for the OpenGL device");
        return false;
    }
    if (!LoadReplayFile(POMELANE_BENCH_RECORD, r, ReplayFile::Named)) {
        state.SkipWithError("the record's replay cannot be read");
        return false;
    }
    return true;
}

// Arguments: the frames, and the runs of each way.
void BM_GhostRaceFrameGl(benchmark::State& state) {
    const WholeFrames whole;
    Replay r;
    if (!LoadBenchRecord(state, &r)) return;
    const size_t frames = std::min<size_t>(r.keys.size(), size_t(state.range(0)));
    const int runs = int(state.range(1));
    TimedGhostHooks timed;
    enum { kOffA, kOn, kOffB, kAlone };
    std::vector<RoundFrames> ways[4];
    std::vector<double> slices, sliceCpus;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run)
            for (int way : {kOffA, kOn, kOffB, kAlone}) {
                ways[way].emplace_back();
                ghostHooksAlone = way == kAlone;
                const bool played = PlayRaced(r, way == kOn || way == kAlone, frames, false, &ways[way].back());
                ghostHooksAlone = false;
                if (!played) return state.SkipWithError("no round on the record's stage");
                if (way != kOn) continue;
                const RoundFrames& on = ways[way].back();
                for (size_t i = 0; i < on.slice.size(); ++i)
                    if (on.slice[i] > 0) {
                        slices.push_back(on.slice[i]);
                        sliceCpus.push_back(on.sliceCpu[i]);
                    }
            }
    }
    const auto median = [&](int way, std::vector<double> RoundFrames::*field) { return MedianFrames(ways[way], field); };
    const auto report = [&](const std::string& name, const std::vector<double>& v) {
        state.counters[name + "_p95_ms"] = Quantile(v, 0.95);
        state.counters[name + "_max_ms"] = Quantile(v, 1.0);
    };
    state.counters["frames"] = double(frames);
    state.counters["runs"] = double(runs);
    for (const auto& [name, field] : {std::pair{"wall", &RoundFrames::wall}, std::pair{"cpu", &RoundFrames::cpu},
                                      std::pair{"game_cpu", &RoundFrames::gameCpu}}) {
        const std::vector<double> a = median(kOffA, field);
        report(std::string("diff_") + name, Minus(median(kOn, field), a));
        report(std::string("noise_") + name, Minus(median(kOffB, field), a));
    }
    report("ghost_game_cpu", median(kOn, &RoundFrames::ghostCpu));
    report("ghost_alone_wall", median(kAlone, &RoundFrames::ghostWall));
    report("pixel_alone_wall", median(kAlone, &RoundFrames::pixelWall));
    report("off_wall", median(kOffA, &RoundFrames::wall));
    report("on_wall", median(kOn, &RoundFrames::wall));
    state.counters["slices"] = double(slices.size());
    report("slice", slices);
    report("slice_cpu", sliceCpus);
    state.counters["slices_over_2ms"] = double(std::count_if(slices.begin(), slices.end(), [](double s) { return s > 2.0; }));
    SetGhostOn(true);
}

// The fragments and draws the ghost adds a frame, counted exactly at its two drawing hooks over
// a raced round: in screens of 640 x 480 (mean, p95, most), and draws (mean, most).
void BM_GhostRaceFragmentsGl(benchmark::State& state) {
    Replay r;
    if (!LoadBenchRecord(state, &r)) return;
    const size_t frames = std::min<size_t>(r.keys.size(), size_t(state.range(0)));
    TimedGhostHooks timed;
    RoundFrames on;
    for (auto _ : state)
        if (!PlayRaced(r, true, frames, true, &on)) return state.SkipWithError("no round on the record's stage");
    double screens = 0, draws = 0;
    for (size_t i = 0; i < frames; ++i) {
        screens += on.fragments[i];
        draws += on.draws[i];
    }
    state.counters["frames"] = double(frames);
    state.counters["ghost_screens_mean"] = screens / double(frames);
    state.counters["ghost_screens_p95"] = Quantile(on.fragments, 0.95);
    state.counters["ghost_screens_max"] = Quantile(on.fragments, 1.0);
    state.counters["ghost_draws_mean"] = draws / double(frames);
    state.counters["ghost_draws_max"] = Quantile(on.draws, 1.0);
    SetGhostOn(true);
}

BENCHMARK(BM_PowerShotChargeFrameGl)->Iterations(400)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotSparksFrameGl)->Iterations(400)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerShotChargeFragmentsGl)->Iterations(400);
BENCHMARK(BM_ShotSparksFragmentsGl)->Iterations(400);
// Stages 0 to 2 are the first course, 3 to 8 the second.
BENCHMARK(BM_StageAimFrameGl)->DenseRange(0, 8)->Iterations(360)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFlightFrameGl)->DenseRange(0, 8)->Iterations(360)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageAimFragmentsGl)->DenseRange(0, 8)->Iterations(360);
BENCHMARK(BM_StageFlightFragmentsGl)->DenseRange(0, 8)->Iterations(360);
BENCHMARK(BM_ScoreScreenFrameGl)->Iterations(600)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterScreenFrameGl)->Iterations(600)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleMenuFrameGl)->Iterations(600)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// Stages 0 and 1, the worker's nice increment 0 (as the game thread) and 19.
BENCHMARK(BM_ComputerTurnFramesGl)
    ->ArgsProduct({{0, 1}, {0, 19}, {0, 1}})
    ->ArgNames({"stage", "nice", "floor"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 1,500 frames, five runs of each way.
BENCHMARK(BM_GhostRaceFrameGl)->Args({1500, 5})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GhostRaceFragmentsGl)->Arg(1500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
