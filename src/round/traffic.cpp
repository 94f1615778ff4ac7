#include "round/traffic.h"

#include "app/app_state.h"
#include "gfx/xfile.h"
#include "platform/system/rand.h"
#include "round/round_state.h"
#include "stages/stage_list.h"

using plat::Vec3;

namespace {

// Luck outside 1..5 never happens in play; clamping keeps 1000 % Luck defined.
int Luck() {
    const int l = game.Character.Luck;
    return l < 1 ? 1 : l > 5 ? 5 : l;
}

int NewInterval() { return plat::Rand() % 500 + (1000 % Luck()) + 700; }

const std::vector<TrafficLane>& Lanes() { return CurrentStage().Traffic.Lanes; }

void Place() {
    const int n = CarsPerLane();
    for (int l = 0; l < int(Lanes().size()); l++) {
        for (int c = 0; c < n && c < Lanes()[l].Count; c++) {
            _CAR& car = game.Lane[l][c];
            car.Pos = Lanes()[l].Entry;
            car.MoveX = Lanes()[l].Speed;
            car.Interval = NewInterval();
        }
    }
}

// A car leaves at the far end (the entry's mirror) and comes back in at the entry.
void Move(const TrafficLane& lane, _CAR& car) {
    car.Pos.x += car.MoveX;
    const float exit = -lane.Entry.x;
    const bool towardsMinus = lane.Speed < 0;
    if ((towardsMinus && car.Pos.x <= exit) || (!towardsMinus && car.Pos.x >= exit)) {
        car.Pos.x = lane.Entry.x;
        car.Interval = NewInterval();
    }
}

}  // namespace

int CarsPerLane() { return 6 - Luck(); }

void MoveTraffic() {
    if (game.CarInitFlg == 0) {
        game.CarInitFlg = 1;
        Place();
    }
    const int n = CarsPerLane();
    for (int l = 0; l < int(Lanes().size()); l++) {
        for (int c = 0; c < n && c < Lanes()[l].Count; c++) {
            _CAR& car = game.Lane[l][c];
            // All cars start on one spot; a follower is let go once the car ahead (already
            // moved this frame) is its Interval away.
            const float gap = c == 0 ? 0 : plat::Vec3Length(game.Lane[l][c - 1].Pos - car.Pos);
            if (c == 0 || gap >= float(car.Interval)) Move(Lanes()[l], car);
        }
    }
}

void Traffic() {
    MoveTraffic();
    plat::Device* dev = app.lpD3DDevice;
    const int n = CarsPerLane();
    for (int l = 0; l < int(Lanes().size()); l++) {
        for (int c = 0; c < n && c < Lanes()[l].Count; c++) {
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
