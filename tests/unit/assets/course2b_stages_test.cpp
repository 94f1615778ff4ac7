// Stages 6 to 8 (the supermarket, the riverside, the platform), as the game reads what the
// builder wrote: each description names files that exist, each stage starts on a floor,
// and each can be holed out from the start by the game's own flight, its zones catching the
// shots they are there for. The moving things are left out: the routes hold between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "play/angles.h"
#include "play/flight.h"
#include "play/out_of_bounds.h"
#include "platform/geometry/mesh.h"
#include "round/game.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

namespace {

using plat::Vec3;

const std::string kRoot = POMELANE_ASSETS;

// The description as the game read it from the asset tree.
const StageDescription& Read(const std::string& id) { return StageAt(StageById(id)); }

std::unique_ptr<plat::Mesh> Load(const std::string& file) {
    return std::unique_ptr<plat::Mesh>(plat::LoadXMesh(kRoot + "/" + file));
}

bool Ray(const plat::Mesh& m, Vec3 o, Vec3 d, float* dist) {
    bool hit = false;
    return plat::IntersectMesh(&m, o, d, &hit, dist) && hit;
}

struct Shot {
    float yaw;  // degrees off the line from the can to the goal's centre
    int angle, power;
};

struct Trace {
    enum How { kRest, kGoal, kOut, kTooLong } how = kTooLong;
    Vec3 pos;
};

// One player (the man: power 3, control 2) on the stage, no wind and nothing moving; each shot
// is played from where the last stopped by the game's own flight step, frame by frame.
class Round {
public:
    Round(const StageDescription& d, plat::Mesh* stage) : d_(d) {
        game = GameState{};
        game.Stage.lpMesh = stage;
        game.Judge.Min = d.GoalMin;
        game.Judge.Max = d.GoalMax;
        game.GoalPos = (d.GoalMin + d.GoalMax) / 2;
        game.Character.Power = 3;
        game.Character.Control = 2;
        game.Character.Luck = 4;
        can_.reset(plat::LoadXMesh(kRoot + "/XFile/Can.x"));
        game.Can[0].Mesh.lpMesh = can_.get();
        game.Can[0].Pos = d.Start;
    }
    ~Round() {
        game.Stage.lpMesh = nullptr;
        game.Can[0].Mesh.lpMesh = nullptr;
        game = GameState{};
    }
    Vec3 Pos() const { return game.Can[0].Pos; }
    void Put(Vec3 p) { game.Can[0].Pos = p; }

    Trace Play(const Shot& shot) {
        Trace tr;
        _CAN& can = game.Can[0];
        can.Pos.y += 3;  // stood up to be struck
        can.Dir = KakudoYnosa(game.GoalPos, can.Pos) + shot.yaw;
        can.Lean = 0;
        can.Hekomi = 0;
        game.jumpFlg = 0;
        game.CanRollingFlg = 0;
        game.FlyPos = {};
        game.ShotFlg = 6;
        for (int frame = 0; frame < 3000; ++frame) {
            tama(shot.angle, shot.power, 100, 1);
            if (Goal()) {
                tr.how = Trace::kGoal;
                break;
            }
            bool out = can.Pos.y < d_.FallY;
            for (const OutZone& z : d_.FlightOut) out = out || InZone(can.Pos, z);
            if (out) {
                tr.how = Trace::kOut;
                break;
            }
            if (game.ShotFlg == 7) {
                tr.how = Trace::kRest;
                for (const OutZone& z : d_.RestOut)
                    if (InZone(can.Pos, z)) tr.how = Trace::kOut;
                break;
            }
        }
        tr.pos = can.Pos;
        return tr;
    }

private:
    const StageDescription& d_;
    std::unique_ptr<plat::Mesh> can_;
};

const char* const kStages[] = {"supermarket", "riverside", "platform"};

TEST(Course2bStages, DescriptionsReadAndNameFilesThatLoad) {
    for (const char* id : kStages) {
        SCOPED_TRACE(id);
        ASSERT_GE(StageById(id), 0) << "the game has read it";
        const StageDescription& d = Read(id);
        EXPECT_FALSE(d.Name.empty());
        EXPECT_FALSE(d.SelectText.empty());
        const int stars = d.Difficulty;
        EXPECT_TRUE(stars >= 1 && stars <= 5);
        EXPECT_EQ(d.SelectText.find("Level. " + [&] {
            std::string s;
            for (int i = 0; i < stars; ++i) s += "★";
            return s;
        }() + "\n"), 0u) << "the text's stars are the difficulty";
        auto stage = Load(d.Mesh);
        ASSERT_TRUE(stage) << d.Mesh;
        EXPECT_LT(stage->indices.size() / 3, 12000u) << "a few thousand triangles";
        ASSERT_TRUE(Load(d.Preview)) << d.Preview;
        EXPECT_TRUE(d.Traffic.On);
        for (const std::string& m : d.Traffic.Cars) EXPECT_TRUE(Load(m)) << m;
        EXPECT_TRUE(std::filesystem::exists(kRoot + "/" + d.Music)) << d.Music;
        for (const SheetPicture* sheet : {&d.Plate, &d.IntroTitle})
            EXPECT_TRUE(std::filesystem::exists(kRoot + "/" + sheet->Sheet)) << sheet->Sheet;
        // The start stands on a floor at 0 with headroom; the goal box's centre is over a floor.
        float dist;
        ASSERT_TRUE(Ray(*stage, d.Start, {0, -1, 0}, &dist));
        EXPECT_NEAR(dist, 7, 0.01f);
        EXPECT_FALSE(Ray(*stage, d.Start, {0, 1, 0}, &dist) && dist < 200);
        Vec3 centre = (d.GoalMin + d.GoalMax) / 2;
        ASSERT_TRUE(Ray(*stage, centre, {0, -1, 0}, &dist));
        EXPECT_LT(centre.y - dist + 7, d.GoalMax.y) << "a can at rest in the goal is in the box";
        EXPECT_GT(centre.y - dist + 7, d.GoalMin.y);
    }
}

struct Route {
    const char* id;
    std::vector<Shot> shots;
};

// Plays the shots in turn from the start; each but the last stops in play, the last holes out.
void HoleOut(const Route& r) {
    SCOPED_TRACE(r.id);
    const StageDescription& d = Read(r.id);
    auto stage = Load(d.Mesh);
    ASSERT_TRUE(stage);
    Round round(d, stage.get());
    for (size_t i = 0; i < r.shots.size(); ++i) {
        SCOPED_TRACE(i);
        Trace tr = round.Play(r.shots[i]);
        const Vec3 p = tr.pos;
        if (i + 1 < r.shots.size())
            ASSERT_EQ(tr.how, Trace::kRest) << "ended at " << p.x << " " << p.y << " " << p.z;
        else
            EXPECT_EQ(tr.how, Trace::kGoal) << "ended at " << p.x << " " << p.y << " " << p.z;
    }
}

// The shots the search below found, for a man (power 3) at control 100.
const Route kRoutes[] = {
    // Full power down the aisle, past the chests and across the walkway to the open till's
    // side, then a lob into its basket.
    {"supermarket", {{1.5f, 43, 2}, {-24, 85, 49}}},
    // Up onto the town-side bank, then over the path into the bin.
    {"riverside", {{16, 19, 31}, {0, 69, 14}}},
    // Along platform 1 to the bins' level, then across track 1 into the bin for cans.
    {"platform", {{12, 37, 0}, {0, 53, 14}}},
};

TEST(Course2bStages, EachCanBeHoledOut) {
    for (const Route& r : kRoutes) HoleOut(r);
}

// From where each route's first shot stops, shots that the stage's zones put out of bounds:
// the zones lie where play goes.
struct Lost {
    const char* id;
    Shot shot;
    int zone;  // index into the flight zones; -1 the fall
};
const std::vector<Lost> kLost = {
    {"supermarket", {-60, 61, 14}, 1},  // back into the right-hand ice-cream chest
    {"riverside", {-48, 37, 0}, -1},    // into the river
    {"riverside", {28, 29, 0}, 0},      // under the bridge at +x, along the path
    {"riverside", {-60, 13, 0}, 1},     // and at -x
    {"platform", {-60, 5, 0}, -1},      // onto the tracks
    {"platform", {-8, 45, 14}, 0},      // into the burnables' bin
    {"platform", {4, 29, 0}, 1},        // into the bottles' bin
};

TEST(Course2bStages, TheZonesCatchShotsFromTheRoute) {
    for (const Lost& l : kLost) {
        SCOPED_TRACE(l.id);
        const StageDescription& d = Read(l.id);
        auto stage = Load(d.Mesh);
        ASSERT_TRUE(stage);
        Round round(d, stage.get());
        for (const Route& r : kRoutes)
            if (std::string(r.id) == l.id) {
                ASSERT_EQ(round.Play(r.shots[0]).how, Trace::kRest);
            }
        Trace tr = round.Play(l.shot);
        EXPECT_EQ(tr.how, Trace::kOut);
        if (l.zone < 0)
            EXPECT_LT(tr.pos.y, d.FallY);
        else
            EXPECT_TRUE(InZone(tr.pos, d.FlightOut[size_t(l.zone)])) << "zone " << l.zone;
    }
}

// The original computer's aim with no control error: the waypoint by the distances to the
// goal, the power by the whole distance to it, the steeper angle for its level distance; past
// the last waypoint it aims at the goal itself (the game leaves that open). Following the
// stage's waypoints it holes out before it would give up; control errors and wind aside.
// Not on the platform: there the errors are the way. Aimed true, its can rolls on along the
// bare platform to where the lob across meets the canopy; tools/measure/computer-table.sh
// measures its real rounds.
TEST(Course2bStages, TheComputerFindsItsWayByTheWaypoints) {
    for (const char* id : {"supermarket", "riverside"}) {
        SCOPED_TRACE(id);
        const StageDescription& d = Read(id);
        auto stage = Load(d.Mesh);
        ASSERT_TRUE(stage);
        Round round(d, stage.get());
        const Vec3 goal = (d.GoalMin + d.GoalMax) / 2;
        std::vector<Vec3> points;
        ASSERT_FALSE(d.Waypoints.empty());
        for (const Waypoint& w : d.Waypoints) points.push_back(w.FromGoal ? goal + w.Pos : w.Pos);
        points.push_back(goal);
        const int giveUp = d.GiveUp;
        bool holed = false;
        int strokes = 0;
        while (!holed && ++strokes < giveUp) {
            const Vec3 pos = round.Pos();
            const float dist = plat::Vec3Length(pos - goal);
            size_t pick = 0;
            for (size_t k = 0; k + 1 < points.size(); ++k)
                if (plat::Vec3Length(points[k] - goal) >= dist && dist >= plat::Vec3Length(points[k + 1] - goal)) {
                    pick = k + 1;
                    break;
                }
            if (plat::Vec3Length(pos - points[pick]) < 150 && pick + 1 < points.size()) ++pick;
            const Vec3 aim = points[pick];
            const float ratio = std::min(100.0f, plat::Vec3Length(aim - pos) / 9);  // reach 12 for power 3
            const int power = 100 - int(ratio);
            const float speed = float(100 - power) / 10 * 1.9f;
            const Vec3 level = {aim.x - pos.x, 0, aim.z - pos.z};
            const float x = plat::Vec3Length(level) * 0.3f / (speed * speed);
            const int angle = x >= -1 && x <= 1 ? int(90 - std::asin(x) / 2 * 57.2957764f) : 45;
            const float yaw = KakudoYnosa(aim, pos) - KakudoYnosa(goal, pos);
            Trace tr = round.Play({yaw, angle, power});
            std::printf("%s stroke %d: aim %.0f %.0f %.0f, power %d angle %d: to %.0f %.0f %.0f (%d)\n", id, strokes,
                        double(aim.x), double(aim.y), double(aim.z), power, angle, double(tr.pos.x), double(tr.pos.y),
                        double(tr.pos.z), int(tr.how));
            holed = tr.how == Trace::kGoal;
            if (tr.how == Trace::kOut) round.Put(pos);
        }
        EXPECT_TRUE(holed) << "in fewer strokes than " << giveUp;
    }
}

// Not a test: searches a route for one stage, stroke by stroke, by the flight above, and
// prints the shots. POMELANE_ROUTE=platform ./pomelane_tests --gtest_also_run_disabled_tests
//   --gtest_filter='Course2bStages.DISABLED_FindRoute'
TEST(Course2bStages, DISABLED_FindRoute) {
    const char* id = std::getenv("POMELANE_ROUTE");
    ASSERT_TRUE(id);
    const StageDescription& d = Read(id);
    auto stage = Load(d.Mesh);
    ASSERT_TRUE(stage);
    Round round(d, stage.get());
    for (int stroke = 0; stroke < 8; ++stroke) {
        const Vec3 from = round.Pos();
        Shot best{0, 45, 50};
        float bestDist = 1e9f;
        bool holed = false;
        auto consider = [&](const Shot& s) {
            if (holed || s.power < 0 || s.power > 98 || s.angle < 2 || s.angle > 88) return;
            round.Put(from);
            Trace tr = round.Play(s);
            if (tr.how == Trace::kGoal) {
                holed = true;
                best = s;
                return;
            }
            if (tr.how != Trace::kRest) return;
            const float dist = plat::Vec3Length(tr.pos - game.GoalPos);
            if (dist < bestDist) bestDist = dist, best = s;
        };
        for (int yaw = -60; yaw <= 60; yaw += 6)
            for (int p = 0; p <= 98; p += 7)
                for (int a = 5; a <= 85; a += 8) consider({float(yaw), a, p});
        for (int pass = 0; pass < 2 && !holed; ++pass) {
            const Shot around = best;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dp = -6; dp <= 6; dp += 2)
                    for (int da = -6; da <= 6; da += 2)
                        consider({around.yaw + float(dy) * (pass ? 0.5f : 1.5f), around.angle + da, around.power + dp});
        }
        round.Put(from);
        Trace tr = round.Play(best);
        std::printf("{%.1ff, %d, %d},  // to %.0f %.0f %.0f%s\n", double(best.yaw), best.angle, best.power, double(tr.pos.x),
                    double(tr.pos.y), double(tr.pos.z), tr.how == Trace::kGoal ? " holed" : "");
        if (tr.how == Trace::kGoal) break;
        if (stroke > 0) continue;
        // From here, the first shot of a coarse grid that each zone catches.
        const Vec3 rest = tr.pos;
        for (int zone = -1; zone < int(d.FlightOut.size()); ++zone) {
            bool found = false;
            for (int yaw = -60; yaw <= 60 && !found; yaw += 4)
                for (int p = 0; p <= 98 && !found; p += 7)
                    for (int a = 5; a <= 85 && !found; a += 8) {
                        round.Put(rest);
                        Trace t = round.Play({float(yaw), a, p});
                        if (t.how != Trace::kOut) continue;
                        const bool fell = t.pos.y < d.FallY;
                        if ((zone < 0 && fell) || (zone >= 0 && !fell && InZone(t.pos, d.FlightOut[size_t(zone)]))) {
                            std::printf("    {\"%s\", {%d, %d, %d}, %d},\n", id, yaw, a, p, zone);
                            found = true;
                        }
                    }
        }
        round.Put(rest);
    }
}

}  // namespace
