// Game controllers as keys, driven through SDL's virtual controllers: the same path a pad
// plugged into the machine takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/input/keys.h"
#include "platform/input/pad_virtual.h"
#include "platform/input/pads.h"
#include "platform/input/rumble.h"

namespace {

// A key counts as held only when bit 0x8000 of its state is set.
bool Down(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

// Every key the game polls.
constexpr int kGameKeys[] = {plat::VK_RETURN, plat::VK_SHIFT, plat::VK_ESCAPE, plat::VK_SPACE,
                             plat::VK_LEFT,   plat::VK_UP,    plat::VK_RIGHT,  plat::VK_DOWN,
                             'A', 'D', 'F', 'I', 'O', 'R', 'S', 'W', 'X', 'Z'};

// Counts the held keys among those the game polls, so a test can check that one input holds
// exactly one key and nothing else.
int KeysDown() {
    int n = 0;
    for (int vk : kGameKeys) n += Down(vk);
    return n;
}

class Pads : public ::testing::Test {
protected:
    // Scripted keys are switched on, every key is released and pads are closed, so nothing held or
    // opened in an earlier test carries over.
    void SetUp() override {
        plat::UseScriptedKeys(true);
        plat::ReleaseAllKeys();
        plat::ClosePads();
    }
    // Unplugs each virtual pad the fixture owns, then closes pads and releases keys. Unsetting
    // `SDL_GAMECONTROLLERCONFIG` keeps the mapping one test sets from reaching the next.
    void TearDown() override {
        for (plat::VirtualPad& p : pads) plat::UnplugVirtualPad(&p);
        plat::UnplugVirtualPad(&odd);
        plat::ClosePads();
        plat::ReleaseAllKeys();
        plat::UseScriptedKeys(false);
        unsetenv("SDL_GAMECONTROLLERCONFIG");
    }
    void Plug(int i) { ASSERT_TRUE(plat::PlugVirtualPad(&pads[i])); }

    // Four pads serve the many-pad test; `odd` is plugged without a mapping and under its own
    // name, as the unmapped joystick.
    plat::VirtualPad pads[4];
    plat::VirtualPad odd;
};

TEST_F(Pads, EachButtonAndStickDirectionHoldsItsKey) {
    Plug(0);
    plat::PollPads();
    EXPECT_EQ(plat::OpenPadCount(), 1);
    EXPECT_EQ(KeysDown(), 0) << "a pad at rest holds nothing";
    struct Case {
        const char* input;
        int value;  // 0 for a button
        int vk;
    };
    // x and y both hold Shift, so several inputs can share a key. A button is released by letting
    // go and an axis by setting it back to 0.
    const Case cases[] = {
        {"dpup", 0, plat::VK_UP},          {"dpdown", 0, plat::VK_DOWN},
        {"dpleft", 0, plat::VK_LEFT},      {"dpright", 0, plat::VK_RIGHT},
        {"a", 0, 'Z'},                     {"b", 0, 'X'},
        {"start", 0, plat::VK_RETURN},     {"x", 0, plat::VK_SHIFT},
        {"y", 0, plat::VK_SHIFT},          {"leftshoulder", 0, 'I'},
        {"rightshoulder", 0, 'O'},         {"back", 0, plat::VK_SPACE},
        {"leftx", -32768, plat::VK_LEFT},  {"leftx", 32767, plat::VK_RIGHT},
        {"lefty", -32768, plat::VK_UP},    {"lefty", 32767, plat::VK_DOWN},
        {"rightx", -32768, 'A'},           {"rightx", 32767, 'D'},
        {"righty", -32768, 'W'},           {"righty", 32767, 'S'},
        {"righttrigger", 32767, 'R'},      {"lefttrigger", 32767, 'F'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.value));
        if (c.value == 0) ASSERT_TRUE(plat::SetVirtualPadButton(&pads[0], c.input, true));
        else ASSERT_TRUE(plat::SetVirtualPadAxis(&pads[0], c.input, c.value));
        plat::PollPads();
        EXPECT_TRUE(Down(c.vk));
        EXPECT_EQ(KeysDown(), 1) << "one input, one key";
        if (c.value == 0) plat::SetVirtualPadButton(&pads[0], c.input, false);
        else plat::SetVirtualPadAxis(&pads[0], c.input, 0);
        // Releasing and polling before the next case checks that each input lets its key go; a
        // stuck key would fail the next count.
        plat::PollPads();
        EXPECT_EQ(KeysDown(), 0);
    }
}

TEST_F(Pads, NoButtonIsEscape) {
    Plug(0);
    for (const char* b : {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                          "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1",
                          "paddle1", "paddle2", "paddle3", "paddle4"})
        plat::SetVirtualPadButton(&pads[0], b, true);
    // Every button is pressed at once, including guide, misc1 and the paddles, and Z being held
    // shows the presses reached the poll.
    plat::PollPads();
    EXPECT_TRUE(Down('Z'));
    EXPECT_FALSE(Down(plat::VK_ESCAPE));
}

// One push is one press; noise around the centre, or a wobble on the way back, is none.
TEST_F(Pads, SticksPressPastAThresholdAndReleaseOnlyWellBelowIt) {
    Plug(0);
    struct Step {
        int value;
        bool down;
    };
    // On leftx, 16383 stays up and 16384 presses. Once pressed, 12000 and 9831 keep it held and
    // 9830 releases it. After that, 15000 does not press again, being under 16384, while 20000
    // does; -9000 never presses Left.
    const Step steps[] = {
        {0, false},     {9000, false},  {-9000, false}, {16383, false}, {16384, true}, {32767, true},
        {12000, true},  {9831, true},   {14000, true},  {9830, false},  {15000, false}, {0, false},
        {20000, true},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++) + ": " + std::to_string(s.value));
        plat::SetVirtualPadAxis(&pads[0], "leftx", s.value);
        plat::PollPads();
        EXPECT_EQ(Down(plat::VK_RIGHT), s.down);
        EXPECT_EQ(Down(plat::VK_LEFT), false) << "a small pull the other way is noise";
    }
    plat::SetVirtualPadAxis(&pads[0], "leftx", -16384);
    plat::PollPads();
    EXPECT_TRUE(Down(plat::VK_LEFT));
    EXPECT_FALSE(Down(plat::VK_RIGHT));
    // Triggers rest at 0 and count only when pulled.
    for (int v : {0, 9000, 16000}) {
        // Even 16000 on the trigger holds nothing, while 32767 held R in the previous test.
        plat::SetVirtualPadAxis(&pads[0], "lefttrigger", v);
        plat::PollPads();
        EXPECT_FALSE(Down('F')) << v;
    }
}

TEST_F(Pads, KeyboardAndPadHeldAtOnce) {
    Plug(0);
    // A key is held while either the keyboard or a pad holds it, and each release below leaves the
    // other source's hold in place.
    plat::SetKeyDown('Z', true);
    plat::SetVirtualPadButton(&pads[0], "a", true);
    plat::PollPads();
    EXPECT_TRUE(Down('Z'));
    plat::SetVirtualPadButton(&pads[0], "a", false);
    plat::PollPads();
    EXPECT_TRUE(Down('Z')) << "the keyboard still holds it";
    plat::SetVirtualPadButton(&pads[0], "a", true);
    plat::SetKeyDown('Z', false);
    plat::PollPads();
    EXPECT_TRUE(Down('Z')) << "the pad still holds it";
    plat::SetVirtualPadButton(&pads[0], "a", false);
    plat::PollPads();
    EXPECT_FALSE(Down('Z'));
}

TEST_F(Pads, UnplugWhileHeldReleasesEveryKeyAndPluggingBackStartsAtRest) {
    Plug(0);
    plat::SetVirtualPadButton(&pads[0], "a", true);
    plat::SetVirtualPadAxis(&pads[0], "leftx", 32767);
    plat::SetVirtualPadAxis(&pads[0], "righttrigger", 32767);
    plat::PollPads();
    plat::PollPads();  // SDL reads an axis first seen at an end as resting there: one more read
    EXPECT_TRUE(Down('Z'));
    EXPECT_TRUE(Down(plat::VK_RIGHT));
    EXPECT_TRUE(Down('R'));
    // Unplugging while held must release Z, Right and R together. Plugging the same `VirtualPad`
    // back in then holds nothing until new input arrives.
    plat::UnplugVirtualPad(&pads[0]);
    plat::PollPads();
    EXPECT_EQ(plat::OpenPadCount(), 0);
    EXPECT_EQ(KeysDown(), 0);
    Plug(0);
    plat::PollPads();
    EXPECT_EQ(plat::OpenPadCount(), 1);
    EXPECT_EQ(KeysDown(), 0);
}

TEST_F(Pads, ManyPadsAtOnceEachHoldsItsOwnKeys) {
    // Pads 0 to 3 hold Z, X, Return and Space, four distinct keys.
    const char* buttons[4] = {"a", "b", "start", "back"};
    for (int i = 0; i < 4; ++i) {
        Plug(i);
        plat::SetVirtualPadButton(&pads[i], buttons[i], true);
    }
    plat::PollPads();
    EXPECT_EQ(plat::OpenPadCount(), 4);
    EXPECT_EQ(KeysDown(), 4);
    // Two pads on one key: it stays down until both let go.
    plat::SetVirtualPadButton(&pads[3], "a", true);
    // Pad 3 now also holds Z, so unplugging pad 1 drops only X. Z outlives pad 0's release and
    // goes with Space when pad 3 is unplugged, while pad 2 keeps Return.
    plat::UnplugVirtualPad(&pads[1]);
    plat::PollPads();
    EXPECT_EQ(plat::OpenPadCount(), 3);
    EXPECT_FALSE(Down('X'));
    plat::SetVirtualPadButton(&pads[0], "a", false);
    plat::PollPads();
    EXPECT_TRUE(Down('Z'));
    plat::UnplugVirtualPad(&pads[3]);
    plat::PollPads();
    EXPECT_FALSE(Down('Z'));
    EXPECT_FALSE(Down(plat::VK_SPACE));
    EXPECT_TRUE(Down(plat::VK_RETURN));
}

// Returns the text between the first " (" and the "):" after it, so "x (ab12): y" gives "ab12". If
// either marker is missing it returns an empty string, which then fails the 32-character check.
std::string GuidIn(const std::string& line) {
    const size_t open = line.find(" (");
    const size_t close = line.find("):", open);
    return open == std::string::npos || close == std::string::npos ? "" : line.substr(open + 2, close - open - 2);
}

TEST_F(Pads, AJoystickWithNoMappingIsIgnoredWithOneLineNamingIt) {
    testing::internal::CaptureStderr();
    ASSERT_TRUE(plat::PlugVirtualPad(&odd, false, "Odd Test Stick"));
    Plug(0);
    plat::SetVirtualPadButton(&odd, "a", true);
    // Over five polls the joystick must be named once, on a single line, so the warning is not
    // repeated each poll; the mapped pad beside it still opens.
    for (int i = 0; i < 5; ++i) plat::PollPads();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Odd Test Stick"), err.rfind("Odd Test Stick")) << err;
    EXPECT_NE(err.find("pomelane: ignoring joystick \"Odd Test Stick\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(plat::OpenPadCount(), 1) << "the mapped pad beside it works";
    EXPECT_EQ(KeysDown(), 0);

    // Given a mapping for the GUID the line names in SDL_GAMECONTROLLERCONFIG, the same
    // joystick is a pad.
    const std::string guid = GuidIn(err);
    ASSERT_EQ(guid.size(), 32u) << err;
    plat::UnplugVirtualPad(&odd);
    plat::UnplugVirtualPad(&pads[0]);
    plat::ClosePads();  // the controller subsystem stops, and reads the variable when it starts
    // The mapping uses SDL's GUID, name, bindings form with the GUID taken from the warning. With
    // it the same joystick opens as a pad, prints nothing, and its "a" button holds Z.
    const std::string mapping = guid + ",Odd Test Stick,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(plat::PlugVirtualPad(&odd, false, "Odd Test Stick"));
    plat::SetVirtualPadButton(&odd, "a", true);
    plat::PollPads();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(plat::OpenPadCount(), 1);
    EXPECT_TRUE(Down('Z'));
}

TEST_F(Pads, RumbleReachesEveryPadThatCanRumble) {
    plat::Rumble(1.0f, 100);  // none plugged in: nothing happens
    Plug(0);
    Plug(1);
    ASSERT_TRUE(plat::PlugVirtualPad(&odd, false, "Odd Test Stick"));
    // The capture takes the warning printed for `odd` while the poll opens the two mapped pads.
    testing::internal::CaptureStderr();
    plat::PollPads();
    testing::internal::GetCapturedStderr();
    // Full strength gives each mapped pad one rumble with `rumbleLow` at 65535. Half strength
    // below gives about 32767 and raises that pad's count to 2.
    plat::Rumble(1.0f, 200);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pads[i].rumbles, 1);
        EXPECT_EQ(pads[i].rumbleLow, 65535);
    }
    EXPECT_EQ(odd.rumbles, 0) << "an ignored joystick is left alone";
    plat::Rumble(0.5f, 200);
    EXPECT_NEAR(pads[0].rumbleLow, 32767, 1);
    EXPECT_EQ(pads[0].rumbles, 2);
}

}  // namespace
