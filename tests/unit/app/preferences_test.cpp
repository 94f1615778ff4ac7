#include <gtest/gtest.h>

#include <string>

#include "app/preferences.h"
#include "platform/input/bindings.h"

namespace {

using plat::Action;

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

bool KnowsGerman(const std::string& code) { return code == "de"; }

TEST(Preferences, EachLineIsTakenOrNamedOnStderrAndDefaulted) {
    const struct {
        const char* text;
        int effects, music;
        const char* okKey;      // SDL's name of the key bound to ok
        const char* cancelKey;  // and to cancel
        const char* language;
        int complaints;
    } cases[] = {
        // Good.
        {"[sound]\neffects = 3\nmusic = 0\n[keys]\nok = J\n[general]\nlanguage = de\n", 3, 0, "J", "X", "de", 0},
        {"[sound]\r\n  music=10  \r\n# a comment\n; another\n\n", 10, 10, "Z", "X", "auto", 0},
        {"[keys]\nok = left shift\npower = Z\n", 10, 10, "Left Shift", "X", "auto", 0},
        // A key another action holds swaps with it.
        {"[keys]\nok = X\n", 10, 10, "X", "Z", "auto", 0},
        // Missing: every default.
        {"", 10, 10, "Z", "X", "auto", 0},
        // Damaged.
        {"[sound]\neffects 4\n", 10, 10, "Z", "X", "auto", 1},
        {"[sound]\neffects = loud\nmusic = -1\n", 10, 10, "Z", "X", "auto", 2},
        {"[video]\nwidth = 800\nheight = 600\n[sound]\nmusic = 2\n", 10, 2, "Z", "X", "auto", 1},
        {"[sound]\nbass = 3\n[keys]\njump = Z\nok = NoSuchKey\n", 10, 10, "Z", "X", "auto", 3},
        {"[keys]\nok = Escape\n", 10, 10, "Z", "X", "auto", 1},
        {"[general]\nlanguage = tlh\n", 10, 10, "Z", "X", "auto", 1},
        {"\xff\xfe[sound\x01\n", 10, 10, "Z", "X", "auto", 1},
        // Out of range.
        {"[sound]\neffects = 11\nmusic = 100\n", 10, 10, "Z", "X", "auto", 2},
        {"[sound]\neffects = 0\nmusic = 010\n", 0, 10, "Z", "X", "auto", 1},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const Preferences p = ParsePreferences(c.text, "pomelane.ini", KnowsGerman);
        const std::string said = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " said: " + said);
        EXPECT_EQ(p.effects, c.effects);
        EXPECT_EQ(p.music, c.music);
        EXPECT_EQ(plat::KeyName(p.keys[Action::ok]), c.okKey);
        EXPECT_EQ(plat::KeyName(p.keys[Action::cancel]), c.cancelKey);
        EXPECT_EQ(p.language, c.language);
        EXPECT_EQ(Lines(said), c.complaints);
        if (c.complaints) {
            EXPECT_NE(said.find("pomelane.ini line "), std::string::npos);
        }
    }
}

TEST(Preferences, TheGhostIsOnUnlessTurnedOff) {
    const struct {
        const char* text;
        bool ghost;
        int complaints;
    } cases[] = {
        {"", true, 0},
        {"[general]\nghost = off\n", false, 0},
        {"[general]\nghost = on\nlanguage = de\n", true, 0},
        {"[general]\nghost = no\n", true, 1},
        {"[general]\nghost = off\nghost = maybe\n", false, 1},
        {"[sound]\nghost = off\n", true, 1},  // not a sound setting
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const Preferences p = ParsePreferences(c.text, "pomelane.ini", KnowsGerman);
        const std::string said = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " said: " + said);
        EXPECT_EQ(p.ghost, c.ghost);
        EXPECT_EQ(Lines(said), c.complaints);
    }
}

TEST(Preferences, WhatIsWrittenReadsBackTheSame) {
    Preferences p;
    p.effects = 4;
    p.music = 0;
    ASSERT_TRUE(plat::Bind(&p.keys, Action::power, plat::KeyOfName("Right Ctrl")));
    ASSERT_TRUE(plat::Bind(&p.keys, Action::fly_up, plat::KeyOfName("Space")));  // camera takes R
    p.language = "ja";
    p.ghost = false;
    testing::internal::CaptureStderr();
    const Preferences q = ParsePreferences(FormatPreferences(p), "pomelane.ini", KnowsGerman);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(q.effects, 4);
    EXPECT_EQ(q.music, 0);
    EXPECT_EQ(q.language, "ja");
    EXPECT_FALSE(q.ghost);
    for (int i = 0; i < plat::kActionCount; ++i) EXPECT_EQ(q.keys.key[i], p.keys.key[i]) << plat::InfoOf(Action(i)).name;
    EXPECT_EQ(plat::KeyName(q.keys[Action::camera]), "R");
    EXPECT_EQ(PreferencesPathBeside("/home/a/.config/pomelane/data.txt"), "/home/a/.config/pomelane/pomelane.ini");
    EXPECT_EQ(PreferencesPathBeside("data.txt"), "pomelane.ini");
}

}  // namespace
