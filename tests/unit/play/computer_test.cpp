/*
 * Checks how the computer player plans and plays a turn. The Computer fixture places the current
 * can and calls AI_TurnTargets, then reads the waypoints, aim point, gauge targets and angles it
 * leaves in game, turn and game.Ai. ComputerGauges runs AI_Parameter alone, frame by frame, and
 * records the gauge value at each mode change to show that the presses land on the plan.
 * ComputerTurn runs whole GameFrame calls to check the give-up menu and a shot aimed past straight
 * back. Every case first sets the fields of the global game state that it relies on.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/system/rand.h"
#include "play/computer.h"
#include "play/flight.h"
#include "gfx/gfx.h"
#include "round/game.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Vec3;

// Goal positions indexed by stage number; Stage copies one into game.GoalPos, and the expected
// waypoint distances are measured against that copy.
const Vec3 kGoal[3] = {Vec3(670, 1155.5f, 3050), Vec3(720, 650, 3700), Vec3(-122.5f, 25, 2077.5f)};

class Computer : public test::RoundTest {
protected:
    void SetUp() override {
        test::RoundTest::SetUp();
        // Stage 2 is the default, so tests that pick no stage use its three waypoints
        // (-200,79,750), (-267,790,1545) and (-134,200,2500).
        Stage(2);
    }
    void Stage(int s) {
        game.StageNo = s;
        game.GoalPos = kGoal[s];
        // With CheckFlg at 0 the next plan lays the waypoints out again; the plan sets it to 1 and
        // later turns keep that layout.
        game.CheckFlg = 0;
    }
    // The turn set-up's targets for the current player's can lying at p.
    void Plan(const Vec3& p) {
        game.Can[0].Pos = p;
        game.CanPos = p;
        AI_TurnTargets();
    }
    // Stage 0 left its distances in CBox; the classroom fills only three entries.
    void LeftoverEntries() {
        game.CBox[3] = _CHECKBOX{Vec3(0, 0, 0), 5000};
        game.CBox[4] = _CHECKBOX{Vec3(0, 0, 0), 5000};
    }
};

TEST_F(Computer, WaypointsLevelAndGiveUpCountPerStage) {
    // Seeding 5 here and again before each plan makes these four Rand() % 800 draws equal to the
    // ones the plan makes, which predicts stage 0's x coordinates.
    plat::SRand(5);
    float r[4];
    for (float& v : r) v = float(plat::Rand() % 800);
    // aaaa is the number of waypoints expected. Stage 1 gets two, 200 and 300 beyond the goal
    // along +z.
    struct Case { int stage, aaaa, level, average; Vec3 pos[4]; };
    const Vec3 g1 = kGoal[1];
    const Case cases[] = {
        {0, 4, 1, 10, {Vec3(r[0], 0, 515), Vec3(r[1], 295, 1400), Vec3(r[2], 545, 2150), Vec3(r[3], 802, 3000)}},
        {1, 2, 2, 4, {g1 + Vec3(0, 0, 200), g1 + Vec3(0, 0, 300)}},
        {2, 3, 1, 8, {Vec3(-200, 79, 750), Vec3(-267, 790, 1545), Vec3(-134, 200, 2500)}},
    };
    for (const Case& c : cases) {
        plat::SRand(5);
        Stage(c.stage);
        Plan(Vec3(0, 7, 0));
        EXPECT_EQ(game.CheckFlg, 1);
        EXPECT_EQ(turn.aaaa, c.aaaa) << c.stage;
        EXPECT_EQ(game.Ai.Level, c.level);
        EXPECT_EQ(game.AverageDasu, c.average);
        for (int i = 0; i < c.aaaa; i++) {
            EXPECT_EQ(game.CBox[i].Pos, c.pos[i]) << c.stage << " " << i;
            // GoalKyori holds each waypoint's straight-line distance to the goal.
            EXPECT_FLOAT_EQ(game.CBox[i].GoalKyori, plat::Vec3Length(c.pos[i] - game.GoalPos));
        }
        // Later turns keep the layout.
        Plan(Vec3(0, 7, 100));
        for (int i = 0; i < c.aaaa; i++) EXPECT_EQ(game.CBox[i].Pos, c.pos[i]);
    }
}

TEST_F(Computer, AimsAtTheNextWaypointAndAtTheGoalPastTheLast) {
    LeftoverEntries();
    struct Case { const char* what; Vec3 can; int pointNo; Vec3 point; };
    const Vec3 wp0(-200, 79, 750), wp1(-267, 790, 1545);
    // A waypoint counts as passed only when the can is strictly within 150 of it. (-200,7,700)
    // lies about 87.7 from wp0 (dy 72, dz 50), so the aim moves to wp1; (-200,79,600) lies exactly
    // 150 away, so wp0 stays the aim. Once PointNo is past the third waypoint, the aim point is
    // the goal.
    const Case cases[] = {
        {"start", Vec3(0, 7, 0), 0, wp0},
        {"between the first two", Vec3(-200, 7, 1000), 1, wp1},
        {"within 150 of the first", Vec3(-200, 7, 700), 1, wp1},
        {"exactly 150 from the first", Vec3(-200, 79, 600), 0, wp0},
        {"nearer the goal than the last", Vec3(-122.5f, 7, 1700), 3, kGoal[2]},
        {"within 150 of the last", Vec3(-134, 330, 2530), 3, kGoal[2]},
        {"by the goal", Vec3(-122.5f, 7, 2000), 4, kGoal[2]},
    };
    for (const Case& c : cases) {
        Plan(c.can);
        EXPECT_EQ(turn.PointNo, c.pointNo) << c.what;
        EXPECT_EQ(game.PointPos, c.point) << c.what;
    }
}

// The can sits `away` short of wp0 on the same line and height, so the distance is exactly `away`.
// The target is 100 minus away over the divisor, with the fraction dropped and never below 0:
// 450/9 = 50 gives 50, 450/9.5 ≈ 47.4 gives 53, 899/9 ≈ 99.9 gives 1, and 2000 gives 0.
TEST_F(Computer, ReachAndPowerTargetFromTheDistance) {
    struct Case { int power, c; float away; int target; };
    // wp0 straight ahead of the can; divisors 9 (power 3) and 9.5 (power 5).
    for (const Case& k : {Case{3, 12, 450, 50}, Case{5, 14, 450, 53}, Case{3, 12, 200, 78},
                          Case{3, 12, 899, 1}, Case{3, 12, 900, 0}, Case{3, 12, 2000, 0}}) {
        game.Character.Power = k.power;
        EXPECT_EQ(CheckDistance(1), k.c) << k.power;
        Plan(Vec3(-200, 79, 750 - k.away));
        // Every distance here is at least 200, so the can has not passed wp0 and the target is
        // computed against it.
        ASSERT_EQ(turn.PointNo, 0);
        EXPECT_EQ(game.Ai.PowerGauge, k.target) << k.power << " " << k.away;
    }
}

// Each plan draws a fresh control error, and 5000 draws are enough to reach both ends of the
// range.
TEST_F(Computer, ControlErrorSpansEightyEightToHundredTwelve) {
    std::map<int, int> seen;
    for (int i = 0; i < 5000; i++) {
        Plan(Vec3(0, 7, 0));
        seen[game.Ai.ControlGauge]++;
    }
    // std::map keeps its keys ordered, so the first and last keys are the smallest and largest
    // values seen.
    EXPECT_EQ(seen.begin()->first, 88);
    EXPECT_EQ(seen.rbegin()->first, 112);
    EXPECT_EQ(seen.size(), 25u) << "every value between";
    EXPECT_GT(seen[100], seen[99]) << "no error is the likeliest";
}

TEST_F(Computer, YawTurnsFromTheGoalLineOntoTheAimPoint) {
    game.Can[0].Pos = Vec3(0, 7, 0);
    struct Case { Vec3 goal, point; float yaw; };
    // AI_RotY is the heading of the aim point minus the heading of the goal, with each heading
    // taken as atan2(x, z) from the can. Height is ignored: the point at y 50 still gives 45. Goal
    // on +x (heading 90) and aim on -z (heading 180) gives 90.
    for (const Case& c : {Case{Vec3(0, 0, 1000), Vec3(1000, 50, 1000), 45}, Case{Vec3(0, 0, 1000), Vec3(-1000, 0, 1000), -45},
                          Case{Vec3(1000, 0, 0), Vec3(0, 0, -1000), 90}}) {
        game.GoalPos = c.goal;
        game.PointPos = c.point;
        EXPECT_NEAR(AI_RotY(), c.yaw, 1e-3f);
    }
    // Goal and aim point on either side of straight back: the difference passes 180.
    game.CheckFlg = 1;
    turn.aaaa = 1;
    game.CBox[0] = _CHECKBOX{Vec3(-100, 0, -1000), 200};
    game.GoalPos = Vec3(100, 0, -1000);
    Plan(Vec3(0, 7, 0));
    // The goal (100,-1000) has heading about 174.29 and the aim (-100,-1000) about -174.29.
    // AI_RotY returns the unwrapped difference, about -348.58 = back - 360, while the plan stores
    // the wrapped value back ≈ 11.42 in game.Ai.RotY.
    const float back = 2 * std::atan2(100.0f, 1000.0f) * plat::kRadToDeg;
    EXPECT_NEAR(AI_RotY(), back - 360, 1e-3f);
    EXPECT_NEAR(game.Ai.RotY, back, 1e-3f) << "within the camera's yaw range";
}

TEST_F(Computer, ImpactAngleIsTheSteeperLobOr45) {
    game.Can[0].Pos = Vec3(0, 7, 0);
    game.PointPos = Vec3(0, 500, 450);  // 450 away on the ground; the height is ignored
    // Falling speed grows 0.3 a frame (see the flight tests), so at speed v a range d at angle θ
    // needs v² sin 2θ = 0.3 d. The steeper of the two angles is returned as an integer. With no
    // solution, as at 9.5, the angle is 45.
    EXPECT_EQ(AI_RotX(0), 45);
    EXPECT_EQ(AI_RotX(9.5f), 45) << "out of reach";
    // At v² = 0.3 × 450 only 45 solves the equation.
    EXPECT_EQ(AI_RotX(std::sqrt(450 * 0.3f)), 45) << "just enough";
    // At speed 20, sin 2θ = 135/400 ≈ 0.3375, which gives about 9.9 or 80.1 degrees; the steeper
    // one becomes 80.
    EXPECT_EQ(AI_RotX(20), 80);
    int last = 45;
    for (float s : {12.f, 15.f, 25.f, 50.f, 200.f}) {
        const int a = AI_RotX(s);
        EXPECT_GT(a, last) << s;
        last = a;
    }
    // A huge speed needs a tiny sin 2θ, so the lob approaches 90 but stays at 89.
    EXPECT_EQ(AI_RotX(5000), 89) << "ever closer to straight up";
    game.PointPos = Vec3(0, 100, 0);
    // With no horizontal distance the only angle left is straight up.
    EXPECT_EQ(AI_RotX(5), 90) << "straight up onto a point overhead";
}

// AI_Parameter alone, frame by frame, from idle.
class ComputerGauges : public test::RoundTest {
protected:
    void SetUp() override {
        test::RoundTest::SetUp();
        Fresh(_AI{});
    }
    // Puts one player in mid-aim (ShotFlg 2) with the given plan and the gauge variables at their
    // idle values; the aim point is 400 straight ahead.
    void Fresh(const _AI& plan) {
        test::ResetRound();
        game.Ninzu = 1;
        game.Character = CharParameter{3, 3, 5, 3, 0};
        game.ShotFlg = 2;
        game.Can[0].Pos = Vec3(0, 7, 0);
        game.PointPos = Vec3(0, 7, 400);
        // LookPos lies at heading 45 from the can at the origin, which the shot test expects as
        // the can's Dir.
        game.LookPos = Vec3(10, 0, 10);
        ai = plan;
        power = control = ber = impactColor = 0;
        level = 1;
        impactRot = 45;
    }
    // AI_Parameter reads and advances the fixture's gauge variables through these pointers, so
    // their values carry over from frame to frame.
    void Frame() { AI_Parameter(&ai, &power, &control, &ber, &level, &impactRot, &impactColor); }
    // Runs to the end of the swing; the values of power, control and angle at each press.
    int Shoot(int limit = 2000) {
        int frames = 0;
        while (game.ShotFlg == 2 && frames < limit) {
            const int mode = game.ParaMode;
            Frame();
            frames++;
            // Each value is taken in the frame the mode leaves 2 (power), 3 (control) or 4
            // (angle). The frame limit ends a plan that never fires.
            if (mode == 2 && game.ParaMode == 3) fixedPower = power;
            if (mode == 3 && game.ParaMode == 4) fixedControl = control;
            if (mode == 4 && game.ParaMode != 4) fixedAngle = impactRot;
        }
        return frames;
    }
    _AI ai;
    int power = 0, control = 0, ber = 0, level = 1, impactRot = 45, impactColor = 0;
    // -1 marks a press that never happened.
    int fixedPower = -1, fixedControl = -1, fixedAngle = -1;
};

TEST_F(ComputerGauges, PressesExactlyOnItsTargets) {
    struct Case { int power, control, aiLevel, level, miss, glow; };
    // Gauge 0 is the strongest power (see the flight Speed cases). Control 88 and 112 miss while
    // 110 does not. Only power 0 with control exactly 100 at level 2 sets CharEfeFlg; control 101
    // does not.
    for (const Case& c : {Case{40, 95, 1, 1, 0, 0}, Case{95, 100, 1, 1, 0, 0}, Case{30, 88, 1, 1, 1, 0},
                          Case{50, 112, 1, 1, 1, 0}, Case{50, 110, 1, 1, 0, 0}, Case{0, 100, 2, 2, 0, 1},
                          Case{0, 101, 2, 2, 0, 0}}) {
        fixedPower = fixedControl = fixedAngle = -1;
        Fresh(_AI{c.power, c.control, c.aiLevel, 0, 0});
        EXPECT_LT(Shoot(), 2000);
        EXPECT_EQ(game.ShotFlg, 5);
        EXPECT_EQ(game.ParaMode, 1);
        EXPECT_EQ(fixedPower, c.power);
        EXPECT_EQ(fixedControl, c.control);
        EXPECT_EQ(level, c.level);
        // The plan's angle is AI_RotX for the speed of the planned power, and the angle gauge must
        // stop exactly on it.
        EXPECT_EQ(ai.ImpactRot, AI_RotX(Speed(c.power, c.level, 3)));
        EXPECT_EQ(fixedAngle, ai.ImpactRot);
        EXPECT_EQ(game.MissShotFlg, c.miss) << c.power << " " << c.control;
        EXPECT_EQ(game.CharEfeFlg, c.glow) << c.power << " " << c.control;
        EXPECT_EQ(impactColor, 1);
        EXPECT_EQ(aiGauge.Gauge.GaugeMove, 1);
        EXPECT_FLOAT_EQ(aiGauge.Gauge.kasoku, 0);
        EXPECT_NEAR(game.Can[0].Dir, 45, 1e-3f) << "the heading the camera looks in";
        EXPECT_EQ(game.Zoom, 0) << "the computer leaves the zoom alone";
    }
}

TEST_F(ComputerGauges, TurnsOneDegreeAFrameAllTheWayToItsYaw) {
    // The last _AI field is the yaw target 100.5, so RotY must climb 200.5 degrees from -100, the
    // long way round rather than wrapping.
    Fresh(_AI{50, 100, 1, 0, 100.5f});
    game.RotY = -100;  // more than 180 degrees short of the target
    int frames = 0;
    float last = game.RotY;
    while (game.ParaMode == 1 && frames < 1000) {
        Frame();
        frames++;
        EXPECT_GE(game.RotY, last);
        EXPECT_LE(game.RotY - last, 1.0f);
        last = game.RotY;
    }
    // That is 201 frames of turning, 200 whole degrees and a final half degree, and then one more
    // frame for the press.
    EXPECT_EQ(frames, 202) << "200 steps, the last half a degree, then the press";
    EXPECT_FLOAT_EQ(game.RotY, 100.5f);
    EXPECT_EQ(ber, 100);
}

TEST_F(ComputerGauges, TakesAPowerShotOnlyWhenPlannedAndOneIsLeft) {
    struct Case { int aiLevel, shots, level, left, switches; };
    // A plan for level 2 with power shots left uses one of them and plays the switch sound. With
    // none left it falls back to level 1. A level-1 plan leaves the power shots untouched.
    for (const Case& c : {Case{2, 2, 2, 1, 1}, Case{2, 0, 1, 0, 0}, Case{1, 3, 1, 3, 0}}) {
        Fresh(_AI{20, 100, c.aiLevel, 0, 0});
        game.Character.PowerShot = c.shots;
        Shoot();
        EXPECT_EQ(level, c.level) << c.aiLevel << " " << c.shots;
        EXPECT_EQ(game.Character.PowerShot, c.left);
        EXPECT_EQ(roundSounds.Count(RoundSound::lpSShotSwitch), c.switches);
        EXPECT_EQ(roundSounds.Count(RoundSound::lpSParaEnter), 4) << "four presses";
    }
}

TEST_F(ComputerGauges, ControlRunsOutAt115WhenItsTargetIsBehindTheMarker) {
    // Power 100 is fixed on the marker's way back up; a control target of 100 is then gone.
    Fresh(_AI{100, 100, 1, 0, 0});
    // With the control target already passed, the control gauge keeps running until it stops at
    // 115, and the shot counts as a miss.
    const int frames = Shoot();
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(game.ShotFlg, 5);
    EXPECT_EQ(fixedPower, 100);
    EXPECT_EQ(control, 115);
    EXPECT_EQ(game.MissShotFlg, 1);
    // Speed at power 100 is 0, and AI_RotX gives 45 for speed 0.
    EXPECT_EQ(fixedAngle, 45) << "no speed at power 100";
}

// The computer inside the turn flow.
class ComputerTurn : public test::RoundTest {
protected:
    void SetUp() override {
        test::RoundTest::SetUp();
        Fresh();
    }
    void Fresh() {
        test::ResetRound();
        gfx = GfxState{};
        game.Ninzu = 1;
        game.CharGet[0] = CharParameter{3, 3, 5, 3, 1};
        game.Can[0].Pos = Vec3(0, 7, 0);
        game.DrawMissionFlg = 1;
    }
    template <typename Pred>
    int RunUntil(Pred pred, int limit = 3000) {
        for (int f = 1; f <= limit; f++) {
            GameFrame();
            if (pred()) return f;
        }
        return -1;
    }
};

TEST_F(ComputerTurn, GivesUpAtTheStartOfTheFourthTurnOnStageOne) {
    struct Case { int before; bool givesUp; };
    // On stage 1 a player with three strokes gives up at the start of the next turn, while a
    // player with two still plays.
    for (const Case& c : {Case{3, true}, Case{2, false}}) {
        Fresh();
        game.StageNo = 1;
        game.GoalPos = kGoal[1];
        CHARBOX& box = game.CharBox[0];
        box.Dasu[1] = c.before;
        ASSERT_GT(RunUntil([] { return game.ShotFlg == 2; }), 0);
        // The log is cleared so that only the give-up menu's select and enter sounds are counted.
        roundSounds = RoundSoundLog{};
        if (!c.givesUp) {
            EXPECT_GT(RunUntil([] { return game.ParaMode != 1; }, 400), 0) << "the third turn is played";
            EXPECT_EQ(turn.AI_MenuNo, 0);
            continue;
        }
        std::map<int, int> cursor;  // frame -> item under the cursor after it
        int frame = 0;
        const int f = RunUntil([&] {
            EXPECT_EQ(game.ParaMode, 1) << "no shot";
            cursor[++frame] = aiMenu.MenuNo;
            return box.GiveUpFlg == 1;
        }, 200);
        // The cursor moves one item every 25 frames (item 1 after frame 25, item 2 after frame
        // 50), and the choice is made 25 frames later.
        EXPECT_EQ(f, 75) << "chosen in the 75th frame";
        EXPECT_EQ(cursor[24], 0);
        EXPECT_EQ(cursor[25], 1);
        EXPECT_EQ(cursor[50], 2);
        EXPECT_EQ(cursor[74], 2);
        EXPECT_EQ(turn.AI_MenuNo, 0);
        EXPECT_EQ(aiMenu.MenuNo, 0) << "back at rest";
        EXPECT_EQ(roundSounds.Count(RoundSound::lpSMenuSelect), 2);
        EXPECT_EQ(roundSounds.Count(RoundSound::lpSMenuEnter), 1);
        EXPECT_EQ(RunUntil([&] { return box.GiveUpFlg == 2; }, 200), 101);
        EXPECT_EQ(box.Dasu[1], 4 + 9);
    }
}

// The waypoint and goal repeat the yaw test's layout, whose target difference is -348.58 unwrapped
// or 11.42 wrapped. CheckFlg 1 and aaaa 1 make the turn set-up keep this single waypoint.
TEST_F(ComputerTurn, AimsPastStraightBackAndStillShoots) {
    // The camera keys keep the yaw within [-180, 180); the computer must still meet its aim.
    game.CheckFlg = 1;
    turn.aaaa = 1;
    game.CBox[0] = _CHECKBOX{Vec3(-100, 0, -1000), 200};
    game.GoalPos = Vec3(100, 0, -1000);
    game.AverageDasu = 10;
    EXPECT_GT(RunUntil([] { return game.ShotFlg == 6; }, 2000), 0) << "the can flies";
    EXPECT_EQ(turn.PointNo, 0);
    // The turn only fires after RotY reaches the planned yaw, so equality shows the wrapped target
    // was met.
    EXPECT_NEAR(game.RotY, game.Ai.RotY, 1e-4f);
}

}  // namespace
