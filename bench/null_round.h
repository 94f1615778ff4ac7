// The round's device for the logic benchmarks: the null device with its log off and the
// round's viewports, so what is timed is the game's own work.
#pragma once

#include "app/app_state.h"
#include "platform/video/device.h"
#include "platform/video/sprite.h"

namespace bench {

inline plat::Device* OpenNullRoundDevice() {
    plat::NullDevice* null = plat::CreateNullDevice();
    plat::Device* device = reinterpret_cast<plat::Device*>(null);
    plat::NullDeviceSetLogging(null, false);
    plat::SetCurrentDevice(device);
    app.lpD3DDevice = device;
    app.lpSprite = plat::CreateSprite();
    app.GameScreen = plat::Viewport{0, 0, 640, 480, 0, 1};
    app.MiniScreen = plat::Viewport{4, 134, 292, 342, 0, 1};
    app.ArrowScreen = plat::Viewport{530, 0, 100, 100, 0, 1};
    return device;
}

inline void CloseNullRoundDevice(plat::Device* device) {
    plat::ReleaseSprite(app.lpSprite);
    app.lpSprite = nullptr;
    app.lpD3DDevice = nullptr;
    plat::SetCurrentDevice(nullptr);
    plat::DestroyDevice(device);
}

}  // namespace bench
