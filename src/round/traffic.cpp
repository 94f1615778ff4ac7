#include "round/traffic.h"

#include "app/app_state.h"
#include "gfx/xfile.h"
#include "platform/system/rand.h"
#include "round/round_state.h"

using plat::Vec3;

namespace {

struct LaneRoute {
    Vec3 entry;
    float moveX;
};
// Lanes 0 and 1 run towards -x, 2 and 3 towards +x; a car leaves at the far end and comes
// back in at the near one.
const LaneRoute kLanes[4] = {
    {Vec3(3000, 0, 580), -20},
    {Vec3(3000, 0, 880), -30},
    {Vec3(-3000, 0, 1230), 15},
    {Vec3(-3000, 0, 1530), 35},
};

// Luck outside 1..5 never happens in play; clamping keeps 1000 % Luck defined.
int Luck() {
    const int l = game.Character.Luck;
    return l < 1 ? 1 : l > 5 ? 5 : l;
}

int NewInterval() { return plat::Rand() % 500 + (1000 % Luck()) + 700; }

void Place() {
    const int n = CarsPerLane();
    for (int l = 0; l < 4; l++) {
        for (int c = 0; c < n; c++) {
            _CAR& car = game.Lane[l][c];
            car.Pos = kLanes[l].entry;
            car.MoveX = kLanes[l].moveX;
            car.Interval = NewInterval();
        }
    }
}

void Move(int l, _CAR& car) {
    car.Pos.x += car.MoveX;
    bool wrapped = false;
    if (l < 2 && car.Pos.x <= -3000) {
        car.Pos.x = 3000;
        wrapped = true;
    } else if (l >= 2 && car.Pos.x >= 3000) {
        car.Pos.x = -3000;
        wrapped = true;
    }
    if (wrapped) car.Interval = NewInterval();
}

}  // namespace

int CarsPerLane() { return 6 - Luck(); }

void MoveTraffic() {
    if (game.CarInitFlg == 0) {
        game.CarInitFlg = 1;
        Place();
    }
    const int n = CarsPerLane();
    for (int l = 0; l < 4; l++) {
        for (int c = 0; c < n; c++) {
            _CAR& car = game.Lane[l][c];
            // All cars start on one spot; a follower is let go once the car ahead (already
            // moved this frame) is its Interval away.
            const float gap = c == 0 ? 0 : plat::Vec3Length(game.Lane[l][c - 1].Pos - car.Pos);
            if (c == 0 || gap >= float(car.Interval)) Move(l, car);
        }
    }
}

void Traffic() {
    MoveTraffic();
    plat::Device* dev = app.lpD3DDevice;
    const int n = CarsPerLane();
    for (int l = 0; l < 4; l++) {
        for (int c = 0; c < n; c++) {
            const _CAR& car = game.Lane[l][c];
            if (dev) {
                plat::Matrix world;
                plat::MatrixTranslation(&world, car.Pos.x, car.Pos.y, car.Pos.z);
                dev->SetTransform(plat::TS_WORLD, world);
            }
            DrawMesh(&game.Track[l]);
        }
    }
}
