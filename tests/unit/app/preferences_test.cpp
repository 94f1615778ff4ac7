/*
 * Checks how preferences text is parsed, formatted, read from disk and placed beside the data
 * file. ParsePreferences takes the text, a file name for its messages and a predicate telling
 * which language codes are installed. Each line it cannot take writes one line to stderr and
 * leaves that setting at its default: effects and music 10, ok on Z, cancel on X, language auto,
 * ghost on. Formatting is checked by parsing its output back, and by merging into an existing
 * file's text. Files too large or not regular are refused both on read and on write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/preferences.h"
#include "platform/input/bindings.h"

namespace {

using plat::Action;

// Each complaint ends in exactly one line feed, so counting them counts complaints.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Only "de" is reported as installed, so a language code such as "tlh" is refused.
bool KnowsGerman(const std::string& code) { return code == "de"; }

// Each case gives the text, the values expected afterwards, how many complaint lines stderr gets,
// and a piece of the last one. Binding ok to X, which cancel holds, hands Z to cancel instead of
// failing.
TEST(Preferences, EachLineIsTakenOrNamedOnStderrAndDefaulted) {
    const struct {
        const char* text;
        int effects, music;
        const char* okKey;      // SDL's name of the key bound to ok
        const char* cancelKey;  // and to cancel
        const char* language;
        int complaints;
        const char* said;  // in the last complaint
    } cases[] = {
        // Good.
        {"[sound]\neffects = 3\nmusic = 0\n[keys]\nok = J\n[general]\nlanguage = de\n", 3, 0, "J", "X", "de", 0, ""},
        {"[sound]\r\n  music=10  \r\n# a comment\n; another\n\n", 10, 10, "Z", "X", "auto", 0, ""},
        {"[keys]\nok = left shift\npower = Z\n", 10, 10, "Left Shift", "X", "auto", 0, ""},
        // A key another action holds swaps with it.
        {"[keys]\nok = X\n", 10, 10, "X", "Z", "auto", 0, ""},
        // A byte-order mark, as some editors save, before the first section.
        {"\xEF\xBB\xBF[sound]\nmusic = 3\n", 10, 3, "Z", "X", "auto", 0, ""},
        // Missing: every default.
        {"", 10, 10, "Z", "X", "auto", 0, ""},
        // Damaged.
        {"[sound]\neffects 4\n", 10, 10, "Z", "X", "auto", 1, "line 2: 'effects 4' is not a setting"},
        {"[sound]\neffects = loud\nmusic = -1\n", 10, 10, "Z", "X", "auto", 2, "line 3: music = -1 is not a volume"},
        {"[video]\nwidth = 800\nheight = 600\n[sound]\nmusic = 2\n", 10, 2, "Z", "X", "auto", 1,
         "line 1: unknown section [video]"},
        {"[sound]\nbass = 3\n[keys]\njump = Z\nok = NoSuchKey\n", 10, 10, "Z", "X", "auto", 3,
         "line 5: no key is called 'NoSuchKey'; ok keeps its key"},
        {"[keys]\nok = Escape\n", 10, 10, "Z", "X", "auto", 1, "line 2: Escape cannot be bound (it quits); ok keeps its key"},
        {"[general]\nlanguage = tlh\n", 10, 10, "Z", "X", "auto", 1, "no language 'tlh' is installed"},
        // Control bytes quoted from the file reach the terminal escaped.
        {"\xff\xfe[sound\x01\n", 10, 10, "Z", "X", "auto", 1, "'\\xFF\\xFE[sound\\x01' is not a setting"},
        // A name SDL makes a key of that no key sends, and whose name reads back as another.
        {"[keys]\nok = \xC1W\n", 10, 10, "Z", "X", "auto", 1, "no key is called '\\xC1W'; ok keeps its key"},
        {"[keys]\nok = \x1b]0;owned\x07\n", 10, 10, "Z", "X", "auto", 1, "no key is called '\\x1B]0;owned\\x07'"},
        // Out of range.
        {"[sound]\neffects = 11\nmusic = 100\n", 10, 10, "Z", "X", "auto", 2, "music = 100 is not a volume"},
        {"[sound]\neffects = 0\nmusic = 010\n", 0, 10, "Z", "X", "auto", 1, "music = 010 is not a volume"},
    };
    for (const auto& c : cases) {
        // Stderr is captured around each parse alone, so the complaints are counted per case.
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
        // At least one complaint must name the file and a line, and the expected text is searched
        // for only after the last "pomelane:", so it must be in the last complaint.
        if (c.complaints) {
            EXPECT_NE(said.find("pomelane.ini line "), std::string::npos);
            EXPECT_NE(said.substr(said.rfind("pomelane:")).find(c.said), std::string::npos);
        }
    }
}

// Only "on" and "off" are taken, and only under [general]; any other value or section is one
// complaint and leaves the value as it was, so a later bad line does not undo an earlier "off".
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

// Non-default values are formatted and parsed back, which must raise no complaint and give every
// action its key again.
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
    // The file name after the last slash is replaced by pomelane.ini; a path with no folder gives
    // the bare name.
    EXPECT_EQ(PreferencesPathBeside("/home/a/.config/pomelane/data.txt"), "/home/a/.config/pomelane/pomelane.ini");
    EXPECT_EQ(PreferencesPathBeside("data.txt"), "pomelane.ini");
}

TEST(Preferences, WritingBackKeepsWhatTheGameDoesNotSet) {
    // Comments, blank lines, unknown sections and settings stay where they are; the game's own
    // settings take their lines' places, the missing ones join their section's end.
    const std::string old =
        "\xEF\xBB\xBF# my settings\n[sound]\n; quieter at night\nmusic = 2\nbass = 11\n\n[video]\nwidth = 800\n"
        "[keys]\nok = NoSuchKey\njump = Q\n";
    // Only effects, music and language differ from the defaults, so everything else in the
    // expected text is written at its default value.
    Preferences p;
    p.effects = 4;
    p.music = 7;
    p.language = "ja";
    // The unknown-key line for ok becomes "ok = Z", the unknown jump line is kept, effects joins
    // the end of [sound] after its blank line, and [general] is added at the end because old has
    // none.
    const std::string text = FormatPreferences(p, old);
    std::string keys;
    // Expected lines for every action but ok, in action order, since ok already has a line of its
    // own in old.
    for (int i = 0; i < plat::kActionCount; ++i)
        if (Action(i) != Action::ok)
            keys += std::string(plat::InfoOf(Action(i)).name) + " = " + plat::KeyName(p.keys.key[i]) + "\n";
    EXPECT_EQ(text, "\xEF\xBB\xBF# my settings\n[sound]\n; quieter at night\nmusic = 7\nbass = 11\n\neffects = 4\n"
                    "[video]\nwidth = 800\n[keys]\nok = Z\njump = Q\n" +
                        keys + "[general]\nlanguage = ja\nghost = on\n");
    testing::internal::CaptureStderr();
    const Preferences q = ParsePreferences(text, "pomelane.ini", KnowsGerman);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(q.effects, 4);
    EXPECT_EQ(q.music, 7);
    EXPECT_EQ(q.language, "ja");
    // Merging into its own output changes nothing, and an empty old text gives the same result as
    // no old text.
    EXPECT_EQ(FormatPreferences(q, text), text) << "a second write changes nothing";
    EXPECT_EQ(FormatPreferences(p, ""), FormatPreferences(p));
}

TEST(Preferences, AFileTooLargeOrNotRegularIsLeftAsItIs) {
    // Refused before it is read whole (or waited on), and then never written over.
    char tmpl[] = "/tmp/pomelane-prefs-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const std::filesystem::path huge = dir / "huge.ini", fifo = dir / "fifo.ini";
    // 18 bytes of settings, then "# ", 70000 x and a line feed: 70021 bytes, past the 65536 limit.
    std::ofstream(huge) << "[sound]\nmusic = 3\n# " << std::string(70000, 'x') << "\n";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, why] : {std::pair{huge, "it is larger than 65536 bytes"}, std::pair{fifo, "it is not a regular file"}}) {
        bool unreadable = false;
        testing::internal::CaptureStderr();
        const Preferences p = ReadPreferences(path.string(), &unreadable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "pomelane: cannot read " + path.string() + ": " + why + "\n");
        EXPECT_TRUE(unreadable);
        // The music = 3 line in the huge file is never taken: the defaults come back.
        EXPECT_EQ(p.music, 10);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WritePreferences(path.string(), p));
        testing::internal::GetCapturedStderr();
    }
    // Size and kind unchanged show that the refused write left both files as they were.
    EXPECT_EQ(std::filesystem::file_size(huge), 70021u);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove_all(dir);
}

}  // namespace
