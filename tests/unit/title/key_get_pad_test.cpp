// The menus' key latch fed by a pad's stick: one push, one step.
#include "unit/pad_plugged.h"
#include "unit/title/title_fixture.h"

namespace titletest {
namespace {

class PadMenuKeys : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        if (IsSkipped()) return;
        LoadStartSounds();
    }
};

TEST_F(PadMenuKeys, OneStickPushIsOneMenuStepWhateverItsWobble) {
    test::PluggedPad pad;
    // Noise at rest, a push that swells, wobbles and eases back, more noise, a second push.
    const int lefty[] = {0,     3000,  -4000, 9000,  18000, 32767, 32767, 25000, 14000, 17000,
                         11000, 32767, 8000,  2000,  0,     -6000, 7000,  9500,  20000, 32767,
                         12000, 0,     -3000, 0};
    int down = 0, other = 0;
    for (int v : lefty) {
        plat::SetVirtualPadAxis(&pad.pad, "lefty", v);
        plat::PollPads();
        const int code = KeyGet();
        down += code == kKeyDown;
        other += code != kKeyDown && code != kKeyNone;
        plat::AdvanceFakeClock(16);
    }
    EXPECT_EQ(down, 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(game.KeyFlg, 0) << "the stick back at rest frees the latch";
}

}  // namespace
}  // namespace titletest
