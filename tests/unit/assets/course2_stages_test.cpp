// The shrine, the car park and the rooftop as their descriptions in the asset tree have them:
// each can be holed out from its start by the game's own flight, stroke by stroke, without
// a shot that ends out of bounds, and its zones and goal sit where the stage's things are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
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

struct Shot {
    float heading;  // degrees, 0 along +z
    int angle, power;
};
struct Outcome {
    bool holed = false, out = true;
    Vec3 pos;
};

// One player (power 3, control 100, level 1) and no wind: each shot is played from where the
// last one stopped by the game's own flight step, frame by frame.
class Round {
public:
    explicit Round(const StageDescription& d) : d_(d) {
        game = GameState{};
        stage_.reset(plat::LoadXMesh(kRoot + "/" + d.Mesh));
        can_.reset(plat::LoadXMesh(kRoot + "/XFile/Can.x"));
        game.Stage.lpMesh = stage_.get();
        game.Can[0].Mesh.lpMesh = can_.get();
        game.Judge.Min = d.GoalMin;
        game.Judge.Max = d.GoalMax;
        game.GoalPos = (d.GoalMin + d.GoalMax) / 2;
        game.Character.Power = 3;
        game.Character.Control = 2;
        game.Character.Luck = 4;
        game.Can[0].Pos = d.Start;
    }
    ~Round() {
        game.Stage.lpMesh = nullptr;
        game.Can[0].Mesh.lpMesh = nullptr;
        game = GameState{};
    }
    bool Loaded() const { return stage_ && can_; }

    Outcome Play(const Shot& s) {
        _CAN& can = game.Can[0];
        can.Pos.y += 3;  // stood up to be struck
        can.Dir = s.heading;
        can.Lean = 0;
        game.jumpFlg = 0;
        game.CanRollingFlg = 0;
        game.FlyPos = {};
        game.ShotFlg = 6;
        Outcome o;
        for (int frame = 0; frame < 3000; ++frame) {
            tama(s.angle, s.power, 100, 1);
            const Vec3 p = can.Pos;
            if (Goal()) {
                o.holed = true;
                o.out = false;
                break;
            }
            if (p.y < d_.FallY || Inside(d_.FlightOut, p)) break;
            if (game.ShotFlg == 7) {
                o.out = Inside(d_.RestOut, p);
                break;
            }
        }
        o.pos = can.Pos;
        return o;
    }

    // The best shot from where the can lies: one that holes out, else the one that stops
    // in play nearest the goal. The can is put back where it was.
    Shot Best(Outcome* result) {
        const Vec3 from = game.Can[0].Pos;
        const float toGoal = KakudoYnosa(game.GoalPos, from);
        Shot pick{toGoal, 45, 50};
        Outcome best;
        float bestDist = std::numeric_limits<float>::max();
        auto consider = [&](Shot s) {
            if (best.holed || s.power < 0 || s.power > 98 || s.angle < 2 || s.angle > 89) return;
            game.Can[0].Pos = from;
            const Outcome o = Play(s);
            const float dist = plat::Vec3Length(o.pos - game.GoalPos);
            if (o.holed || (!o.out && dist < bestDist)) best = o, bestDist = dist, pick = s;
        };
        for (int yaw = -40; yaw <= 40; yaw += 5)
            for (int p = 0; p <= 98; p += 7)
                for (int a = 10; a <= 80; a += 10) consider({toGoal + float(yaw), a, p});
        for (int pass = 0; pass < 2; pass++) {
            const Shot around = pick;
            for (int dy = -4; dy <= 4; dy++)
                for (int dp = -6; dp <= 6; dp += 2)
                    for (int da = -8; da <= 8; da += 2) consider({around.heading + float(dy), around.angle + da, around.power + dp});
        }
        game.Can[0].Pos = from;
        *result = best;
        return pick;
    }

    static bool Inside(const std::vector<OutZone>& zones, Vec3 p) {
        for (const OutZone& z : zones)
            if (InZone(p, z)) return true;
        return false;
    }

private:
    const StageDescription& d_;
    std::unique_ptr<plat::Mesh> stage_, can_;
};

// Each stroke is the best the search finds from where the last one stopped; each must stop
// in play, and the stage must be holed within `strokes`.
void HolesOut(const std::string& id, int strokes) {
    const StageDescription& d = Read(id);
    Round round(d);
    ASSERT_TRUE(round.Loaded()) << id;
    for (int i = 0; i < strokes; ++i) {
        Outcome o;
        const Shot s = round.Best(&o);
        std::printf("%s stroke %d: heading %.0f angle %d power %d -> %.0f %.0f %.0f%s\n", id.c_str(), i + 1, s.heading,
                    s.angle, s.power, o.pos.x, o.pos.y, o.pos.z, o.holed ? " holed" : "");
        ASSERT_FALSE(o.out) << "no shot from " << game.Can[0].Pos.x << " " << game.Can[0].Pos.y << " " << game.Can[0].Pos.z
                            << " stays in play";
        const Outcome played = round.Play(s);
        if (played.holed) return;
    }
    FAIL() << id << " not holed in " << strokes << " strokes";
}

// A can that comes to rest in the goal lies inside the goal box: the goal's floor is in it,
// 7 below the box's top at least.
TEST(CourseTwoStages, EachGoalHasAFloorInsideItsBox) {
    for (const char* id : {"shrine", "carpark", "rooftop"}) {
        SCOPED_TRACE(id);
        const StageDescription& d = Read(id);
        std::unique_ptr<plat::Mesh> stage(plat::LoadXMesh(kRoot + "/" + d.Mesh));
        ASSERT_TRUE(stage);
        const Vec3 c = (d.GoalMin + d.GoalMax) / 2;
        bool hit = false;
        float dist = 0;
        ASSERT_TRUE(plat::IntersectMesh(stage.get(), Vec3(c.x, d.GoalMax.y, c.z), Vec3(0, -1, 0), &hit, &dist) && hit);
        const float restY = d.GoalMax.y - dist + 7;
        EXPECT_GT(restY, d.GoalMin.y);
        EXPECT_LT(restY, d.GoalMax.y);
    }
}

TEST(CourseTwoStages, ShrineStepsCanBeClimbedToTheOfferingBox) { HolesOut("shrine", 8); }
TEST(CourseTwoStages, CarParkCanBinByTheStoreDoor) { HolesOut("carpark", 8); }
TEST(CourseTwoStages, RooftopBasketInTheFarCornerPastTheTanks) { HolesOut("rooftop", 8); }

}  // namespace
