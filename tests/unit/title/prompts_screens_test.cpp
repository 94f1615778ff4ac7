// Every screen that names a control names the one in the player's hand: with the original
// keys, with keys bound anew, and with a pad of each family the name drawn changes.
#include <set>
#include <string>
#include <vector>

#include "gfx/prompt_draw.h"
#include "platform/input/prompts.h"
#include "platform/video/font.h"
#include "records/record_marks.h"
#include "records/records_store.h"
#include "records/records_screen.h"
#include "records/replay_prompt.h"
#include "records/replay_session.h"
#include "unit/title/title_fixture.h"

namespace titletest {
namespace {

using plat::Action;
namespace pg = pad_glyphs;

// How the player holds the game in each case, and what ok and cancel must be shown as.
struct Hand {
    // Shown by SCOPED_TRACE and in failure messages, so a failing expectation says which way of
    // holding the game it came from.
    const char* name;
    // Any value from 0 up is passed through plat::PadFamily to NotePadPress, and Check then
    // expects a glyph from the pad sheet; a negative value notes a key press instead, and no glyph
    // may be drawn.
    int family;  // -1: the keyboard
    // When set, Hold binds ok, cancel and power to J, K and Space on top of the default bindings.
    bool rebound;
    // The expected names are the strings the prompt log records: "key:" and the key's name for the
    // keyboard, "pad:", the family and the button for a pad.
    const char* ok;
    const char* cancel;
    const char* power;
};
// Six cases, the first two on the keyboard and one for each pad family after them; the race
// caption test takes the first four of them by index.
const Hand kHands[] = {
    {"default keys", -1, false, "key:Z", "key:X", "key:左シフト"},
    {"rebound keys", -1, true, "key:J", "key:K", "key:スペース"},
    {"xbox pad", pg::kXbox, false, "pad:xbox:a", "pad:xbox:b", "pad:xbox:x"},
    {"playstation pad", pg::kPlayStation, false, "pad:playstation:cross", "pad:playstation:circle",
     "pad:playstation:square"},
    {"nintendo pad", pg::kNintendo, false, "pad:nintendo:a", "pad:nintendo:b", "pad:nintendo:x"},
    {"neutral pad", pg::kNeutral, false, "pad:neutral:south", "pad:neutral:east", "pad:neutral:west"},
};

// Brings the front end to its menu with fonts and record marks loaded, then lets each test hold
// the game one way after another in a loop; Hold must come before the frame that is inspected.
class PromptScreens : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        // Nothing after this runs when the base fixture skips, which is why TearDown releases art
        // and fonts only when there is a device.
        if (IsSkipped()) return;
        SetFont(&app.lpFont, "", 12);
        SetFont(&app.lpFont1, "HG丸ｺﾞｼｯｸM-PRO", 30);
        SetFont(&app.lpFont2, "HG丸ｺﾞｼｯｸM-PRO", 23);
        // Alpha at 0 before StartInit sends the first frame straight to the menu, as on a later
        // visit of the run, so the opening never plays here.
        titleRun.Alpha = 0;
        StartInit();
        Frames(1);
        Settle();
        // The records screen draws from recordMarks.lpRecords, which the race caption test picks
        // its quads by.
        LoadRecordMarks();
    }
    void TearDown() override {
        if (device) {
            ReleaseRecordMarks();
            ReleasePromptArt();
            // Each font pointer is set to null after its release, so nothing later holds a pointer
            // to a released font.
            for (plat::Font** f : {&app.lpFont, &app.lpFont1, &app.lpFont2}) {
                plat::ReleaseFont(*f);
                *f = nullptr;
            }
        }
        // Done whether or not there is a device, so the next test does not start with the last key
        // or pad noted here.
        plat::ResetPrompts();
        // The replay test sets Playing; a fresh session keeps that from reaching later tests.
        replaySession = ReplaySession{};
        TitleTest::TearDown();
    }
    // Puts the game in the hand's keys or pad; the next frame shows it.
    static void Hold(const Hand& h) {
        // Back to the defaults every time, so a rebound hand earlier in a loop does not leave J, K
        // or Space bound for the next one.
        plat::bindings = plat::KeyBindings{};
        if (h.rebound) {
            plat::Bind(&plat::bindings, Action::ok, plat::KeyOfName("J"));
            plat::Bind(&plat::bindings, Action::cancel, plat::KeyOfName("K"));
            plat::Bind(&plat::bindings, Action::power, plat::KeyOfName("Space"));
        }
        // The preferences get the same bindings as the live table, so whichever of the two a
        // screen reads, it names the same key.
        app.Prefs.keys = plat::bindings;
        if (h.family < 0) plat::NoteKeyPress();
        else plat::NotePadPress(plat::PadFamily(h.family));
    }
    // One frame of the front end as the loop begins it; what its prompts drew.
    std::set<std::string> FrontEndFrame() {
        // A new prompt frame, so PromptsDrawn afterwards lists only this frame's names; the replay
        // test relies on this when it expects an empty list.
        plat::BeginPromptFrame();
        // Clearing the draw log here lets GlyphDrawn see only this frame's draws.
        plat::NullDeviceClearLog(nd);
        StartFrame();
        plat::AdvanceFakeClock(16);
        return Drawn();
    }
    static std::set<std::string> Drawn() {
        // A set collapses a name drawn twice and gives count() lookups; the order of drawing is of
        // no concern to the checks.
        return std::set<std::string>(plat::PromptsDrawn().begin(), plat::PromptsDrawn().end());
    }
    // Whether a glyph of the pad sheet was drawn since the log was cleared.
    bool GlyphDrawn() const {
        for (const plat::NullDraw& d : plat::NullDeviceDraws(nd))
            if (promptArt.lpPad && d.texture == promptArt.lpPad) return true;
        return false;
    }
    // Each wanted name must be among those drawn, and others may be drawn too; the glyph check
    // then requires pad-sheet art for a pad and none for the keyboard.
    void Check(const Hand& h, const std::set<std::string>& drawn, std::vector<const char*> want) {
        SCOPED_TRACE(h.name);
        for (const char* w : want) EXPECT_TRUE(drawn.count(w)) << "missing " << w;
        EXPECT_EQ(GlyphDrawn(), h.family >= 0) << "a pad's glyph, a key's name";
    }
};

// Each hand gets a fresh RecordsScreenInit; only the second call after it is measured, the log
// being cleared between the two calls.
TEST_F(PromptScreens, TheRecordsScreenNamesWatchAndBack) {
    for (const Hand& h : kHands) {
        app.Mode = kRecordsMode;
        RecordsScreenInit();
        Hold(h);
        plat::AdvanceFakeClock(16);
        RecordsScreen();  // the gate's first call
        plat::AdvanceFakeClock(16);
        plat::NullDeviceClearLog(nd);
        RecordsScreen();
        Check(h, Drawn(), {h.ok, h.cancel});
        // Exactly two names, watch and back; a third prompt on this screen would fail here even if
        // ok and cancel were right.
        EXPECT_EQ(plat::PromptsDrawn().size(), 2u) << h.name;
    }
}

// The race caption names the right control, and only on a stage row with a record; however
// wide the control, the caption ends where it always does, its words after the control.
TEST_F(PromptScreens, TheRecordsScreensRaceCaptionNamesRight) {
    // Each case pairs a hand with the name its right control should have; the rebound case also
    // binds right to D.
    const struct {
        Hand hand;
        const char* right;
        bool rebound;
    } cases[] = {
        {kHands[0], "key:→キー", false},
        {kHands[1], "key:D", true},
        {kHands[2], "pad:xbox:dpright", false},
        {kHands[3], "pad:playstation:dpright", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand.name);
        app.Mode = kRecordsMode;
        RecordsScreenInit();
        // Sets the record of the stage under cursor row 1, so row 0 has no record and row 1 has
        // one.
        recordsStore.Table.stages[StageRecordKey(1)].set = true;
        Hold(c.hand);
        // Bound after Hold, since Hold resets the bindings to the defaults first.
        if (c.rebound) plat::Bind(&plat::bindings, Action::right, plat::KeyOfName("D"));
        std::set<std::string> drawn[2];
        // Left at -1 and 0 unless row 1 draws a quad in the caption's band; the checks below would
        // then fail.
        float wordsLeft = -1, wordsScale = 0;
        for (int row = 0; row < 2; ++row) {
            recordsScreen.Cursor = row;  // stage 1 has no record, stage 2 has
            plat::AdvanceFakeClock(16);
            plat::NullDeviceClearLog(nd);
            plat::BeginPromptFrame();
            RecordsScreen();
            drawn[row] = Drawn();
            for (const plat::NullDraw& d : plat::NullDeviceDraws(nd)) {
                // Only row 1 is measured, and only screen quads cut from the records sheet count.
                if (row == 0 || d.kind != plat::NullDraw::ScreenQuad || d.texture != recordMarks.lpRecords) continue;
                const auto* v = reinterpret_cast<const plat::ScreenVertex*>(d.vertices.data());
                // The caption's words are taken as the quad whose first vertex lies in y 56 to 63;
                // if several do, the last one drawn is kept.
                if (v[0].y >= 56 && v[0].y < 64) {
                    wordsLeft = v[0].x;
                    // Drawn width over the width of the kRace source rectangle; a rectangle 200
                    // wide drawn 150 wide gives 0.75.
                    wordsScale = (v[1].x - v[0].x) / float(records_sheet::kRace[2] - records_sheet::kRace[0]);
                }
            }
        }
        EXPECT_FALSE(drawn[0].count(c.right)) << "a row without a record offers no race";
        EXPECT_TRUE(drawn[1].count(c.right));
        // The words' ink ends at the caption's right end whatever the control before them.
        ASSERT_GT(recordMarks.RaceInk, 20);
        // RaceInk must lie inside the rectangle, at least 20 from both of its edges.
        ASSERT_LT(recordMarks.RaceInk, records_sheet::kRace[2] - records_sheet::kRace[0] - 20);
        // Left edge plus the ink's drawn length: left 500, ink 150, scale 0.78 gives 617, the end
        // the caption must reach whatever the control's width.
        EXPECT_NEAR(wordsLeft + recordMarks.RaceInk * wordsScale, 617, 1);
        EXPECT_GE(wordsScale, 0.6f);
    }
    // The table was changed above; clearing it keeps the set record out of later tests.
    recordsStore.Table = RecordsTable{};
}

TEST_F(PromptScreens, TheHowToGaugesPageNamesOkAndPower) {
    OpenHowTo();
    titleExtras.HowToPage = 1;
    for (const Hand& h : kHands) {
        Hold(h);
        Check(h, FrontEndFrame(), {h.ok, h.power});
    }
}

TEST_F(PromptScreens, TheHowToKeysPageListsTheBoundKeysAndThePadsGlyphs) {
    OpenHowTo();
    for (const Hand& h : kHands) {
        Hold(h);
        const std::set<std::string> drawn = FrontEndFrame();
        SCOPED_TRACE(h.name);
        // The keys stay listed for every hand, J for the rebound one and Z otherwise.
        EXPECT_TRUE(drawn.count(h.rebound ? "key:J" : "key:Z")) << "the keys stay listed with a pad in hand";
        EXPECT_TRUE(GlyphDrawn()) << "and the pad's glyphs beside them";
        // The keyboard cases expect the Xbox family's start glyph.
        const std::string family = h.family < 0 ? "xbox" : plat::PadFamilyName(plat::PadFamily(h.family));
        EXPECT_TRUE(drawn.count("pad:" + family + ":start")) << "the last pad's family, Xbox-style before any";
    }
}

TEST_F(PromptScreens, TheFirstStartOfferNamesOkAndCancel) {
    app.OfferHowTo = true;
    // Each hand's frame is checked only once the offer is known to be shown.
    ASSERT_TRUE(OfferShown());
    for (const Hand& h : kHands) {
        Hold(h);
        Check(h, FrontEndFrame(), {h.ok, h.cancel});
    }
}

TEST_F(PromptScreens, TheControlsPageShowsEachActionsKeyAndTheFamilysGlyphs) {
    OpenControls();
    for (const Hand& h : kHands) {
        Hold(h);
        const std::set<std::string> drawn = FrontEndFrame();
        SCOPED_TRACE(h.name);
        const std::string family = h.family < 0 ? "xbox" : plat::PadFamilyName(plat::PadFamily(h.family));
        EXPECT_TRUE(drawn.count("pad:" + family + ":dpleft")) << "left on the d-pad";
        EXPECT_TRUE(drawn.count("pad:" + family + ":lstickleft")) << "and on the stick";
        EXPECT_TRUE(GlyphDrawn());
    }
}

TEST_F(PromptScreens, AReplayNamesHowToSpeedItUpAndStopIt) {
    replaySession.Playing = true;
    // Mode 1 while playing; the mode is put back to 0 at the end of the test.
    app.Mode = 1;
    for (const Hand& h : kHands) {
        Hold(h);
        plat::BeginPromptFrame();
        plat::NullDeviceClearLog(nd);
        DrawReplayPrompt();
        Check(h, Drawn(), {h.ok, h.cancel});
    }
    replaySession.Playing = false;
    plat::BeginPromptFrame();
    DrawReplayPrompt();
    // With the session not playing, the prompt frame stays empty.
    EXPECT_TRUE(plat::PromptsDrawn().empty()) << "nothing over a round that is played";
    app.Mode = 0;
}

}  // namespace
}  // namespace titletest
