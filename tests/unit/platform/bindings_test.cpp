/*
 * Checks how plat::Bind moves keys between actions in a KeyBindings value, and how the live
 * plat::bindings table decides which game codes GetAsyncKeyState reports while keys are pressed
 * through the scripted key source. The BoundKeys fixture switches scripted keys on and releases
 * every key before each test. After each test it releases the keys, puts back a
 * default-constructed table and switches scripted keys off, so no binding or held key carries into
 * the next test.
 */
#include <gtest/gtest.h>

#include "platform/input/bindings.h"
#include "platform/input/keys.h"

namespace {

using plat::Action;

int32_t Key(const char* name) { return plat::KeyOfName(name); }

// Bit 0x8000 of the returned state marks a key held now, and the conversion to bool keeps only
// that bit.
bool Down(int vk) { return plat::GetAsyncKeyState(vk) & 0x8000; }

TEST(Bindings, AKeyAnotherActionHoldsSwapsAndEscapeIsNeverTaken) {
    plat::KeyBindings b;
    // A default-constructed table binds Z to ok, Left Shift to power and Return to menu.
    EXPECT_EQ(b[Action::ok], Key("Z"));
    EXPECT_EQ(b[Action::power], Key("Left Shift"));
    EXPECT_EQ(b[Action::menu], Key("Return"));

    ASSERT_TRUE(plat::Bind(&b, Action::ok, Key("J")));  // a free key: nothing else moves
    EXPECT_EQ(b[Action::ok], Key("J"));
    EXPECT_EQ(b[Action::cancel], Key("X"));

    // X is held by cancel, so binding it to ok swaps: cancel takes ok's old key J, and no key ends
    // up shared or dropped.
    ASSERT_TRUE(plat::Bind(&b, Action::ok, Key("X")));  // held by cancel: cancel takes J
    EXPECT_EQ(b[Action::ok], Key("X"));
    EXPECT_EQ(b[Action::cancel], Key("J"));

    ASSERT_TRUE(plat::Bind(&b, Action::ok, Key("X")));  // its own key: no change
    EXPECT_EQ(b[Action::cancel], Key("J"));

    const plat::KeyBindings before = b;
    // Escape and key code 0 are refused, and the loop below checks that a refused bind leaves
    // every slot as it was.
    EXPECT_FALSE(plat::Bind(&b, Action::ok, plat::kEscapeKey));
    EXPECT_FALSE(plat::Bind(&b, Action::left, 0));
    for (int i = 0; i < plat::kActionCount; ++i) EXPECT_EQ(b.key[i], before.key[i]);
    // No two actions ever share a key.
    for (int i = 0; i < plat::kActionCount; ++i)
        for (int j = i + 1; j < plat::kActionCount; ++j) EXPECT_NE(b.key[i], b.key[j]) << i << " " << j;
}

class BoundKeys : public testing::Test {
protected:
    void SetUp() override {
        plat::UseScriptedKeys(true);
        plat::ReleaseAllKeys();
    }
    void TearDown() override {
        plat::ReleaseAllKeys();
        plat::bindings = plat::KeyBindings{};
        plat::UseScriptedKeys(false);
    }
};

TEST_F(BoundKeys, TheGameCodeFollowsItsKey) {
    ASSERT_TRUE(plat::Bind(&plat::bindings, Action::ok, Key("J")));
    plat::PressKey(Key("Z"), true);
    // Z no longer belongs to ok, so pressing it no longer reports the game code 'Z' as down;
    // pressing J now does.
    EXPECT_FALSE(Down('Z'));
    plat::PressKey(Key("J"), true);
    EXPECT_TRUE(Down('Z'));
    plat::ReleaseAllKeys();

    // Both Shifts are the power key until an action takes the right one for itself.
    plat::PressKey(Key("Right Shift"), true);
    EXPECT_TRUE(Down(plat::VK_SHIFT));
    // Once camera owns Right Shift, that key reports camera's code, Space, instead of Shift.
    ASSERT_TRUE(plat::Bind(&plat::bindings, Action::camera, Key("Right Shift")));
    EXPECT_FALSE(Down(plat::VK_SHIFT));
    EXPECT_TRUE(Down(plat::VK_SPACE));
    // Keypad Enter reports as Return, the code of the menu key.
    plat::PressKey(Key("Keypad Enter"), true);
    EXPECT_TRUE(Down(plat::VK_RETURN));

    plat::ReleaseAllKeys();
    plat::PressKey(Key("Escape"), true);
    EXPECT_TRUE(Down(plat::VK_ESCAPE));
    // Escape, which Bind never hands out, still reads as VK_ESCAPE, and FirstKeyDown reports it as
    // the key pressed.
    EXPECT_EQ(plat::FirstKeyDown(), Key("Escape"));
}

}  // namespace
