#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/sound.h"

namespace {

// Even steps: each one the same number of decibels from the next, the ends silent and as made.
TEST(VolumeCurve, StepsAreEvenInDecibelsFromSilentToFull) {
    EXPECT_EQ(plat::VolumeStepGain(0), 0.0f);
    EXPECT_EQ(plat::VolumeStepGain(plat::kVolumeSteps), 1.0f);
    EXPECT_EQ(plat::VolumeStepGain(-3), 0.0f);
    EXPECT_EQ(plat::VolumeStepGain(99), 1.0f);
    // 4 dB a step: ten steps from full to 36 dB down at the quietest.
    const double step = 20 * std::log10(plat::VolumeStepGain(10) / plat::VolumeStepGain(9));
    EXPECT_NEAR(step, 4.0, 1e-3);
    for (int s = 1; s < plat::kVolumeSteps; ++s) {
        const double db = 20 * std::log10(double(plat::VolumeStepGain(s + 1)) / plat::VolumeStepGain(s));
        EXPECT_NEAR(db, step, 1e-3) << s;
    }
    // The quietest step is still heard, far below the loudest.
    const double lowest = 20 * std::log10(plat::VolumeStepGain(1));
    EXPECT_NEAR(lowest, -36.0, 1e-3);
}

}  // namespace
