// Not a test: the planner that wrote tests/e2e/scripts/round_stage*.script. When a stage
// mesh changes, rerun it from the build folder and copy its script over the old one:
//   POMELANE_PLAN_STAGE=2 POMELANE_PLAN_OUT=round_stage2.script ./pomelane_tests
//     --gtest_also_run_disabled_tests --gtest_filter='ShotPlanner.*'
// For each stroke it searches aim, power and angle by playing each candidate by the keys from
// the aiming state (control 100, level 1) through the game's own frames, so the traffic, the
// out-of-bounds zones and the generator act as they will in the script; then it plays the
// best shot for real and records the keys' frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/winmain.h"
#include "effects/goal_point.h"
#include "effects/shot_sparks.h"
#include "effects/trail.h"
#include "gfx/gfx.h"
#include "platform/input/keys.h"
#include "platform/system/rand.h"
#include "play/angles.h"
#include "play/camera.h"
#include "play/flight.h"
#include "play/gauges.h"
#include "play/out_of_bounds.h"
#include "play/window_crash.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "round/screen.h"
#include "stages/stage_list.h"

namespace {

struct Snapshot {
    GameState g;
    TurnState t;
    ReadyState r;
    GaugeState ga;
    CameraState c;
    GfxState gf;
    OBState ob;
    WindowCrashState w;
    ShotEfeState se;
    PowerShotState ps;
    TailState ta;
    GoalPointState gp;
    unsigned rand = 1;
    void Take() {
        g = game, t = turn, r = ready, ga = gauges, c = camera, gf = gfx, ob = obSign, w = windowCrash;
        se = shotEfe, ps = powerShot, ta = tail, gp = goalPoint, rand = plat::RandState();
    }
    void Put() const {
        game = g, turn = t, ready = r, gauges = ga, camera = c, gfx = gf, obSign = ob, windowCrash = w;
        shotEfe = se, powerShot = ps, tail = ta, goalPoint = gp;
        plat::SRand(rand);
    }
};

struct Shot {
    int yaw, power, angle;
};
struct Outcome {
    bool holed = false, lost = true;
    float dist = 1e9f;
};

class Recorder {
public:
    long frames = 0;  // round frames run; the driver runs round frame n in its frame n + 1
    std::string script;

    void Frame() {
        GameFrame();
        frames++;
    }
    void Hold(int vk, const char* name, int n) {
        Event("down", name);
        plat::SetKeyDown(vk, true);
        for (int i = 0; i < n; i++) Frame();
        Event("up", name);
        plat::SetKeyDown(vk, false);
    }
    void TapZ() {
        Event("tap", "Z");
        plat::SetKeyDown('Z', true);
        Frame();
        plat::SetKeyDown('Z', false);
    }
    void Wait(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    // The keys of a shot: turn, start the power gauge at 100, stop it at power, stop the
    // control at 100 on the marker's way back up, stop the angle.
    void Play(const Shot& s) {
        if (s.yaw > 0) Hold(plat::VK_RIGHT, "Right", s.yaw);
        if (s.yaw < 0) Hold(plat::VK_LEFT, "Left", -s.yaw);
        Frame();
        TapZ();
        Wait(100 - s.power - 1);
        TapZ();
        Wait(s.power + 100 - 1);
        TapZ();
        Wait(s.angle - 1);
        TapZ();
    }

private:
    void Event(const char* verb, const char* arg) {
        script += std::to_string(frames + 2) + " " + verb + " " + arg + "\n";
    }
};

Outcome Settled(bool atRest) {
    Outcome o;
    if (game.FinishFlg != 0) {
        o.holed = true;
        o.lost = false;
    } else if (atRest) {
        o.lost = false;
        o.dist = plat::Vec3Length(game.Can[game.PlayerNo].Pos - game.GoalPos);
    }
    return o;
}

// A candidate shot until the can is holed, lost (out of bounds, or never settling) or at
// rest; it stops before the out-of-bounds sequence swaps the can, so the snapshot's meshes
// stay valid. Where there is traffic the cars move on while the gauges run and their spacing
// draws on the generator, so only a shot played by its keys through the game's own frames
// (`keyed`) tells its real outcome. Elsewhere nothing moves but the can and the flight alone
// gives the same result, far sooner.
Outcome Fly(const Shot& s, bool keyed) {
    if (keyed) {
        Recorder dry;
        dry.Play(s);
        for (int f = 0; f < 1500; f++) {
            if (game.FinishFlg != 0 || game.ShotFlg == -1 || game.ShotFlg == 7) return Settled(game.ShotFlg == 7);
            dry.Frame();
        }
        return Outcome{};
    }
    game.RotY = float(s.yaw);
    SetUpCamera();
    _CAN& can = game.Can[game.PlayerNo];
    can.Dir = KakudoYnosa(game.LookPos, game.Pos);
    game.CanRollingFlg = 0;
    game.ShotFlg = 6;
    for (int f = 0; f < 1500 && game.ShotFlg == 6; f++) {
        tama(s.angle, s.power, 100, 1);
        if (Goal()) {
            game.FinishFlg = 1;
            break;
        }
        FlightOBTest();
    }
    // A can at rest in an out-of-bounds zone (the woods beside steps) is lost too.
    if (game.ShotFlg == 7) RestOBTest();
    return Settled(game.ShotFlg == 7);
}

TEST(ShotPlanner, DISABLED_WriteStageScript) {
    const char* stageText = std::getenv("POMELANE_PLAN_STAGE");
    const char* out = std::getenv("POMELANE_PLAN_OUT");
    ASSERT_TRUE(stageText && out);
    const int stage = std::atoi(stageText);
    FILE* f = std::fopen(out, "w");
    ASSERT_TRUE(f);
    ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
    RunOptions run;
    run.headlessWindow = run.nullDevice = run.nullAudio = run.scriptedInput = true;
    ASSERT_TRUE(AppStartup(run));
    plat::SRand(1);  // the driver's default seed
    const int chars[1] = {3};
    ASSERT_TRUE(StartRoundForTest(1, chars, nullptr, stage));

    Recorder rec;
    rec.script = "# A human (character 3) plays stage " + std::to_string(stage) +
                 " from the start point into the goal.\n1 round " + std::to_string(stage) + " h3\n";
    for (int stroke = 0; stroke < 12 && game.FinishFlg == 0; stroke++) {
        while (!(game.ShotFlg == 2 && game.ParaMode == 1)) rec.Frame();
        Snapshot aim;
        aim.Take();
        const bool traffic = CurrentStage().Traffic.On;
        Outcome best;
        Shot pick{0, 50, 45};
        std::vector<std::pair<Outcome, Shot>> tried;
        auto better = [](const Outcome& o, const Outcome& than) {
            return o.holed || (!than.holed && !o.lost && (than.lost || o.dist < than.dist));
        };
        auto consider = [&](const Shot& s) {
            if (best.holed || s.power < 0 || s.power > 98 || s.angle < 2 || s.angle > 89) return;
            aim.Put();
            Outcome o = Fly(s, false);
            tried.push_back({o, s});
            if (better(o, best)) best = o, pick = s;
        };
        for (int yaw = -40; yaw <= 40; yaw += 5)
            for (int p = 0; p <= 98; p += 7)
                for (int a = 10; a <= 80; a += 10) consider({yaw, p, a});
        for (int pass = 0; pass < 2; pass++) {
            const Shot around = pick;
            for (int dy = -4; dy <= 4; dy++)
                for (int dp = -6; dp <= 6; dp += 2)
                    for (int da = -8; da <= 8; da += 2)
                        consider({around.yaw + dy, around.power + dp, around.angle + da});
        }
        // With traffic, the quick flights past frozen cars only rank the shots: the best of
        // them are played by their keys, and the best outcome that way is taken.
        if (traffic) {
            std::stable_sort(tried.begin(), tried.end(),
                             [&](const auto& a, const auto& b) { return better(a.first, b.first) && !better(b.first, a.first); });
            best = Outcome{};
            for (size_t i = 0; i < tried.size() && i < 40 && !best.holed; i++) {
                aim.Put();
                Outcome o = Fly(tried[i].second, true);
                if (better(o, best)) best = o, pick = tried[i].second;
            }
        }
        aim.Put();
        std::printf("stroke %d: yaw %d power %d angle %d%s\n", stroke + 1, pick.yaw, pick.power, pick.angle,
                    best.holed ? " holes out" : "");
        rec.Play(pick);
        for (int f = 0; f < 3000 && game.FinishFlg == 0 && game.ShotFlg != 7 && game.ShotFlg != 0; f++)
            rec.Frame();
    }
    // As the state dump lists them: every slot of the stage's course, three at least.
    const int* dasu = game.CharBox[0].Dasu;
    std::string slots;
    for (int i = 0; i < SlotsInPlay() || i < 3; i++) slots += (i ? ", " : "") + std::to_string(dasu[i]);
    rec.script += std::to_string(rec.frames + 1) + " up Z\n#expect \"FinishFlg\":2\n#expect \"Dasu\":[" + slots + "]\n";
    EXPECT_EQ(game.FinishFlg, 2) << "holed: the clear display has begun";
    std::fputs(rec.script.c_str(), f);
    std::fclose(f);
    GameEnd();
    AppShutdown();
}

}  // namespace
