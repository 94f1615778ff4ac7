/*
 * Keeps the current device in a file-local pointer; DestroyDevice clears it before deleting that
 * device, so CurrentDevice does not return it afterwards.
 */
#include "platform/video/device.h"

namespace plat {
namespace {

Device* currentDevice = nullptr;

}  // namespace

Device* CurrentDevice() { return currentDevice; }

void SetCurrentDevice(Device* device) { currentDevice = device; }

void DestroyDevice(Device* device) {
    if (device == currentDevice) currentDevice = nullptr;
    delete device;
}

}  // namespace plat
