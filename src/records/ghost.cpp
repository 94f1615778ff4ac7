#include "records/ghost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "gfx/xfile.h"
#include "platform/system/clock.h"
#include "platform/video/device.h"
#include "platform/video/sprite.h"
#include "play/angles.h"
#include "records/ghost_sim.h"
#include "records/records_store.h"
#include "records/replay_session.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "round/screen.h"

using plat::Matrix;
using plat::Rect;
using plat::Vec2;
using plat::Vec3;

namespace {

// A frame gives the ghost's path at most 2 ms; its slice aims under that, so that a frame of
// the path longer than foreseen still ends it in time.
constexpr double kSliceMs = 1.75;
constexpr float kGhostAlpha = 0.55f;  // how much of the ghost's can shows
// Seen from close by (the swing's close-up), the ghost would cover the player's own can and a
// good part of the screen: it fades out between these shares of the screen.
constexpr float kFadeFromShare = 0.04f, kGoneAtShare = 0.08f;
constexpr float kCanHalfWidth = 7, kCanHalfHeight = 10;  // the can's mesh, upright
const plat::Color kGhostGlow(0.30f, 0.50f, 0.85f, 1.0f);  // a pale blue of its own

struct GhostState {
    bool On = true;
    GhostSource Source = GhostSource::Records;
    Replay Chosen;
    std::string ChosenName;
    bool Refused = false;
    int RoundsBegun = 0;
    // What the path was taken for: the round (by count) and its stage.
    int PreparedRound = -1, PreparedStage = -1;
    GhostSim Sim;
    // The replay the path is taken from, read in one frame's slice and set up in the next.
    Replay Pending;
    bool PendingBegin = false;
    bool HasPath = false;
    // Following the player whose turn it is.
    int Shots[4] = {};  // shots each player has taken on this stage
    int FollowPlayer = -1;
    bool Following = false;  // the current player's shot has been taken
    int Frame = 0;           // frames since it was
    GhostView View;
    XFILE Can;
    double LastSliceMs = 0, LastSliceCpuMs = 0;
};
GhostState ghost;

bool AfterTheSwing(int shotFlg) { return shotFlg == 6 || shotFlg == 7 || shotFlg == -1; }

// The option turns off racing the records; a replay the player chose is raced all the same.
bool Racing() { return (ghost.On || ghost.Source == GhostSource::Chosen) && !replaySession.Playing; }

// The record's replay for the stage being played, or false (no record, or no readable replay).
bool StageRecordReplay(int stage, Replay* r) {
    const std::string key = StageRecordKey(stage);
    if (!recordsStore.Table.Stage(key).set) return false;
    return LoadReplayFile(StageRecordReplayPath(key), r, ReplayFile::Own);
}

void Prepare() {
    GhostState& g = ghost;
    g.PreparedRound = g.RoundsBegun;
    g.PreparedStage = game.StageNo;
    for (int& s : g.Shots) s = 0;
    g.FollowPlayer = -1;
    g.Following = false;
    g.View = GhostView{};
    g.Sim.Release();
    g.HasPath = false;
    g.PendingBegin = false;
    Replay& r = g.Pending;
    r = Replay{};
    if (g.Source == GhostSource::Chosen) {
        if (g.Chosen.StageNo != game.StageNo) {
            g.Refused = true;
            std::fprintf(stderr, "pomelane: %s is a replay of stage \"%s\", not of \"%s\": it is not raced\n",
                         g.ChosenName.c_str(), g.Chosen.Stage.c_str(), StageRecordKey(game.StageNo).c_str());
            return;
        }
        r = g.Chosen;
    } else if (!StageRecordReplay(game.StageNo, &r)) {
        return;
    }
    g.PendingBegin = true;
}

// The copy of the round is set up from the replay Prepare read.
void BeginPath() {
    GhostState& g = ghost;
    g.PendingBegin = false;
    g.HasPath = g.Sim.Begin(g.Pending, g.Can);
    g.Pending = Replay{};
    if (!g.HasPath && g.Source == GhostSource::Chosen) {
        g.Refused = true;
        std::fprintf(stderr, "pomelane: %s has no human player to race\n", g.ChosenName.c_str());
    }
}

// Where the ghost is for the player whose turn it is, as of this round frame.
void Follow() {
    GhostState& g = ghost;
    g.View.Shown = false;
    if (!g.HasPath || game.StageNo != g.PreparedStage) return;
    const int p = game.PlayerNo;
    if (p < 0 || p >= game.Ninzu || p >= 4 || game.CharGet[p].Com != 0) return;
    if (p != g.FollowPlayer) {
        g.FollowPlayer = p;
        g.Following = false;
    }
    const int s = game.ShotFlg;
    if (!g.Following && s == 6) {
        g.Following = true;
        g.Shots[p] += 1;
        g.Frame = 0;
    } else if (g.Following && AfterTheSwing(s)) {
        g.Frame += 1;
    } else if (!AfterTheSwing(s)) {
        g.Following = false;
    }
    const GhostTrack& t = g.Sim.Track();
    const int taken = int(t.Strokes.size());
    const int k = g.Shots[p];  // the player's shots, this one included once it is taken
    GhostPose pose;
    int stroke = 0;
    if (g.Following && k - 1 < taken) {
        const GhostStroke& st = t.Strokes[size_t(k - 1)];
        pose = st.Flight.empty() ? st.From : st.Flight[std::min(size_t(g.Frame), st.Flight.size() - 1)];
        stroke = st.Dasu;
    } else if (!g.Following && k < taken) {
        pose = t.Strokes[size_t(k)].From;
        stroke = k > 0 ? t.Strokes[size_t(k - 1)].Dasu : 0;
    } else if (g.Sim.Done()) {
        pose = t.End;  // the record's last stroke is behind it
        stroke = t.EndDasu;
    } else if (taken > 0) {
        // The path is not yet taken this far: the ghost waits where it was last seen.
        const GhostStroke& st = t.Strokes.back();
        pose = st.Flight.empty() ? st.From : st.Flight.back();
        stroke = st.Dasu;
    }
    g.View = GhostView{true, pose.Pos, stroke};
    g.View.Dir = pose.Dir;
    g.View.Spin = pose.Spin;
    g.View.Lean = pose.Lean;
}

// About how much of the screen a can at pos covers, upright and facing the camera (1: all).
float ScreenShare(const Matrix& view, const Matrix& projection, const Vec3& pos) {
    Vec3 at;
    plat::Vec3TransformCoord(&at, &pos, &view);
    if (at.z <= kCanHalfWidth) return 1;  // the camera is in it, or it is behind
    const float w = kCanHalfWidth * projection.m[0][0] / at.z, h = kCanHalfHeight * projection.m[1][1] / at.z;
    return std::min(1.0f, w * h);  // the screen is 2 x 2 after the projection
}

// The ghost's opacity, a share of kGhostAlpha, by how much of the screen it covers.
float Visibility(float share) {
    return std::clamp((kGoneAtShare - share) / (kGoneAtShare - kFadeFromShare), 0.0f, 1.0f);
}

Matrix Axis(const Vec3& a, float deg) {
    Matrix m;
    plat::MatrixRotationAxis(&m, &a, deg * plat::kDegToRad);
    return m;
}

}  // namespace

void SetGhostOn(bool on) { ghost.On = on; }
bool GhostOn() { return ghost.On; }

void RaceReplay(const Replay& r, const std::string& name) {
    ghost.Source = GhostSource::Chosen;
    ghost.Chosen = r;
    ghost.ChosenName = name;
    ghost.PreparedRound = -1;
}

void RaceRecords() {
    ghost.Source = GhostSource::Records;
    ghost.Chosen = Replay{};
    ghost.PreparedRound = -1;
}

bool StartRaceFile(const std::string& path) {
    Replay r;
    return LoadReplayFile(path, &r, ReplayFile::Named) && StartRace(r, path);
}

bool StartRace(const Replay& r, const std::string& path) {
    int first = 0;
    while (first < r.Ninzu && r.players[first].Com != 0) ++first;
    if (first >= r.Ninzu || first >= 4) {
        std::fprintf(stderr, "pomelane: %s has no human player to race\n", path.c_str());
        return false;
    }
    const int chars[1] = {r.players[first].No}, com[1] = {0};
    RaceReplay(r, path);
    if (!StartRoundForTest(1, chars, com, r.StageNo, 0)) {
        RaceRecords();
        std::fprintf(stderr, "pomelane: %s is a replay of stage \"%s\", which this game does not have\n", path.c_str(),
                     r.Stage.c_str());
        return false;
    }
    return true;
}

GhostSource CurrentGhostSource() { return ghost.Source; }
bool GhostRefused() { return ghost.Refused; }

// The ghost's can loads with the round's stage, not in a frame of play.
void GhostRoundBegins() {
    ghost.RoundsBegun += 1;
    if (Racing() && !ghost.Can.lpMesh) LoadMesh(&ghost.Can, "XFile/Can.x");
}

void GhostAfterFrame() {
    GhostState& g = ghost;
    g.LastSliceMs = g.LastSliceCpuMs = 0;
    if (app.Mode != 1 || !Racing()) {
        g.View.Shown = false;
        if (app.Mode != 1 && g.PreparedRound == g.RoundsBegun) {
            // The round is over: its path goes, and a chosen replay was for it alone.
            g.Sim.Release();
            g.HasPath = false;
            g.PendingBegin = false;
            g.Pending = Replay{};
            g.PreparedRound = -1;
            if (g.Source == GhostSource::Chosen) RaceRecords();
        }
        return;
    }
    // One step a frame: read the replay, set its round up, then play it a slice at a time.
    const bool prepare = g.PreparedRound != g.RoundsBegun || g.PreparedStage != game.StageNo;
    if (!prepare && !g.PendingBegin && !(g.HasPath && g.Sim.Running())) return;
    const auto start = std::chrono::steady_clock::now();
    const double cpu = plat::ThreadCpuMs();
    if (prepare) Prepare();
    else if (g.PendingBegin) BeginPath();
    else g.Sim.Slice(kSliceMs);
    g.LastSliceMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g.LastSliceCpuMs = plat::ThreadCpuMs() - cpu;
}

double GhostSliceMs() { return ghost.LastSliceMs; }
double GhostSliceCpuMs() { return ghost.LastSliceCpuMs; }

void GhostDrawInScene() {
    GhostState& g = ghost;
    if (!Racing()) return;
    Follow();
    plat::Device* d = app.lpD3DDevice;
    if (!g.View.Shown || !d) return;
    const float alpha = kGhostAlpha * Visibility(ScreenShare(d->GetTransform(plat::TS_VIEW),
                                                             d->GetTransform(plat::TS_PROJECTION), g.View.Pos));
    if (alpha <= 0) return;
    if (!g.Can.lpMesh) LoadMesh(&g.Can, "XFile/Can.x");  // the round began with nothing to race
    const Vec3 a = TurnByHeading(Vec3(0, 0, 1), g.View.Dir);
    const Vec3 b = TurnByHeading(Vec3(1, 0, 0), g.View.Dir);
    Matrix at;
    plat::MatrixTranslation(&at, g.View.Pos.x, g.View.Pos.y, g.View.Pos.z);
    d->SetTransform(plat::TS_WORLD, Axis(a, g.View.Lean) * Axis(b, g.View.Spin) * at);
    // Seen through, and hiding nothing behind it.
    d->SetRenderState(plat::RS_LIGHTING, 1);
    d->SetRenderState(plat::RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
    d->SetRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    d->SetRenderState(plat::RS_ZWRITEENABLE, 0);
    DrawMeshGlow(&g.Can, kGhostGlow, alpha);
    d->SetRenderState(plat::RS_ZWRITEENABLE, 1);
}

void GhostDrawOverHud() {
    const GhostState& g = ghost;
    if (!Racing() || !g.View.Shown || !app.lpSprite) return;
    // Under the player's strokes: a small can and the record's strokes so far, see-through.
    const uint32_t tint = 0x99BBDDFF;
    plat::Texture* label = game.lpCanTex[game.CanTexNo[game.PlayerNo & 3]];
    app.lpSprite->Begin();
    if (label) {
        const Rect src{0, 0, long(label->width), long(label->height)};
        const Vec2 scale(34.0f / float(label->width), 34.0f / float(label->height)), pos(24, 46);
        app.lpSprite->Draw(label, &src, &scale, nullptr, 0, &pos, tint);
    }
    int xs[3], ds[3];
    const int count = StrokeDigits(g.View.Stroke, xs, ds);
    const Vec2 scale(0.8f, 0.8f);
    for (int i = 0; i < count; i++) {
        const Rect src{69 + 28 * ds[i], 412, 94 + 28 * ds[i], 453};
        const Vec2 pos(70.0f + (float(xs[i]) - 70.0f) * 0.8f, 44);
        app.lpSprite->Draw(game.lpGameText, &src, &scale, nullptr, 0, &pos, tint);
    }
    app.lpSprite->End();
}

GhostView CurrentGhost() { return ghost.View; }

void ReleaseGhost() {
    ghost.Sim.Release();
    ghost.HasPath = false;
    ReleaseMesh(&ghost.Can);
}
