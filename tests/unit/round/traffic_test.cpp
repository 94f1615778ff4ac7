/*
 * Tests the road stage's traffic: four lanes of cars in game.Lane, placed and moved by Traffic()
 * and drawn through the null device. The fixture selects stage 1 and gives each lane a flat
 * hand-made mesh with one material. The character's Luck sets the number of cars in a lane. The
 * cases pin each lane's entry and speed, the intervals drawn from the generator, the wrap at the
 * road's ends, the spacing of followers and the fresh traffic at each turn.
 */
#include "round/traffic.h"

#include <cmath>

#include "platform/system/rand.h"
#include "round/game.h"
#include "unit/play/mesh_fixture.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Vec3;

class TrafficTest : public test::RoundTest {
protected:
    // The fixture owns these meshes and lends raw pointers to game.Track, so TearDown nulls them
    // before the fixture and its meshes are destroyed.
    test::HandMesh cars[4];

    void SetUp() override {
        test::RoundTest::SetUp();
        game.StageNo = 1;
        for (int l = 0; l < 4; l++) {
            cars[l].Floor(0, 50);
            game.Track[l].lpMesh = cars[l].mesh.get();
            game.Track[l].MatNum = 1;
            game.Track[l].lpMat.assign(1, plat::Material{});
            game.Track[l].lpTex.assign(1, nullptr);
        }
    }
    void TearDown() override {
        for (XFILE& t : game.Track) t.lpMesh = nullptr;
        test::RoundTest::TearDown();
    }
    void Luck(int luck) { game.Character.Luck = luck; }
    _CAR& car(int l, int c) { return game.Lane[l][c]; }
};

TEST_F(TrafficTest, OneCarALaneAtLuck5DrivesWithoutWaitingAndIsDrawnWhereItIs) {
    Luck(5);
    EXPECT_EQ(CarsPerLane(), 1);
    // Each lane's car moves its lane's speed on every call, the first included: lane 0 goes from
    // 3000 by 20 a frame, so it is at 2800 after ten calls.
    for (int f = 0; f < 10; f++) Traffic();
    EXPECT_EQ(car(0, 0).Pos, Vec3(3000 - 200, 0, 580));
    EXPECT_EQ(car(1, 0).Pos, Vec3(3000 - 300, 0, 880));
    EXPECT_EQ(car(2, 0).Pos, Vec3(-3000 + 150, 0, 1230));
    EXPECT_EQ(car(3, 0).Pos, Vec3(-3000 + 350, 0, 1530));
    EXPECT_EQ(car(0, 1).Interval, 0) << "the other slots stay unused";

    plat::NullDeviceClearLog(nd);
    Traffic();
    std::vector<const plat::NullDraw*> drawn;
    for (const plat::NullDraw& d : plat::NullDeviceDraws(nd))
        if (d.kind == plat::NullDraw::MeshSubset) drawn.push_back(&d);
    ASSERT_EQ(drawn.size(), 4u);
    for (int l = 0; l < 4; l++) {
        EXPECT_EQ(drawn[l]->mesh, cars[l].mesh.get()) << "lane " << l << " with its own car";
        const plat::Matrix& w = drawn[l]->world;
        EXPECT_EQ(Vec3(w.m[3][0], w.m[3][1], w.m[3][2]), car(l, 0).Pos) << l;
        EXPECT_EQ(w.m[0][0], 1);
    }
}

// The expected intervals come from seed 99 in the order Traffic draws them, lane by lane and car
// by car, each Rand() % 500 + 700, plus 1 at luck 3. A draw of 1234 gives 234 + 700 = 934.
// Reseeding before Traffic makes both sequences the same.
TEST_F(TrafficTest, PlacementPerLuck) {
    struct Case { int luck, cars, extra; };
    for (const Case& c : {Case{1, 5, 0}, Case{2, 4, 0}, Case{3, 3, 1}, Case{4, 2, 0}, Case{5, 1, 0}}) {
        Luck(c.luck);
        plat::SRand(99);
        int want[4][6] = {};
        for (int l = 0; l < 4; l++)
            for (int k = 0; k < c.cars; k++) want[l][k] = plat::Rand() % 500 + 700 + c.extra;
        plat::SRand(99);
        game.CarInitFlg = 0;
        Traffic();
        EXPECT_EQ(game.CarInitFlg, 1);
        const float entryX[4] = {3000, 3000, -3000, -3000};
        for (int l = 0; l < 4; l++) {
            for (int k = 0; k < c.cars; k++) {
                EXPECT_EQ(car(l, k).Interval, want[l][k]) << "Luck " << c.luck << " lane " << l << " car " << k;
                if (k > 0) {
                    EXPECT_EQ(car(l, k).Pos.x, entryX[l]) << "followers wait on the entry";
                }
            }
        }
    }
}

TEST_F(TrafficTest, WrappedCarComesBackWithANewInterval) {
    Luck(4);
    Traffic();
    // Lanes 0 and 1 wrap at x <= -3000, lanes 2 and 3 at x >= 3000, the edges included.
    struct Case { int lane; float from; bool wraps; };
    // Only the tested lane's lead car starts near its end; all the others are at 0 and cannot
    // wrap, so a wrapping car's new interval is the first draw after SRand(5). For example, lane 0
    // at -2980 moving 20 reaches -3000 and wraps, while at -2970 it stops at -2990.
    for (const Case& c : {Case{0, -2980, true}, Case{0, -2970, false}, Case{1, -2975, true},
                          Case{2, 2985, true}, Case{2, 2984, false}, Case{3, 2966, true}}) {
        for (int l = 0; l < 4; l++) {
            car(l, 0).Pos.x = c.lane == l ? c.from : 0;
            car(l, 0).Interval = 1;
            car(l, 1).Pos.x = 0;
        }
        plat::SRand(5);
        const int fresh = plat::Rand() % 500 + 700;
        plat::SRand(5);
        Traffic();
        const float moved = c.from + car(c.lane, 0).MoveX;
        EXPECT_EQ(car(c.lane, 0).Pos.x, c.wraps ? (c.lane < 2 ? 3000 : -3000) : moved) << c.lane << " " << c.from;
        EXPECT_EQ(car(c.lane, 0).Interval, c.wraps ? fresh : 1) << c.lane << " " << c.from;
    }
    // The car ahead has gone round: the follower near the end does not stop for it.
    car(0, 0).Pos.x = -2990;
    car(0, 1).Pos.x = -2000;
    car(0, 1).Interval = 700;
    Traffic();
    EXPECT_EQ(car(0, 0).Pos.x, 3000);
    EXPECT_EQ(car(0, 1).Pos.x, -2020);
}

// Cars leave the entry one by one, each once the car ahead is its Interval away, and then
// keep that gap.
TEST_F(TrafficTest, FollowersKeepTheirSpacing) {
    Luck(1);
    for (int f = 0; f < 160; f++) Traffic();
    const float entryX[4] = {3000, 3000, -3000, -3000};
    const float speed[4] = {20, 30, 15, 35};
    int released = 0;
    for (int l = 0; l < 4; l++) {
        for (int c = 1; c < 5; c++) {
            if (car(l, c).Pos.x == entryX[l]) continue;
            released++;
            const float gap = std::fabs(car(l, c - 1).Pos.x - car(l, c).Pos.x);
            // Measured after both moved: the gap it waited for, less its own step.
            EXPECT_GE(gap, float(car(l, c).Interval) - speed[l]) << l << " " << c;
            EXPECT_LT(gap, float(car(l, c).Interval)) << l << " " << c;
            EXPECT_NE(car(l, c - 1).Pos.x, entryX[l]) << "released in order";
        }
    }
    // At luck 1 a lane holds 5 cars, so at least 10 of the 16 followers must have left the entry
    // within 160 frames.
    EXPECT_GE(released, 10);
}

// The turn set-up places the traffic afresh on the road stage, also for the same player.
TEST_F(TrafficTest, EveryTurnStartsWithFreshTraffic) {
    // Luck 2 is copied from CharGet[0] into Character at the turn set-up; after 50 frames lane 1's
    // lead is 50 × 30 from its entry.
    game.DrawMissionFlg = 1;
    game.CharGet[0].Luck = 2;
    for (int f = 0; f < 50; f++) GameFrame();
    EXPECT_EQ(game.Character.Luck, 2);
    EXPECT_EQ(car(1, 0).Pos.x, 3000 - 50 * 30);
    game.ShotFlg = 0;
    GameFrame();
    EXPECT_EQ(car(1, 0).Pos.x, 3000 - 30) << "back at the entry, one frame on";
    // Luck 2 gives four cars, so the fourth is back waiting on the entry.
    EXPECT_EQ(car(1, 3).Pos.x, 3000);
}

}  // namespace
