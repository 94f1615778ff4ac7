// A virtual game controller plugged in and opened by the pads for one test, pulled out again
// at its end.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/pad_virtual.h"
#include "platform/input/pads.h"

namespace test {

struct PluggedPad {
    plat::VirtualPad pad;
    PluggedPad() {
        EXPECT_TRUE(plat::PlugVirtualPad(&pad));
        plat::PollPads();
    }
    ~PluggedPad() {
        plat::UnplugVirtualPad(&pad);
        plat::ClosePads();
    }
    PluggedPad(const PluggedPad&) = delete;
    PluggedPad& operator=(const PluggedPad&) = delete;
};

}  // namespace test
