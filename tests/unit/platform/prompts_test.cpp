// Prompts name the control in the player's hand: the device last pressed decides each frame,
// keys by their bound key in the player's language, pads by their family's glyphs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/input/bindings.h"
#include "platform/input/keys.h"
#include "platform/input/pad_virtual.h"
#include "platform/input/pads.h"
#include "platform/input/prompts.h"
#include "platform/system/translate.h"

namespace {

using plat::Action;
namespace pg = pad_glyphs;

// Each test starts with scripted keys, no pads, fresh prompt state and default bindings, so the
// keyboard is the prompt device until a pad is pressed; TearDown undoes the same state and also
// resets the language.
class Prompts : public ::testing::Test {
protected:
    void SetUp() override {
        // With scripted keys, presses come from PressKey, so a real keyboard cannot change which
        // device the prompts follow.
        plat::UseScriptedKeys(true);
        plat::ReleaseAllKeys();
        plat::ClosePads();
        plat::ResetPrompts();
        plat::bindings = plat::KeyBindings{};
    }
    void TearDown() override {
        plat::UnplugVirtualPad(&pad);
        plat::ClosePads();
        plat::ReleaseAllKeys();
        plat::UseScriptedKeys(false);
        plat::ResetPrompts();
        plat::bindings = plat::KeyBindings{};
        // Only KeysAreNamedAsBoundAndInThePlayersLanguage chooses a language, but resetting here
        // keeps every test on the original texts.
        plat::ResetLanguage();
    }
    // One poll of the pads and one frame's start, as the loop does them.
    static void Frame() {
        // The poll comes first because the frame start settles the device from presses already
        // polled, as the first test shows between PollPads and BeginPromptFrame.
        plat::PollPads();
        plat::BeginPromptFrame();
    }
    void Button(const char* b, bool down) {
        ASSERT_TRUE(plat::SetVirtualPadButton(&pad, b, down));
    }
    plat::VirtualPad pad;
};

// The device changes only when a frame begins, and only a new press on the other device takes it;
// holds, releases and presses read earlier in the same poll do not.
TEST_F(Prompts, ThePadTakesOverAtItsFirstPressOnTheNextFrameAndAKeyTakesBack) {
    ASSERT_TRUE(plat::PlugVirtualPad(&pad, true, "pad", "playstation"));
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::keys) << "a pad plugged in but not pressed changes nothing";
    Button("a", true);
    plat::PollPads();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::keys) << "the frame under way keeps its prompts";
    // Only now does the pad's press take effect, and on a PlayStation pad ok is named "cross".
    plat::BeginPromptFrame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::pad);
    EXPECT_EQ(plat::PromptsPadFamily(), pg::kPlayStation);
    EXPECT_EQ(plat::PromptFor(Action::ok).text, "cross");

    // The pad's button still held: a key press wins, and the hold does not take it back.
    plat::PressKey(plat::KeyFromName("Z"), true);
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::keys);
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::keys) << "holding a pad button is no new press";
    EXPECT_EQ(plat::PromptFor(Action::ok).text, "Z");

    // Both pressed before one frame: the press seen last wins; a poll that finds both reads
    // the keyboard after the pads, so the key wins there.
    Button("a", false);
    plat::PressKey(plat::KeyFromName("Z"), false);
    Frame();
    // X is pressed before b, yet one Frame's poll finds both and reads the keyboard last, so the
    // key wins despite the order.
    plat::PressKey(plat::KeyFromName("X"), true);
    Button("b", true);
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::keys);
    Button("b", false);
    plat::PressKey(plat::KeyFromName("X"), false);
    Frame();
    // Here the key is polled on its own before the stick moves, so the stick push on the following
    // poll is the last press seen.
    plat::PressKey(plat::KeyFromName("X"), true);
    plat::PollPads();
    // 32767 is the largest value of a 16-bit axis: the left stick pushed fully right.
    ASSERT_TRUE(plat::SetVirtualPadAxis(&pad, "leftx", 32767));
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::pad) << "a stick pushed after the key, on a later poll";
    plat::PressKey(plat::KeyFromName("X"), false);
    Frame();
    EXPECT_EQ(plat::PromptsDevice(), plat::PromptDevice::pad) << "letting a key go is no press";
    // Both the d-pad and the left stick can move right; the prompt names the d-pad.
    EXPECT_EQ(plat::PromptFor(Action::right).text, "dpright") << "the d-pad before the stick";
}

// Each pad kind is plugged and pressed so that prompts switch to it, then checked against its
// family's button names and sheet row.
TEST_F(Prompts, EachFamilyHasItsOwnGlyphsAndTheNintendoPadItsSwappedFaceButtons) {
    struct Case {
        const char* kind;
        pg::Family family;
        const char* ok;
        const char* cancel;
        const char* power;
    };
    const Case cases[] = {
        {"xbox", pg::kXbox, "a", "b", "x"},
        {"playstation", pg::kPlayStation, "cross", "circle", "square"},
        {"nintendo", pg::kNintendo, "a", "b", "x"},
        {"neutral", pg::kNeutral, "south", "east", "west"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(plat::PlugVirtualPad(&pad, true, "pad", c.kind));
        Frame();
        // Plugging alone does not switch the prompts, so start is pressed and a frame begun to
        // make the pad the device.
        Button("start", true);
        Frame();
        Button("start", false);
        EXPECT_EQ(plat::PromptsPadFamily(), c.family);
        const plat::ControlPrompt ok = plat::PromptFor(Action::ok);
        EXPECT_TRUE(ok.glyph);
        EXPECT_EQ(ok.text, c.ok);
        EXPECT_EQ(plat::PromptFor(Action::cancel).text, c.cancel);
        EXPECT_EQ(plat::PromptFor(Action::power).text, c.power);
        // The Nintendo names match the Xbox ones, so comparing the cell's top with CellOf for the
        // same family shows each family draws from its own row.
        EXPECT_EQ(ok.cell.t, pg::CellOf(c.family, pg::kA).t) << "the family's own row";
        EXPECT_EQ(plat::PromptFor(Action::menu).text, "start");
        EXPECT_EQ(plat::PromptFor(Action::fly_up).text, "righttrigger");
        // Unplugging and closing each round means the next kind is plugged into a fresh state.
        plat::UnplugVirtualPad(&pad);
        plat::ClosePads();
    }
    // Named by place, SDL's A on a Nintendo pad is the lower button, marked B.
    setenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "0", 1);
    const plat::ControlPrompt ok = plat::PadPromptFor(Action::ok, pg::kNintendo);
    EXPECT_EQ(ok.cell.l, pg::CellOf(pg::kNintendo, pg::kB).l);
    unsetenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS");
    // With the hint unset, ok is back in kA's column.
    EXPECT_EQ(plat::PadPromptFor(Action::ok, pg::kNintendo).cell.l, pg::CellOf(pg::kNintendo, pg::kA).l);
}

TEST_F(Prompts, KeysAreNamedAsBoundAndInThePlayersLanguage) {
    EXPECT_EQ(plat::PromptFor(Action::ok).text, "Z");
    // Binding ok to J and cancel to Space moves keys between actions; afterwards camera shows X,
    // which the expectation below credits to a swap.
    ASSERT_TRUE(plat::Bind(&plat::bindings, Action::ok, plat::KeyOfName("J")));
    ASSERT_TRUE(plat::Bind(&plat::bindings, Action::cancel, plat::KeyOfName("Space")));
    EXPECT_EQ(plat::PromptFor(Action::ok).text, "J");
    EXPECT_EQ(plat::PromptFor(Action::camera).text, "X") << "the key the swap gave the camera";
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // Translated key names come from the catalogs in the asset tree, so the test runs from there
    // and returns to the saved directory at the end.
    ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
    struct Case {
        const char* language;
        const char* space;
        const char* shift;
        const char* up;
        const char* keypad;
    };
    const Case cases[] = {
        {"ja", "スペース", "左シフト", "↑キー", "テンキー 8"},
        {"en", "Space", "Left Shift", "Up", "Keypad 8"},
        {"de", "Leertaste", "Umschalt links", "Pfeil hoch", "Ziffernblock 8"},
        {"ru", "Пробел", "Левый Shift", "Вверх", "Цифр. блок 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        plat::ChooseLanguageSetting(c.language);
        EXPECT_EQ(plat::PromptFor(Action::cancel).text, c.space);
        EXPECT_EQ(plat::PromptFor(Action::power).text, c.shift);
        EXPECT_EQ(plat::PromptFor(Action::up).text, c.up);
        // Keypad 8 is named straight from the key, with no action bound to it.
        EXPECT_EQ(plat::KeyDisplayName(plat::KeyOfName("Keypad 8")), c.keypad);
        // Named keys change with the language; letters such as J and function keys such as F5 stay
        // the same in every case.
        EXPECT_EQ(plat::PromptFor(Action::ok).text, "J") << "letters stay as they are";
        EXPECT_EQ(plat::KeyDisplayName(plat::KeyOfName("F5")), "F5");
    }
    ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
