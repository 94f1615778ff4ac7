// The traffic, the out-of-bounds sign and the dented-can notice on the OpenGL device, written
// to build/ob_shots/ for a look, with checks that each is on the screen where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "gl/game_run.h"
#include "platform/system/clock.h"
#include "platform/video/device.h"
#include "platform/system/rand.h"
#include "play/out_of_bounds.h"
#include "round/game.h"
#include "round/round_start.h"
#include "round/round_state.h"

namespace {

using namespace game_run;
using plat::Vec3;

// The sign's yellow board.
const ColourTest kSignYellow = [](int r, int g, int b) { return r > 220 && g > 140 && g < 225 && b < 70; };

// Pixels of the rectangle that differ between two pictures.
int Changed(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) n += a[size_t(y) * 640 + size_t(x)] != b[size_t(y) * 640 + size_t(x)];
    return n;
}

class TrafficOBScreens : public GameSuite<TrafficOBScreens> {
public:
    static constexpr const char* kFolder = "ob_shots";

protected:
    void SetUp() override {
        GameSuite::SetUp();
        if (!started_) return;
        plat::SRand(3);
        obSign = OBState{};
    }
    static void StartOn(int stage, int character) {
        const int chars[1] = {character};
        GameEnd();
        ASSERT_TRUE(StartRoundForTest(1, chars, nullptr, stage));
        ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 2; }));
    }
};

TEST_F(TrafficOBScreens, SignBouncesAfterTheCanFallsOff) {
    StartOn(0, 1);
    const Pixels before = Shot("ob_before");
    // A half-power shot drops off the edge of the stairs.
    turn.PowerGauge = 50;
    game.ShotFlg = 6;
    game.jumpFlg = 1;
    game.CanRollingFlg = 0;
    game.Can[0].Pos = Vec3(0, -50, 0);
    game.FlyPos = Vec3(0, -2, 0);
    ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == -1; }, 5));
    Frames(40);
    ASSERT_EQ(obSign.OBFlg, 0) << "still bouncing";
    const Pixels px = Shot("ob_sign_bouncing");
    const int x0 = int(obSign.OBPos.x), y0 = int(obSign.OBPos.y);
    const int x1 = std::min(640, x0 + int(194 * obSign.Size)), y1 = std::min(480, y0 + int(144 * obSign.Size));
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(Count(px, x0, y0, x1, y1, kSignYellow), area / 4) << "the sign's board where the sign is";
    EXPECT_LT(Count(before, x0, y0, x1, y1, kSignYellow), area / 40) << "and not there before";

    ASSERT_TRUE(FramesUntil([] { return obSign.OBFlg == 1; }, 200));
    Frames(40);
    const Pixels off = Shot("ob_sign_flying_off");
    // Smallest now and part faded, so its yellow is looked for more loosely.
    const ColourTest yellowish = [](int r, int g, int b) { return r > 150 && g > 100 && r - b > 100; };
    EXPECT_GT(Count(off, 0, 0, 200, 120, yellowish), 300) << "small, on its way to the top-left corner";
    ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 0; }, 200));
    EXPECT_EQ(game.CharBox[0].OBFlg, 1);
}

TEST_F(TrafficOBScreens, DentNoticeOverTheRestingCan) {
    StartOn(0, 1);
    game.ShotFlg = 7;
    game.jumpFlg = 0;
    game.Can[0].Hekomi = 9;
    // The close-up has settled (zoom 7, level) well before the notice comes.
    ASSERT_TRUE(FramesUntil([] { return turn.Change == 90; }, 200));
    const Pixels closeUp = Shot("dent_notice_before");
    ASSERT_TRUE(FramesUntil([] { return turn.Change == 120; }, 200));
    const Pixels still = Shot("dent_notice");
    EXPECT_EQ(turn.HMYFlg, 1);
    // Four lines, 507 x 48 from x 100, at y 60, 160, 260 and 360, slightly tilted.
    for (int i = 0; i < 4; i++) {
        const int y = 60 + 100 * i;
        EXPECT_GT(Changed(closeUp, still, 120, y + 12, 590, y + 36), 3000) << "line " << i;
        EXPECT_LT(Changed(closeUp, still, 120, y + 60, 590, y + 90), 1500) << "a gap below line " << i;
    }
    EXPECT_LT(Changed(closeUp, still, 0, 120, 90, 420), 200) << "nothing left of the lines";

    ASSERT_TRUE(FramesUntil([] { return turn.Change == 230; }, 200));
    const Pixels falling = Shot("dent_notice_falling");
    EXPECT_LT(Changed(closeUp, falling, 120, 72, 590, 96), 1000) << "the top line has fallen away";
    ASSERT_TRUE(FramesUntil([] { return game.ShotFlg == 0; }, 100));
    EXPECT_FLOAT_EQ(game.Can[0].Hekomi, 0);
}

TEST_F(TrafficOBScreens, CarsOnTheRoad) {
    StartOn(1, 3);  // Luck 1: five cars in every lane
    Frames(150);    // the followers are let go one by one
    const Pixels with = Shot("traffic_stage1");

    // Where the cars are on the screen, seen by the round's camera (the wind arrow has its
    // own view by the end of the frame).
    plat::Matrix view, proj, id;
    Vec3 up(0, 1, 0);
    plat::MatrixLookAtLH(&view, &game.Pos, &game.LookPos, &up);
    plat::MatrixPerspectiveFovLH(&proj, float(game.Zoom) * plat::kDegToRad, 4.0f / 3.0f, 1, 20000);
    plat::MatrixIdentity(&id);
    struct Spot { int x, y; };
    std::vector<Spot> seen;
    for (int l = 0; l < 4; l++)
        for (int c = 0; c < 5; c++) {
            Vec3 s, p = game.Lane[l][c].Pos + Vec3(0, 40, 0);
            plat::Vec3Project(&s, &p, &app.GameScreen, &proj, &view, &id);
            if (s.z > 0 && s.z < 1 && s.x >= 8 && s.x < 632 && s.y >= 8 && s.y < 472) seen.push_back({int(s.x), int(s.y)});
        }
    ASSERT_GE(seen.size(), 3u) << "cars in view from the start point";

    // The same moment without the car meshes: every car in view must have changed its spot.
    XFILE kept[4];
    for (int l = 0; l < 4; l++) {
        kept[l] = game.Track[l];
        game.Track[l].lpMesh = nullptr;
    }
    Frames(1);
    const Pixels without = Shot("traffic_stage1_without_cars");
    for (int l = 0; l < 4; l++) game.Track[l] = kept[l];
    int shown = 0;
    for (const Spot& s : seen) shown += Changed(with, without, s.x - 4, s.y - 4, s.x + 5, s.y + 5) > 20;
    EXPECT_GE(shown, int(seen.size()) - 1) << "nearly every car in view is drawn where it is";
}

}  // namespace
