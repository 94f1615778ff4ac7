#include "play/planner.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <vector>

#include "platform/geometry/mesh.h"
#include "platform/input/keys.h"
#include "platform/system/clock.h"
#include "platform/system/rand.h"
#include "play/angles.h"
#include "play/computer.h"
#include "play/flight.h"
#include "play/out_of_bounds.h"
#include "round/game.h"
#include "round/round_sound.h"
#include "round/screen.h"
#include "round/traffic.h"
#include "stages/stage_list.h"

using plat::Vec3;

PlannerState planner;
PlannerLog plannerLog;
int plannerWorkerNice = 0;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool Down(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

constexpr int kFlightFrames = 2000;  // a can still moving after this long is taken as lost
constexpr float kHoled = -1e6f;
constexpr int kMaxYaw = 179;  // the aim turns a degree a frame from 0; 180 would wrap round
// What a power shot spent is worth in strokes, to Good's reckoning.
constexpr float kPowerShotStrokes = 0.2f;

// Good's hands: each gauge stops up to this many steps off, every step as likely.
constexpr int kPowerError = 2, kControlError = 1, kAngleError = 2;

PlannedShot WithError(PlannedShot s, int power, int control, int angle) {
    // A power shot never turns into the perfect one, whose cut-in the plan does not time.
    s.Power = std::clamp(s.Power + power, s.Level == 2 ? 1 : 0, 99);
    s.Control = 100 + control;
    s.Angle = std::clamp(s.Angle + angle, 1, 89);
    return s;
}

// The errors Good's choice weighs a shot with: every control error, each with every power
// error and every angle error once (a Latin square), the exact stop first.
struct ErrorSample {
    int power, control, angle;
};
// A first look at many shots: the exact stop beside four of the worst errors (each error
// too far one way and the other, every pair of them in each combination of sides).
constexpr int kScreenSamples = 4;
constexpr ErrorSample kScreenErrors[kScreenSamples] = {{-2, -1, 2}, {2, -1, -2}, {-2, 1, -2}, {2, 1, 2}};
constexpr int kScreened = 32;  // shots Good looks at, the best of every corner of the field
constexpr int kWeighed = 6;    // and weighs in full
constexpr int kSamples = 15;
constexpr ErrorSample kErrorSamples[kSamples] = {
    {0, 0, 0},   {-2, 0, -2}, {-1, 0, -1}, {1, 0, 1},   {2, 0, 2},
    {-2, -1, 0}, {-1, -1, 1}, {0, -1, 2},  {1, -1, -2}, {2, -1, -1},
    {-2, 1, 1},  {-1, 1, 2},  {0, 1, -2},  {1, 1, -1},  {2, 1, 0},
};

// Frames of the swing: the power's speed gathers until the umbrella's angle is used up.
int SwingFrames(int power) {
    float kasoku = 0, rot = float(100 - power) * 1.3f;
    int n = 0;
    while (true) {
        n++;
        kasoku += float(100 - power) / 100.0f;
        if (kasoku > 20) kasoku = 20;
        rot -= kasoku;
        if (rot <= 0) return n;
    }
}

// Frames from the plan's first aiming frame (counted from 0) to the frame whose flight step
// launches the shot, as PlannerParameter steps the gauges.
int ReleaseFrame(const PlannedShot& s) {
    const int press1 = kPlanFrame + std::abs(s.RotY);
    const int press2 = press1 + (100 - s.Power);
    const int press3 = press2 + (s.Control < s.Power ? s.Power - s.Control : s.Power + s.Control);
    const int press4 = press3 + s.Angle;
    return press4 + SwingFrames(s.Power) - 1;
}

struct Scored {
    PlannedShot shot;
    float score = 1e9f;
    Vec3 end;
};

// Expert's look one shot ahead: when no shot holes out but the best end within a shot's
// reach, the best ends (no two closer than kLookApart) are each tried with a small search
// of the next shot from where they stop, and the first end that holes out on it is taken.
// The nearest end may be a trap: against a wall, under an overhang.
constexpr int kLookEnds = 10;
constexpr float kLookApart = 40;
constexpr int kLookYaws[] = {0, -6, 6, -12, 12};
constexpr int kLookAngles[] = {12, 28, 44, 60, 76};
constexpr float kLookHoled = -1e5f;
// No further end is looked from once a plan has tried this many shots: a plan's work stays
// bounded where no end holes out next (an end costs about 300).
constexpr int kLookBudget = 3500;

}  // namespace

struct PlannerSearch {
    GameState base;  // the aiming state the plan starts from, with the search's own meshes
    unsigned baseRand = 1;
    float dir[2 * kMaxYaw + 1] = {};  // the can's heading for each aim, as the camera makes it
    // The search's own meshes: the stage's and the cars' share only their ray index with the
    // game's, so a round that ends meanwhile frees nothing the worker reads.
    plat::Mesh stage, cars[4];
    std::unique_ptr<plat::Mesh> can;
    std::vector<PlannedShot> list;  // this pass's candidates
    size_t next = 0;
    int pass = 0;
    std::vector<Scored> top;  // the best shots so far, best first
    std::vector<float> neighbourScores;
    // Good reckons in strokes (score = strokes to the goal after the shot, on a guess).
    bool good = false;
    float reach = 1000;           // a full level-1 shot's carry: a stroke's worth of distance
    float lastStrokes = 0;        // the last candidate's strokes
    std::vector<Scored> tried;    // every shot of the search's passes, as stopped exactly
    std::vector<Scored> screened;  // those looked at with errors, and their worst errors' strokes
    std::vector<float> screenStrokes;
    std::vector<Scored> weighed;   // the best of them, and every error sample's strokes and end
    std::vector<Scored> sampled;
    // Expert's look ahead: whether it runs, the ends at rest so far, the ends looked from
    // (each scored by its next shot's best), and whether one of them holes out next.
    bool ahead = false;
    std::vector<Scored> rests;
    std::vector<Scored> looked;
    bool aheadHoles = false;
    Vec3 lastEnd;             // where the last candidate's can ended
    PlannedShot best;
    Vec3 bestEnd;
    int bestHoles = 0;
    int candidates = 0;
    Clock::time_point begun = Clock::now();
    double ms = 0, cpuMs = 0;
    std::atomic<bool> stop{false};
    std::thread worker;

    ~PlannerSearch() {
        stop = true;
        if (worker.joinable()) worker.join();
    }

    // On the game's thread, at the first aiming frame.
    void Begin() {
        base = game;
        baseRand = plat::RandState();
        const auto share = [](plat::Mesh* own, XFILE& x) {
            if (!x.lpMesh) return;
            own->bvh = x.lpMesh->bvh;
            x.lpMesh = own;
        };
        share(&stage, base.Stage);
        for (int l = 0; l < 4; l++) share(&cars[l], base.Track[l]);
        _CAN& c = base.Can[base.PlayerNo];
        // The tried shots dent a stand-in: the can's corners, which the dent's draws count,
        // without its faces, whose ray index (never cast against) each dent would rebuild.
        if (c.Mesh.lpMesh) {
            can.reset(new plat::Mesh);
            can->vertices = c.Mesh.lpMesh->vertices;
            c.Mesh.lpMesh = can.get();
        }
        // The camera turned to each aim, as the game will turn it: the heading it gives the can.
        const GameState keep = game;
        game.CameraConditionFlg = 0;
        for (int yaw = -kMaxYaw; yaw <= kMaxYaw; yaw++) {
            game.RotY = float(yaw);
            SetUpCamera();
            dir[yaw + kMaxYaw] = KakudoYnosa(game.LookPos, game.Pos);
        }
        game = keep;
        good = base.CharGet[base.PlayerNo].Com == kComGood;
        reach = std::max(100.0f, float(CheckDistance(1) * 100));
        NextPass();
    }

    // On the worker: the whole search, on the worker's own copy of the game's state.
    void Work() {
        if (plannerWorkerNice > 0) {
            const pid_t self = gettid();
            setpriority(PRIO_PROCESS, id_t(self), getpriority(PRIO_PROCESS, id_t(self)) + plannerWorkerNice);
        }
        const double cpu = plat::ThreadCpuMs();
        roundQuiet = true;
        while (!stop && !Done()) Advance();
        ms = MsSince(begun);
        cpuMs = plat::ThreadCpuMs() - cpu;
    }

    void Start() {
        worker = std::thread([this] { Work(); });
    }

    // Flies a shot from the state in `game` until the can is holed, out, or at rest; true
    // when it holes out.
    static bool Fly(const PlannedShot& s, float heading, bool cars) {
        _CAN& c = game.Can[game.PlayerNo];
        game.RotY = float(s.RotY);
        c.Dir = heading;
        game.CanRollingFlg = 0;
        game.MissShotFlg = 0;
        game.ShotFlg = 6;
        for (int f = 0; f < kFlightFrames && game.ShotFlg == 6; f++) {
            if (cars && f > 0) MoveTraffic();
            tama(s.Angle, s.Power, s.Control, s.Level);
            if (Goal()) return true;
            FlightOBTest();
            RestOBTest();
        }
        return false;
    }

    // Plays one candidate from the base state until the can is holed, out, or at rest, and
    // scores where it ends: lower is better.
    float Try(const PlannedShot& s) {
        game = base;
        plat::SRand(baseRand);
        // The cars move on through the aim and the gauges.
        const bool cars = CurrentStage().Traffic.On;
        if (cars)
            for (int f = 0; f <= ReleaseFrame(s); f++) MoveTraffic();
        const bool holed = Fly(s, dir[s.RotY + kMaxYaw], cars);
        return Score(s, holed, plat::Vec3Length(base.Can[base.PlayerNo].Pos - game.GoalPos));
    }

    // Where the shot just flown ended, from a start startLeft from the goal: lower is better.
    float Score(const PlannedShot& s, bool holed, float startLeft) {
        const _CAN& c = game.Can[game.PlayerNo];
        lastEnd = c.Pos;
        if (holed) {
            lastStrokes = s.Level == 2 ? kPowerShotStrokes : 0.0f;
            return kHoled + float(s.Level == 2 ? 1 : 0);
        }
        // Out of bounds or lost: a penalty stroke and the same shot again.
        lastStrokes = 2 + startLeft / reach;
        if (game.ShotFlg == -1) return 20000 + startLeft;
        if (game.ShotFlg != 7) return 40000;
        // A can dented past the player's limit is exchanged, at a stroke's cost.
        const bool trade = c.Hekomi >= 1 + float(game.Character.Luck) / 2;
        const float left = plat::Vec3Length(c.Pos - game.GoalPos);
        lastStrokes = 1 + left / reach + (trade ? 1.0f : 0.0f) + (s.Level == 2 ? kPowerShotStrokes : 0.0f);
        return left + (trade ? 1500.0f : 0.0f) + (s.Level == 2 ? 300.0f : 0.0f);
    }

    void Keep(const PlannedShot& s, float score) {
        Scored n{s, score, lastEnd};
        auto at = std::upper_bound(top.begin(), top.end(), n, [](const Scored& a, const Scored& b) { return a.score < b.score; });
        top.insert(at, n);
        if (top.size() > 8) top.pop_back();
    }

    bool Valid(const PlannedShot& s) const {
        if (s.Power < 0 || s.Power > 99 || s.Angle < 1 || s.Angle > 89 || std::abs(s.RotY) > kMaxYaw) return false;
        if (s.Level == 2 && (s.Power < 1 || base.Character.PowerShot <= 0)) return false;
        return true;
    }

    void Add(const PlannedShot& s) {
        if (Valid(s)) list.push_back(s);
    }

    bool Holing() const { return !top.empty() && top.front().score <= kHoled + 1; }

    // Pass 0 covers the field coarsely (power shots too, while no shot holes out), passes 1
    // and 2 close in on the best, pass 3 scores the best shots' neighbours, so that a small
    // error costs little.
    void NextPass() {
        list.clear();
        next = 0;
        if (pass == 0) {
            for (int yaw = -42; yaw <= 42; yaw += 6)
                for (int p = 4; p <= 94; p += 10)
                    for (int a = 15; a <= 80; a += 13) Add({yaw, p, 100, a, 1});
        } else if (pass == 1) {
            if (!Holing())
                for (int yaw = -42; yaw <= 42; yaw += 6)
                    for (int p = 10; p <= 90; p += 20)
                        for (int a = 20; a <= 70; a += 16) Add({yaw, p, 100, a, 2});
        } else if (pass == 2 || pass == 3) {
            if (Holing() && pass == 3) return;  // already holing: look no finer
            const int step = pass == 2 ? 3 : 1;
            const PlannedShot around = top.empty() ? PlannedShot{} : top.front().shot;
            for (int dy = -2; dy <= 2; dy++)
                for (int dp = -2; dp <= 2; dp++)
                    for (int da = -2; da <= 2; da++) {
                        if (dy == 0 && dp == 0 && da == 0) continue;
                        Add({around.RotY + dy * step, around.Power + dp * step, 100, around.Angle + da * step, around.Level});
                    }
        }
    }

    // Good's choice. A shot that ends nearest when stopped exactly may need a steadier hand
    // than Good's: it looks at the best shot of every corner of the field (no two within
    // half a step of the coarse pass) with its worst errors, then weighs the steadiest of
    // them over all its errors, and takes the fewest strokes on average.
    void ScreenList() {
        list.clear();
        next = 0;
        std::stable_sort(tried.begin(), tried.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
        for (const Scored& t : tried) {
            if (int(screened.size()) == kScreened) break;
            const bool near = std::any_of(screened.begin(), screened.end(), [&](const Scored& o) {
                return o.shot.Level == t.shot.Level && std::abs(o.shot.RotY - t.shot.RotY) <= 3 &&
                       std::abs(o.shot.Power - t.shot.Power) <= 5 && std::abs(o.shot.Angle - t.shot.Angle) <= 6;
            });
            if (near) continue;
            screened.push_back(t);
            for (const ErrorSample& e : kScreenErrors) list.push_back(WithError(t.shot, e.power, e.control, e.angle));
        }
    }

    void WeighList() {
        list.clear();
        next = 0;
        std::vector<size_t> order(screened.size());
        for (size_t i = 0; i < order.size(); i++) order[i] = i;
        const auto value = [&](size_t i) {
            float sum = screened[i].score;
            for (int k = 0; k < kScreenSamples; k++) sum += screenStrokes[i * kScreenSamples + k];
            return sum;
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return value(a) < value(b); });
        for (size_t i = 0; i < order.size() && int(weighed.size()) < kWeighed; i++) {
            weighed.push_back(screened[order[i]]);
            for (const ErrorSample& e : kErrorSamples)
                list.push_back(WithError(screened[order[i]].shot, e.power, e.control, e.angle));
        }
    }

    void ChooseWeighed() {
        float bestValue = 1e30f;
        for (size_t i = 0; i < weighed.size(); i++) {
            float sum = 0;
            for (int k = 0; k < kSamples; k++) sum += sampled[i * kSamples + k].score;
            if (sum < bestValue) {
                bestValue = sum;
                best = weighed[i].shot;
                bestEnd = weighed[i].end;
                bestHoles = weighed[i].score <= kPowerShotStrokes ? 1 : 0;
            }
        }
    }

    // The robust choice: each of the best shots scored with its six neighbours.
    void Choose() {
        std::vector<float> sum(top.size(), 0.0f);
        for (size_t i = 0; i < neighbourScores.size() && i / 6 < sum.size(); i++) sum[i / 6] += neighbourScores[i];
        size_t pick = 0;
        float bestValue = 1e30f;
        for (size_t i = 0; i < top.size(); i++) {
            const float value = top[i].score * 0.5f + sum[i] / 12.0f;
            if (value < bestValue) bestValue = value, pick = i;
        }
        if (top.empty()) return;
        best = top[pick].shot;
        bestEnd = top[pick].end;
        bestHoles = top[pick].score <= kHoled + 1 ? 1 : 0;
    }

    void NeighbourList() {
        list.clear();
        next = 0;
        for (const Scored& t : top)
            for (int k = 0; k < 6; k++) {
                PlannedShot s = t.shot;
                const int d = k % 2 == 0 ? 1 : -1;
                if (k < 2) s.RotY += d;
                else if (k < 4) s.Power += d;
                else s.Angle += d;
                list.push_back(s);
            }
    }

    bool LooksAhead() const { return !Holing() && !top.empty() && top.front().score < reach; }

    // Shots that turn away from the goal: out of a corner the way on may start backwards.
    void WideList() {
        list.clear();
        next = 0;
        for (int yaw = 48; yaw <= 168; yaw += 12)
            for (int side : {-1, 1})
                for (int p = 14; p <= 94; p += 20)
                    for (int a : {15, 45, 75}) Add({side * yaw, p, 100, a, 1});
    }

    // The best distinct ends within a shot's reach, best first.
    void AheadList() {
        list.clear();
        next = 0;
        if (Holing()) return;  // a shot turned away holes out
        std::stable_sort(rests.begin(), rests.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
        std::vector<Vec3> at;
        for (const Scored& r : rests) {
            if (int(list.size()) == kLookEnds || r.score >= reach) break;
            if (std::any_of(at.begin(), at.end(), [&](const Vec3& o) { return plat::Vec3Length(o - r.end) < kLookApart; }))
                continue;
            at.push_back(r.end);
            list.push_back(r.shot);
        }
    }

    // Plays the shot again, then searches the next shot from where it stops: a coarse field
    // around the goal line, then finer twice around its best. Stops at a hole-out.
    void LookFrom(const PlannedShot& s) {
        if (aheadHoles || stop || candidates >= kLookBudget) return;
        const float first = Try(s);
        candidates++;
        if (game.ShotFlg != 7) return;
        const GameState from = game;
        const Vec3 end = from.Can[from.PlayerNo].Pos;
        const float endLeft = plat::Vec3Length(end - from.GoalPos);
        // The headings as the camera behind the can will give them there.
        Vec3 away = end - from.GoalPos;
        away.y = 0;
        plat::Vec3Normalize(&away, &away);
        const auto heading = [&](int yaw) { return KakudoYnosa(end, end + TurnByHeading(away * from.Kyori + from.H, float(yaw))); };
        const bool cars = CurrentStage().Traffic.On;
        float best2 = 1e9f;
        PlannedShot shot2;
        bool holes = false;
        const auto next2 = [&](const PlannedShot& t) {
            if (holes || stop || !Valid(t)) return;
            game = from;
            plat::SRand(baseRand);
            game.Can[game.PlayerNo].Pos = end + Vec3(0, 3, 0);  // as the next turn's ready stands it
            game.jumpFlg = 0;
            game.FlyPos = Vec3(0, 0, 0);
            const bool holed = Fly(t, heading(t.RotY), cars);
            candidates++;
            if (holed) {
                holes = true;
                return;
            }
            const float score = Score(t, false, endLeft);
            if (score < best2) best2 = score, shot2 = t;
        };
        for (int yaw : kLookYaws)
            for (int p = 4; p <= 94; p += 10)
                for (int a : kLookAngles) next2({yaw, p, 100, a, 1});
        for (int step : {3, 1}) {
            const PlannedShot around = shot2;
            for (int dy = -1; dy <= 1; dy++)
                for (int dp = -1; dp <= 1; dp++)
                    for (int da = -1; da <= 1; da++)
                        if (dy != 0 || dp != 0 || da != 0)
                            next2({around.RotY + dy * step, around.Power + dp * step, 100, around.Angle + da * step, 1});
        }
        // The first shot's own costs (a can traded, a power shot spent) stay with it.
        const float own = first - endLeft;
        aheadHoles = holes;
        looked.push_back({s, (holes ? kLookHoled + endLeft : best2) + own, end});
    }

    // The end whose next shot does best; with none looked from, the plain choice.
    void ChooseAhead() {
        if (looked.empty()) return Choose();
        const Scored* pick = &looked.front();
        for (const Scored& l : looked)
            if (l.score < pick->score) pick = &l;
        best = pick->shot;
        bestEnd = pick->end;
        bestHoles = 0;
    }

    // Passes 0 to 3 search; then Expert scores the best shots' neighbours (pass 4), or when
    // it looks ahead tries shots turned away (4) and looks from the best ends (5); Good looks
    // at shots with errors (4) and weighs the steadiest (5); then the choice.
    bool Done() const { return pass == (good || ahead ? 6 : 5); }

    // One candidate tried (or one end looked from), or the next pass prepared when this one
    // is over.
    void Advance() {
        if (next >= list.size()) {
            pass++;
            if (pass < 4) NextPass();
            else if (good) pass == 4 ? ScreenList() : pass == 5 ? WeighList() : ChooseWeighed();
            else if (pass == 4) (ahead = LooksAhead()) ? WideList() : NeighbourList();
            else if (ahead && pass == 5) AheadList();
            else ahead ? ChooseAhead() : Choose();
            return;
        }
        const PlannedShot s = list[next++];
        if (ahead && pass == 5) return LookFrom(s);
        const float score = Valid(s) ? Try(s) : 30000.0f;
        const float strokes = Valid(s) ? lastStrokes : 10.0f;
        candidates++;
        if (pass < 4 || (ahead && pass == 4)) {
            Keep(s, score);
            if (good && Valid(s)) tried.push_back({s, strokes, lastEnd});
            if (!good && Valid(s) && game.ShotFlg == 7) rests.push_back({s, score, lastEnd});
        } else if (!good) {
            neighbourScores.push_back(score);
        } else if (pass == 4) {
            screenStrokes.push_back(strokes);
        } else {
            sampled.push_back({s, strokes, lastEnd});
        }
    }
};

namespace {

void StartSearch() {
    planner.Search = std::make_shared<PlannerSearch>();
    planner.Search->Begin();
    planner.Search->Start();
}

// The search's choice, waited for when the worker is still at it.
void Finish() {
    PlannerSearch& search = *planner.Search;
    if (search.worker.joinable()) search.worker.join();
    planner.Best = search.best;
    planner.BestEnd = search.bestEnd;
    planner.BestHoles = search.bestHoles;
    planner.Candidates = search.candidates;
    planner.PlanMs = search.ms;
    planner.PlanCpuMs = search.cpuMs;
    planner.Search.reset();
}

// Good stops each gauge a few steps off, as a practised player would.
int Error(int spread) { return plat::Rand() % (2 * spread + 1) - spread; }

void Apply() {
    Finish();
    planner.Shot = planner.Best;
    if (game.CharGet[game.PlayerNo].Com == kComGood) {
        const int power = Error(kPowerError), control = Error(kControlError);
        planner.Shot = WithError(planner.Best, power, control, Error(kAngleError));
    }
    planner.Applied = 1;
    plannerLog.PlanMs.push_back(planner.PlanMs);
    plannerLog.PlanCpuMs.push_back(planner.PlanCpuMs);
    plannerLog.Candidates.push_back(planner.Candidates);
}

}  // namespace

void PlannerTurnStart() { planner = PlannerState{}; }

PlannedShot PlanShotNow() {
    StartSearch();
    Finish();
    return planner.Best;
}

void PlannerParameter(int* PowerGauge, int* ControlGauge, int* Ber, int* Level, int* ImpactRot,
                      int* ImpactColor) {
    int& SwitchFlg = planner.SwitchFlg;
    const PlannedShot& s = planner.Shot;

    StepGaugeMarker(&planner.Gauge, Ber);
    // Thinking: the camera holds still while the worker searches; the shot is taken up at a
    // fixed frame, however fast the search was.
    if (game.ParaMode == 1 && planner.Applied == 0) {
        if (planner.Frame == 0) StartSearch();
        if (planner.Frame == kPlanFrame) Apply();
        planner.Frame++;
    }
    if (game.ParaMode == 1 && planner.Applied == 1) {
        const float target = float(s.RotY);
        if (game.RotY == target) {
            if (s.Level == 2 && game.Character.PowerShot != 0) {
                PlayRoundSound(RoundSound::lpSShotSwitch);
                game.KeyFlg = 1;
                *Level = 2;
            }
            SwitchFlg = 1;
        } else if (game.RotY < target) {
            game.RotY = game.RotY + 1 > target ? target : game.RotY + 1;
        } else {
            game.RotY = game.RotY - 1 < target ? target : game.RotY - 1;
        }
    }
    if (game.ParaMode == 2) {
        *PowerGauge = *Ber;
        game.SwingRot = float(100 - *PowerGauge) * 1.3f;
        if (*PowerGauge == s.Power) SwitchFlg = 1;
    }
    if (game.ParaMode == 3) {
        if (*Ber >= 115) {
            game.ParaMode = 4;
            planner.Gauge.GaugeMove = 1;
            *ControlGauge = 115;
        } else {
            *ControlGauge = *Ber;
            if (*ControlGauge == s.Control) SwitchFlg = 1;
        }
    }
    if (game.ParaMode == 4) {
        *ImpactRot += planner.Gauge.GaugeMove;
        if (*ImpactRot == s.Angle) SwitchFlg = 1;
    }
    if (SwitchFlg == 1) {
        PressGauge(&planner.Gauge, PowerGauge, ControlGauge, Ber, Level, ImpactRot);
        SwitchFlg = 0;
    }
    if (!Down('Z') && !Down(plat::VK_SHIFT)) game.KeyFlg = 0;

    StepSwing(&planner.Gauge, *PowerGauge, ImpactColor);
}
