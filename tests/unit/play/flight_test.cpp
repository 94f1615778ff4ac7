/*
 * Checks the can's flight: Speed's launch formula, tama's launch, per-frame motion and strike
 * effects, rei3's collision responses against hand-built meshes, and the dents pot makes.
 * game.FlyPos is the velocity that each call reads and rewrites, and can().Pos is the position.
 * Test runs one rei3 pass with the identity matrix and a displacement `fow`, which rei3 may
 * shorten. Each case sets Pos, FlyPos and fow before the call and reads all three afterwards,
 * along with the flags and the sound log.
 */
#include <cmath>

#include "common/matrices.h"
#include "play/flight.h"
#include "unit/pad_plugged.h"
#include "unit/play/mesh_fixture.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Matrix;
using plat::Vec3;
using test::Identity;

// Either of the two can-hit sounds counts, since the tests only check whether a hit sounded.
int CanSounds() {
    return roundSounds.Count(RoundSound::lpSCan0) + roundSounds.Count(RoundSound::lpSCan1);
}

class Flight : public test::RoundTest {
protected:
    _CAN& can() { return game.Can[0]; }
    // One collision test against m with this frame's displacement.
    int Test(test::HandMesh& m, Vec3* fow) { return rei3(Identity(), &m.record, fow); }
};

TEST_F(Flight, SpeedFollowsTheLaunchFormula) {
    struct Case { int power, level, charPower; float speed; };
    // At level 1 and Power 3 the speed falls linearly from 19 at gauge 0 to 0 at gauge 100: 70
    // leaves 19 × 0.3 = 5.7.
    for (const Case& c : {Case{0, 1, 3, 19.0f}, Case{0, 2, 5, 25.2f}, Case{100, 1, 3, 0.0f},
                          Case{100, 1, 5, 0.0f}, Case{70, 1, 3, 5.7f}, Case{50, 2, 1, 7 * 1.7f}}) {
        EXPECT_NEAR(Speed(c.power, c.level, c.charPower), c.speed, 1e-4f)
            << c.power << " " << c.level << " " << c.charPower;
    }
}

TEST_F(Flight, ControlGaugeTurnsTheShotByFivePerControlInIntegers) {
    // Error 100 - C, times 5 / Control truncated; 89 and 111 go off square.
    const int gauges[4] = {89, 90, 110, 111};
    // A positive turn for gauges under 100. 5 / Control is integer division: Control 2 gives 2, so
    // gauge 90's error of 10 turns the can 20, and from Control 3 up it gives 1, a turn of 10.
    // Gauges 89 and 111 turn 90 at every Control.
    const float turn1[4] = {90, 50, -50, -90};
    const float turn2[4] = {90, 20, -20, -90};
    const float turn3[4] = {90, 10, -10, -90};
    const float* expected[6] = {nullptr, turn1, turn2, turn3, turn3, turn3};
    for (int control = 1; control <= 5; control++) {
        for (int k = 0; k < 4; k++) {
            test::ResetRound();
            game.Ninzu = 1;
            game.Character = CharParameter{3, control, 5, 3, 0};
            game.StageNo = 0;  // no stage mesh: nothing to hit
            can().Dir = 30;
            // An impact angle of 0 launches level, so FlyPos is horizontal and its heading can be
            // compared with Dir.
            tama(0, 0, gauges[k], 1);
            EXPECT_FLOAT_EQ(can().Dir, 30 + expected[control][k]) << "Control " << control << " gauge " << gauges[k];
            // The launch goes the way the can now faces (level shot: all horizontal).
            float heading = std::atan2(game.FlyPos.x, game.FlyPos.z) * plat::kRadToDeg;
            // std::remainder brings the difference into [-180, 180], so equal headings written 360
            // apart compare as 0.
            float d = std::remainder(heading - can().Dir, 360.0f);
            EXPECT_NEAR(d, 0, 1e-3f);
        }
    }
}

TEST_F(Flight, FloorBouncesWhileTheReboundIsAtLeastOne) {
    test::HandMesh floor;
    floor.Floor(0);
    // Falling 3.3 a frame from 10 up: the rebound 1.1 keeps it in the air, with a sound.
    can().Pos = Vec3(0, 10, 0);
    can().Lean = 20;
    game.FlyPos = Vec3(0, -3.3f, 0);
    Vec3 fow = game.FlyPos;
    EXPECT_EQ(Test(floor, &fow), 1);
    // The can rests 7 above the floor, and fow.y at 0 means the vertical part of the move is used
    // up.
    EXPECT_FLOAT_EQ(can().Pos.y, 7);
    EXPECT_FLOAT_EQ(fow.y, 0);
    // The rebound is a third of the fall: 3.3 gives 1.1. The next case's 2.9 gives about 0.97,
    // which is under 1.
    EXPECT_NEAR(game.FlyPos.y, 1.1f, 1e-5f);
    EXPECT_EQ(game.CanRollingFlg, 0);
    EXPECT_FLOAT_EQ(can().Lean, 20);
    EXPECT_EQ(CanSounds(), 1);

    // Falling 2.9 from 8: rebound under 1, the can lies down and rolls, silently.
    can().Pos = Vec3(0, 8, 0);
    game.FlyPos = Vec3(1, -2.9f, 0);
    fow = game.FlyPos;
    EXPECT_EQ(Test(floor, &fow), 1);
    EXPECT_FLOAT_EQ(game.FlyPos.y, 0);
    EXPECT_FLOAT_EQ(can().Lean, 90);
    EXPECT_EQ(game.CanRollingFlg, 1);
    EXPECT_EQ(CanSounds(), 1);
    // Rolling friction takes 0.2 off the horizontal speed in the same pass: 1 becomes 0.8.
    EXPECT_NEAR(game.FlyPos.x, 0.8f, 1e-6f) << "friction in the same test";

    // Out of reach of the floor: airborne again.
    can().Pos = Vec3(0, 50, 0);
    fow = Vec3(0, -1, 0);
    EXPECT_EQ(Test(floor, &fow), 0);
    EXPECT_EQ(game.CanRollingFlg, 0);
}

TEST_F(Flight, RollingStopsAtTwoTenthsOrLess) {
    test::HandMesh floor;
    floor.Floor(0);
    game.jumpFlg = 1;
    game.ShotFlg = 6;
    game.CanRollingFlg = 1;
    game.Kyori = 500;
    game.FlyPos = Vec3(0.3f, 0, 0);
    Vec3 fow = game.FlyPos;
    Test(floor, &fow);
    // 0.3 less 0.2 friction leaves 0.1, so the can keeps rolling and the shot stays in flight
    // (ShotFlg 6).
    EXPECT_NEAR(game.FlyPos.x, 0.1f, 1e-6f);
    EXPECT_EQ(game.ShotFlg, 6);
    EXPECT_FLOAT_EQ(game.Kyori, 495) << "the camera closes in while the can rolls";

    game.FlyPos = Vec3(0.2f, 0, 0);
    fow = game.FlyPos;
    Test(floor, &fow);
    // At 0.2 friction stops the can: the velocity is zeroed, jumpFlg is cleared and the shot moves
    // on to ShotFlg 7.
    EXPECT_EQ(game.FlyPos, Vec3(0, 0, 0));
    EXPECT_EQ(game.jumpFlg, 0);
    EXPECT_EQ(game.ShotFlg, 7);

    game.Kyori = 202;
    Test(floor, &fow);
    // The camera steps in by 5 but stops at 200, so 202 only reaches 200.
    EXPECT_FLOAT_EQ(game.Kyori, 200);
}

TEST_F(Flight, CeilingReversesTheClimbAndAlwaysSounds) {
    test::HandMesh ceiling;
    ceiling.Floor(10);
    can().Pos = Vec3(0, 0, 0);
    game.FlyPos = Vec3(0, 3.5f, 0);
    Vec3 fow = game.FlyPos;
    EXPECT_EQ(Test(ceiling, &fow), 1);
    EXPECT_FLOAT_EQ(game.FlyPos.y, -3.5f);
    // The can started at 0 moving 3.5 toward a ceiling at 10; it stops 7 below the ceiling with
    // its climb reversed.
    EXPECT_FLOAT_EQ(can().Pos.y, 3) << "kept 7 below the ceiling";
    EXPECT_FLOAT_EQ(fow.y, 0);
    EXPECT_EQ(CanSounds(), 1);
}

TEST_F(Flight, SquareWallSendsTheCanStraightBack) {
    test::HandMesh wall;
    wall.WallZ(9);
    can().Pos = Vec3(0, 7, 0);
    can().Dir = 0;
    game.FlyPos = Vec3(0, 0, 10);
    Vec3 fow = game.FlyPos;
    EXPECT_EQ(Test(wall, &fow), 0);
    EXPECT_FLOAT_EQ(fow.x, 0);
    EXPECT_FLOAT_EQ(fow.z, 0);
    // The can at 0 moving 10 toward a wall at 9 stops at 2, its velocity turns from +10 to -10 and
    // Dir turns 180 degrees.
    EXPECT_NEAR(can().Pos.z, 2, 1e-5f) << "7 short of the wall";
    EXPECT_NEAR(game.FlyPos.x, 0, 1e-5f);
    EXPECT_NEAR(game.FlyPos.z, -10, 1e-5f);
    EXPECT_FLOAT_EQ(can().Dir, -180);
    EXPECT_EQ(CanSounds(), 1);

    // Slow contact (3 or less) is silent; a wall beyond this frame's move is not touched.
    can().Pos = Vec3(0, 7, 6.5f);
    game.FlyPos = Vec3(0, 0, 3);
    fow = game.FlyPos;
    Test(wall, &fow);
    EXPECT_EQ(CanSounds(), 1);
    can().Pos = Vec3(0, 7, 0);
    game.FlyPos = fow = Vec3(0, 0, 8.9f);
    Test(wall, &fow);
    // Contact is tested along the move itself, so a move of 8.9 that ends within 7 of the wall at
    // 9 is left whole.
    EXPECT_FLOAT_EQ(fow.z, 8.9f);
}

TEST_F(Flight, SlantedWallMirrorsTheVelocity) {
    const float slant = 20;
    test::HandMesh wall;
    wall.WallZ(9, std::tan(slant * plat::kDegToRad));
    can().Pos = Vec3(0, 7, 0);
    game.FlyPos = Vec3(0, 0, 10);
    Vec3 fow = game.FlyPos;
    Test(wall, &fow);
    // The mirror image of (0, 10) about the wall's line.
    float a = 2 * slant * plat::kDegToRad;
    // Mirroring (0, 10) about a wall tilted 20 degrees turns it by twice the tilt: (10 sin 40, -10
    // cos 40). Dir follows to -(180 + 40).
    EXPECT_NEAR(game.FlyPos.x, 10 * std::sin(a), 1e-3f);
    EXPECT_NEAR(game.FlyPos.z, -10 * std::cos(a), 1e-3f);
    EXPECT_NEAR(can().Dir, -(180 + 2 * slant), 1e-3f);
}

TEST_F(Flight, PowerHundredShotStopsInItsFirstFrame) {
    test::HandMesh floor;
    floor.Floor(0);
    game.Stage.lpMesh = floor.mesh.get();
    // Speed at gauge 100 is 0, so the can drops in its first frame: no wind moves it, and it lands
    // 7 above the floor lying down.
    game.Wind = Vec3(0.02f, 0, 0.02f);  // about the strongest wind there is
    game.ShotFlg = 6;
    tama(45, 100, 100, 1);
    game.Stage.lpMesh = nullptr;
    EXPECT_EQ(game.ShotFlg, 7);
    EXPECT_EQ(game.jumpFlg, 0);
    EXPECT_FLOAT_EQ(can().Lean, 90);
    EXPECT_EQ(game.FlyPos, Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(can().Pos.y, 7);
    EXPECT_EQ(game.Hit, 1);
    EXPECT_EQ(game.SavePos[0], can().Pos);
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSShot), 1);
}

TEST_F(Flight, StrikeSoundsByLevelAndPerfection) {
    struct Case { int power, control, level; RoundSound sound; };
    for (const Case& c : {Case{0, 100, 1, RoundSound::lpSShot}, Case{0, 100, 2, RoundSound::lpSPowerShotFull},
                          Case{1, 100, 2, RoundSound::lpSPowerShot}, Case{0, 99, 2, RoundSound::lpSPowerShot}}) {
        test::ResetRound();
        game.Ninzu = 1;
        game.Character = CharParameter{3, 3, 5, 3, 0};
        tama(45, c.power, c.control, c.level);
        EXPECT_EQ(roundSounds.Count(c.sound), 1) << c.power << " " << c.control << " " << c.level;
        EXPECT_EQ(game.jumpFlg, 1);
    }
}

TEST_F(Flight, StrikeRumblesThePadOnceAndHardestAtFullPower) {
    test::PluggedPad pad;
    // The starting value is above any 16-bit motor value, so the first strike always compares
    // lower.
    int last = 65536;
    for (int power : {0, 40, 100}) {
        test::ResetRound();
        game.Ninzu = 1;
        game.Character = CharParameter{3, 3, 5, 3, 0};
        tama(45, power, 100, 1);
        tama(45, power, 100, 1);  // the flight's next frame: no second strike
        // rumbleLow drops from gauge 0 through 40 to 100, so gauge 0, the strongest launch,
        // rumbles hardest.
        EXPECT_LT(pad.pad.rumbleLow, last) << power;
        last = pad.pad.rumbleLow;
    }
    // Three strikes give three rumbles: the second tama call of each pair adds none.
    EXPECT_EQ(pad.pad.rumbles, 3);
}

TEST_F(Flight, WindActsOnlyWhileTheCanIsNotRolling) {
    game.jumpFlg = 1;
    game.Wind = Vec3(0.01f, 0, 0);
    game.FlyPos = Vec3(1, -1, 0);  // falling, nothing below: no friction either
    tama(45, 0, 100, 1);
    // Wind adds 0.01 to x and gravity takes 0.3 off y.
    EXPECT_FLOAT_EQ(game.FlyPos.x, 1.01f);
    EXPECT_FLOAT_EQ(game.FlyPos.y, -1.3f);
    game.CanRollingFlg = 1;
    tama(45, 0, 100, 1);
    // While rolling, the wind no longer adds to x.
    EXPECT_FLOAT_EQ(game.FlyPos.x, 1.01f);
}

TEST_F(Flight, DentGrowsWithTheStrikeAndPullsNearVerticesIn) {
    // Hekomi grows by (e / 2) / 19.5 * 2 with e the speed above 5.7.
    struct Case { int gauge, level, power; float dent; };
    // With e the launch speed above 5.7, the dent grows by e / 19.5: level 2 at Power 5 gives 25.2
    // - 5.7 = 19.5 and a dent of exactly 1. Gauges 70 and 100 give speeds of 5.7 or less and no
    // dent.
    for (const Case& c : {Case{0, 2, 5, 1.0f}, Case{70, 1, 3, 0.0f}, Case{100, 1, 3, 0.0f},
                          Case{0, 1, 3, (19.0f - 5.7f) / 19.5f}}) {
        game.Character.Power = c.power;
        can().Hekomi = 0.25f;
        pot(c.gauge, c.level);
        EXPECT_NEAR(can().Hekomi, 0.25f + c.dent, 1e-5f) << c.gauge << " " << c.level << " " << c.power;
    }

    // One pick (Power 1) on a three-vertex can; find a seed that picks vertex 0.
    test::HandMesh m;
    m.mesh->vertices = {{Vec3(7, 0, 0), {}, {}}, {Vec3(7, 3, 0), {}, {}}, {Vec3(0, 0, 7), {}, {}}};
    can().Mesh.lpMesh = m.mesh.get();
    unsigned seed = 1;
    // Finds a seed whose first Rand() % 3 is 0, then reseeds with it so that pot's own draw picks
    // vertex 0.
    for (;; seed++) {
        plat::SRand(seed);
        if (plat::Rand() % 3 == 0) break;
    }
    plat::SRand(seed);
    game.Character.Power = 1;
    pot(0, 1);  // k = (13.3 / 2) / 19.5
    can().Mesh.lpMesh = nullptr;
    const float k = (Speed(0, 1, 1) - 5.7f) / 2 / 19.5f;
    const auto& v = m.mesh->vertices;
    // The picked vertex moves toward the origin by the fraction k.
    EXPECT_NEAR(v[0].pos.x, 7 - 7 * k, 1e-5f) << "the picked vertex moves most";
    // Vertex 1 measures against vertex 0's new place.
    float dist = plat::Vec3Length(Vec3(7 - 7 * k, 0, 0) - Vec3(7, 3, 0));
    float f = k * (1 - dist / 7);
    EXPECT_NEAR(v[1].pos.x, 7 - 7 * f, 1e-5f);
    EXPECT_NEAR(v[1].pos.y, 3 - 3 * f, 1e-5f);
    // Vertex 2 lies √((7 - 7k)² + 49) from vertex 0's new place, which is more than 7, so it is
    // left as it was.
    EXPECT_EQ(v[2].pos, Vec3(0, 0, 7)) << "more than 7 away: untouched";
}

TEST_F(Flight, CarsCarryACanLyingOnTheirRoof) {
    test::HandMesh road, roof;
    road.Floor(-100);  // far below: the stage test finds no floor
    roof.Floor(50, 100);
    game.StageNo = 1;
    game.Stage.lpMesh = road.mesh.get();
    game.Character.Luck = 5;  // one car per lane
    // Every lane's first car is parked 1000 below, so only lane 0's car, placed next, is under the
    // can.
    for (int l = 0; l < 4; l++) game.Lane[l][0].Pos = Vec3(0, -1000, 0);
    // Track[0] gives the cars their roof mesh, a floor at height 50.
    game.Track[0].lpMesh = roof.mesh.get();
    game.Lane[0][0].Pos = Vec3(0, 0, 0);
    game.Lane[0][0].MoveX = -20;
    game.jumpFlg = 1;
    game.ShotFlg = 6;
    can().Pos = Vec3(0, 57, 0);
    game.FlyPos = Vec3(0, 0, 0);
    tama(0, 0, 100, 1);
    game.Stage.lpMesh = nullptr;
    game.Track[0].lpMesh = nullptr;
    // Resting 7 above the roof at 50, the can keeps its height.
    EXPECT_NEAR(can().Pos.y, 57, 1e-4f);
    // MoveX from the roof contact, less friction once on the car and once more in each
    // later test of the frame (three lanes with nothing and the stage).
    EXPECT_LT(game.FlyPos.x, -19);
    EXPECT_NEAR(game.FlyPos.x, -20 + 0.2f * 4, 1e-4f);
}

}  // namespace
