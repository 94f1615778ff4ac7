#include "records/ghost_sim.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <tuple>
#include <utility>

#include "app/app_state.h"
#include "audio/audio_state.h"
#include "effects/goal_point.h"
#include "effects/shot_sparks.h"
#include "effects/trail.h"
#include "gfx/gfx.h"
#include "platform/input/keys.h"
#include "platform/input/rumble.h"
#include "platform/system/rand.h"
#include "platform/video/device.h"
#include "play/camera.h"
#include "play/computer.h"
#include "play/game_menu.h"
#include "play/gauges.h"
#include "play/out_of_bounds.h"
#include "play/window_crash.h"
#include "records/replay_session.h"
#include "results/finish.h"
#include "results/mission_clear.h"
#include "results/mission_intro.h"
#include "round/game.h"
#include "round/round_hooks.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "round/stage.h"

namespace {

// A round frame that goes on this long has lost its way: the copy stops there.
constexpr size_t kMostFrames = 200000;

GhostPose PoseOf(const _CAN& c) { return GhostPose{c.Pos, c.Dir, c.Spin, c.Lean}; }

bool Over(const CHARBOX& b) { return b.GoalFlg == 1 || b.GiveUpFlg != 0; }

// The ShotFlg values of a turn whose shot has been taken: flight, rest, out of bounds.
bool AfterTheSwing(int shotFlg) { return shotFlg == 6 || shotFlg == 7 || shotFlg == -1; }

// A copy of a can of its own for the copy of the round: a strike dents it in place. On the
// copy's null device it needs no pictures.
void OwnCan(const XFILE& from, XFILE* own) {
    *own = XFILE{};
    if (!from.lpMesh) return;
    own->lpMesh = new plat::Mesh(*from.lpMesh);
    own->lpMesh->deviceHandle = 0;
    own->lpMesh->dirty = true;
    own->MatNum = from.MatNum;
    own->lpMat = from.lpMat;
    own->lpTex.assign(from.lpTex.size(), nullptr);
}

// The fresh can the copy's can exchanges take, while the copy plays: parsing the file again
// would take a slice's whole time in one frame.
const XFILE* freshCan = nullptr;

bool FreshCanFromMemory(const char* name, XFILE* x) {
    if (!freshCan || !freshCan->lpMesh || std::strcmp(name, "XFile/Can.x") != 0) return false;
    OwnCan(*freshCan, x);
    return true;
}

// Everything a round frame reads or writes, bar what it only reads (meshes, pictures) and the
// random generator: one list, from which the copy's own type is made, so that whatever is
// listed is taken and put back whole.
auto RoundStates() {
    return std::tie(game, turn, ready, tail, shotEfe, powerShot, finish, obSign, windowCrash, gameMenu, aiGauge,
                    aiMenu, gauges, camera, missionIntro, missionClear, goalPoint, gfx, roundSounds, app.Mode,
                    app.OwariFlg);
}

template <class Refs>
struct Values;
template <class... T>
struct Values<std::tuple<T&...>> {
    using type = std::tuple<T...>;
};

}  // namespace

struct GhostSim::Copy {
    Values<decltype(RoundStates())>::type states;
    unsigned rand_ = 0;

    GameState& Game() { return std::get<GameState>(states); }
    void Take() {
        states = RoundStates();
        rand_ = plat::RandState();
    }
    // Trades places with the round's state: what the round was is kept here, and what was kept
    // here is the round. Nothing is copied that a swap can move (the meshes' lists, for one).
    void Trade() {
        TradeAll(RoundStates(), std::make_index_sequence<std::tuple_size_v<decltype(states)>>{});
        const unsigned r = plat::RandState();
        plat::SRand(rand_);
        rand_ = r;
    }

private:
    template <class Refs, size_t... I>
    void TradeAll(Refs refs, std::index_sequence<I...>) {
        using std::swap;
        (swap(std::get<I>(refs), std::get<I>(states)), ...);
    }
};

namespace {

// The real round steps aside while the copy plays: its state is kept, and the copy draws on
// its own null device, plays no sound, rumbles no pad and reads the record's keys.
class Aside {
public:
    Aside(GhostSim::Copy* copy, plat::Device* device, const XFILE* can) : copy_(copy) {
        copy_->Trade();
        freshCan = can;
        meshFromMemory_ = meshFromMemory;
        meshFromMemory = FreshCanFromMemory;
        device_ = app.lpD3DDevice;
        current_ = plat::CurrentDevice();
        app.lpD3DDevice = device;
        plat::SetCurrentDevice(device);
        audio_ = audio;
        audio = AudioState{};
        plat::MuteRumble(true);
        hooks_ = roundHooks;
        roundHooks = RoundHooks{};  // the copy's frames are nobody's business
        feeding_ = plat::FeedingKeys();
        fed_ = feeding_ ? plat::GameKeyMask() : 0;
    }
    ~Aside() {
        copy_->Trade();
        freshCan = nullptr;
        meshFromMemory = meshFromMemory_;
        app.lpD3DDevice = device_;
        plat::SetCurrentDevice(current_);
        audio = audio_;
        plat::MuteRumble(false);
        roundHooks = hooks_;
        if (feeding_) plat::FeedGameKeys(fed_);
        else plat::StopFeedingKeys();
    }

private:
    GhostSim::Copy* copy_;
    plat::Device* device_ = nullptr;
    plat::Device* current_ = nullptr;
    AudioState audio_;
    RoundHooks hooks_;
    bool (*meshFromMemory_)(const char*, XFILE*) = nullptr;
    bool feeding_ = false;
    uint32_t fed_ = 0;
};

}  // namespace

bool GhostSim::Begin(const Replay& r, const XFILE& freshCan) {
    Release();
    for (bool& h : human_) h = false;
    if (r.StageNo != game.StageNo || r.Ninzu < 1 || r.Ninzu > 4 || r.keys.empty()) return false;
    int humans = 0;
    for (int i = 0; i < r.Ninzu; ++i) humans += r.players[i].Com == 0 ? 1 : 0;
    if (humans == 0) return false;

    plat::NullDevice* nd = plat::CreateNullDevice();
    plat::NullDeviceSetLogging(nd, false);
    device_ = nd;
    copy_ = new Copy;
    copy_->Take();  // the real round, as the copy's start: the same stage, loaded
    OwnCan(freshCan, &freshCan_);
    {
        Aside aside(copy_, reinterpret_cast<plat::Device*>(device_), &freshCan_);
        // As a replay starts its round (StartReplay), without loading anything.
        FreshReplayRoundState();
        game.Ninzu = r.Ninzu;
        for (int i = 0; i < 4; ++i) {
            // The copy's cans are its own: a strike dents its can in place. They need no pictures.
            game.Can[i].Mesh = XFILE{};
            game.CharBox[i].Foot = game.CharBox[i].Body = game.CharBox[i].Head = game.CharBox[i].RightHand = XFILE{};
            game.CharBox[i].lpEffect = nullptr;
        }
        for (int i = 0; i < r.Ninzu; ++i) {
            const ReplayPlayer& p = r.players[i];
            game.No[i] = p.No;
            game.CharGet[i] = CharParameter{p.Power, p.Control, p.Luck, p.PowerShot, p.Com};
            human_[i] = p.Com == 0;
            OwnCan(copy_->Game().Can[0].Mesh, &game.Can[i].Mesh);  // every can is the same mesh before a strike
        }
        plat::SRand(r.seed);
        game.SelectStageType = r.SelectStageType;
        game.StageNo = r.StageNo;
        StagePlayInit(r.StageNo);
        GoalPointEfeInit();
        GameInitPlay();
        PutReplayCarry(r.carry);
        app.Mode = 1;
    }
    keys_ = r.keys;
    next_ = 0;
    longestFrameMs_ = 0;
    stage_ = r.StageNo;
    ninzu_ = r.Ninzu;
    for (int i = 0; i < 4; ++i) {
        following_[i] = false;
        tracks_[i] = GhostTrack{};
    }
    player_ = 0;
    while (!human_[player_]) ++player_;
    running_ = true;
    done_ = false;
    return true;
}

void GhostSim::Frame() {
    const int p = game.PlayerNo;
    const GhostPose before = PoseOf(game.Can[p]);
    plat::FeedGameKeys(keys_[next_]);
    next_ += 1;
    GameFrame();
    if (p < 0 || p >= ninzu_ || !human_[p]) return;
    GhostTrack& t = tracks_[p];
    if (!following_[p] && game.PlayerNo == p && game.ShotFlg == 6) {
        following_[p] = true;
        GhostStroke s;
        s.From = before;
        s.Dasu = game.CharBox[p].Dasu[StageSlot()];
        t.Strokes.push_back(s);
    }
    if (!following_[p]) return;
    if (game.PlayerNo == p && AfterTheSwing(game.ShotFlg)) t.Strokes.back().Flight.push_back(PoseOf(game.Can[p]));
    else following_[p] = false;
}

void GhostSim::Finish() {
    running_ = false;
    done_ = true;
    int best = -1;
    for (int i = 0; i < ninzu_; ++i) {
        if (!human_[i]) continue;
        GhostTrack& t = tracks_[i];
        t.End = PoseOf(game.Can[i]);
        t.EndDasu = game.CharBox[i].Dasu[stage_];
        t.Holed = game.CharBox[i].GoalFlg == 1;
        if (t.Holed && (best < 0 || t.EndDasu < tracks_[best].EndDasu)) best = i;
    }
    if (best >= 0) player_ = best;
}

void GhostSim::Slice(double budgetMs) {
    if (!running_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Aside aside(copy_, reinterpret_cast<plat::Device*>(device_), &freshCan_);
    // The slice stops before a frame as long as the longest of the path so far could overrun
    // (a flight's frames cost more than a rest's, and a slice may begin in either), with the
    // time to put the round back (as long as stepping it aside took) still to come. A frame
    // longer than a quarter of the budget is a one-off no estimate foresees.
    const double asideMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    double longest = std::min(longestFrameMs_, budgetMs / 4);
    for (bool first = true;; first = false) {
        // The frame the can is struck in costs the most of all: each frame that may be it (the
        // swing, a power shot's ring) has a slice of its own, and the estimate is of the others.
        const bool swing = game.ParaMode == 5 || game.ShotFlg == 5;
        if (swing && !first) return;
        const Clock::time_point frameStart = Clock::now();
        Frame();
        bool over = true;
        for (int i = 0; i < ninzu_; ++i) over = over && (!human_[i] || Over(game.CharBox[i]));
        if (over || next_ >= keys_.size() || next_ >= kMostFrames || app.Mode != 1 || game.TitleFlg == 1 ||
            game.StageNo != stage_) {
            Finish();
            return;
        }
        const Clock::time_point now = Clock::now();
        const double frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
        if (swing) return;
        longest = std::max(longest, frameMs);
        longestFrameMs_ = std::max(longestFrameMs_, frameMs);
        if (std::chrono::duration<double, std::milli>(now - start).count() + longest + asideMs >= budgetMs) return;
    }
}

void GhostSim::Release() {
    running_ = false;
    if (copy_) {
        // The copy's cans are its own (a can exchange may have loaded a new one): released
        // with its device current, which is the one that drew them.
        plat::Device* current = plat::CurrentDevice();
        plat::SetCurrentDevice(reinterpret_cast<plat::Device*>(device_));
        for (_CAN& c : copy_->Game().Can) ReleaseMesh(&c.Mesh);
        ReleaseMesh(&freshCan_);
        plat::SetCurrentDevice(current);
        delete copy_;
        copy_ = nullptr;
    }
    if (device_) {
        plat::DestroyDevice(reinterpret_cast<plat::Device*>(device_));
        device_ = nullptr;
    }
}
