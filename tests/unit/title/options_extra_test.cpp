// The options' second page, the controls screen, the how-to pages and the first start's offer,
// driven by keys through whole frames of the front end.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/system/translate.h"
#include "unit/title/title_fixture.h"

namespace titletest {
namespace {

class Extras : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        if (IsSkipped()) return;
        titleRun.Alpha = 0;  // a later visit: no opening
        StartInit();
        Frames(1);
        Settle();
    }
    // From the title menu onto the options, the cursor on row.
    void ToOptionsRow(int row) {
        Press(plat::VK_DOWN);
        Press('Z');
        ASSERT_EQ(title.SceneFlg, -1);
        for (int r = 0; r < row; ++r) Press(plat::VK_DOWN);
        ASSERT_EQ(title.OptionTriangleFlg, row);
    }
};

TEST_F(Extras, TheSecondPageScrollsInBelowTheOriginalRowsAndOut) {
    ToOptionsRow(1);
    EXPECT_EQ(titleExtras.MorePage.Now, 0);
    Press(plat::VK_DOWN);
    Frames(20);
    EXPECT_EQ(title.OptionTriangleFlg, kRowEffects);
    EXPECT_EQ(titleExtras.MorePage.Now, 20);
    EXPECT_EQ(title.TitleMoji.Now, 20) << "the lettering scrolls away with the page";

    Press(plat::VK_LEFT);
    Press(plat::VK_LEFT);
    EXPECT_EQ(app.Prefs.effects, 8);
    Press(plat::VK_DOWN);
    for (int i = 0; i < 12; ++i) Press(plat::VK_RIGHT);
    EXPECT_EQ(app.Prefs.music, 10) << "no step above the top";
    for (int i = 0; i < 12; ++i) Press(plat::VK_LEFT);
    EXPECT_EQ(app.Prefs.music, 0) << "none below silence";
    for (int i = 0; i < 5; ++i) Press(plat::VK_DOWN);
    EXPECT_EQ(title.OptionTriangleFlg, kLastOptionRow) << "the cursor stops at the last row";

    // Z on a volume row leaves the options as on the original rows; the page goes back.
    for (int r = kLastOptionRow; r > kRowEffects; --r) Press(plat::VK_UP);
    Press('Z');
    Frames(20);
    EXPECT_EQ(title.SceneFlg, 1);
    EXPECT_EQ(title.OptionTriangleFlg, 0);
    EXPECT_EQ(titleExtras.MorePage.Now, 0);
    EXPECT_EQ(title.TitleMoji.Now, 0);
    EXPECT_EQ(app.Prefs.effects, 8);
}

TEST_F(Extras, TheLanguageRowListsAutomaticJapaneseAndEachCatalogAndAppliesAtOnce) {
    ToOptionsRow(kRowLanguage);
    Press(plat::VK_RIGHT);
    EXPECT_EQ(app.Prefs.language, "ja");
    EXPECT_EQ(plat::language.code, "");
    Press(plat::VK_RIGHT);
    EXPECT_EQ(app.Prefs.language, "en") << "the build's catalogs follow, English first";
    EXPECT_EQ(plat::language.code, "en");
    EXPECT_STREQ(_("言語"), "Language");
    EXPECT_NE(title.lpText, nullptr);
    for (int i = 0; i < 20; ++i) Press(plat::VK_RIGHT);
    EXPECT_EQ(app.Prefs.language, plat::InstalledLanguages().back());
    for (int i = 0; i < 25; ++i) Press(plat::VK_LEFT);
    EXPECT_EQ(app.Prefs.language, "auto");
    EXPECT_EQ(plat::language.code, "") << "the test's locale is C";
    plat::ResetLanguage();
}

TEST_F(Extras, AChosenActionTakesTheNextKeyAndTheOldOwnerSwaps) {
    ToOptionsRow(kRowControls);
    Press('Z');
    ASSERT_EQ(titleExtras.Screen, kExtraControls);
    Press(plat::VK_DOWN);
    Press(plat::VK_DOWN);
    Press(plat::VK_DOWN);
    Press(plat::VK_DOWN);
    ASSERT_EQ(titleExtras.ControlsCursor, int(plat::Action::ok));
    Key('Z', true);
    Frames(1);
    EXPECT_EQ(titleExtras.Capturing, 1);
    Frames(3);  // Z still held: it is not taken as the new key
    EXPECT_EQ(titleExtras.Capturing, 1);
    Key('Z', false);
    Frames(1);
    plat::PressKey(plat::KeyOfName("X"), true);
    Frames(1);
    plat::PressKey(plat::KeyOfName("X"), false);
    EXPECT_EQ(titleExtras.Capturing, 0);
    EXPECT_EQ(plat::KeyName(plat::bindings[plat::Action::ok]), "X");
    EXPECT_EQ(plat::KeyName(plat::bindings[plat::Action::cancel]), "Z");
    EXPECT_EQ(titleExtras.Screen, kExtraControls) << "the new key's press is not also taken as cancel";
    Settle();

    // Now Z cancels: back to the options, where the new keys work too.
    Press('X');  // the code of cancel: its key is Z now
    EXPECT_EQ(titleExtras.Screen, kExtraNone);
    EXPECT_EQ(title.SceneFlg, -1);

    // Reset to defaults from the controls' last row.
    Press('Z');  // the code of ok, on the controls row
    ASSERT_EQ(titleExtras.Screen, kExtraControls);
    Press(plat::VK_UP);
    ASSERT_EQ(titleExtras.ControlsCursor, kControlsResetRow);
    Press('Z');
    EXPECT_EQ(plat::KeyName(plat::bindings[plat::Action::ok]), "Z");
    EXPECT_EQ(plat::KeyName(plat::bindings[plat::Action::cancel]), "X");
}

TEST_F(Extras, TheHowToPagesTurnAndCloseWhereTheyWereOpened) {
    ToOptionsRow(kRowHowTo);
    Press('Z');
    ASSERT_EQ(titleExtras.Screen, kExtraHowTo);
    EXPECT_NE(titleExtras.lpGauge, nullptr);
    Press(plat::VK_LEFT);
    EXPECT_EQ(titleExtras.HowToPage, 0);
    Press(plat::VK_RIGHT);
    Press('Z');
    EXPECT_EQ(titleExtras.HowToPage, 2);
    Press(plat::VK_RIGHT);
    EXPECT_EQ(titleExtras.HowToPage, 2);
    Press('Z');
    EXPECT_EQ(titleExtras.Screen, kExtraNone);
    EXPECT_EQ(titleExtras.lpGauge, nullptr);
    EXPECT_EQ(title.SceneFlg, -1);
    EXPECT_EQ(title.OptionTriangleFlg, kRowHowTo);
}

// The page arrows at the foot of a middle page: the turned one ("previous") on the same line
// as the other, both within the picture.
TEST_F(Extras, TheHowToPageArrowsSitOnOneLineWithinThePicture) {
    ToOptionsRow(kRowHowTo);
    Press('Z');
    Press(plat::VK_RIGHT);
    ASSERT_EQ(titleExtras.HowToPage, 1);
    plat::NullDeviceClearLog(nd);
    Frames(1);
    std::vector<std::pair<float, float>> arrows;  // top and bottom of each
    for (const plat::NullDraw& d : plat::NullDeviceDraws(nd)) {
        if (d.kind != plat::NullDraw::ScreenQuad || d.texture != title.lpText) continue;
        const auto* v = reinterpret_cast<const plat::ScreenVertex*>(d.vertices.data());
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
        }
        // The arrow's 24 x 47 texels at 0.6.
        if (std::abs(x1 - x0 - 14.4f) < 0.1f && std::abs(y1 - y0 - 28.2f) < 0.1f) arrows.push_back({y0, y1});
    }
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(arrows[0].first, arrows[1].first, 0.01f);
    EXPECT_LE(std::max(arrows[0].second, arrows[1].second), 480.0f);
}

TEST_F(Extras, TheFirstStartOffersTheHowToPagesOnce) {
    // Without the offer, Z on the title starts the set-up.
    EXPECT_FALSE(OfferShown());
    app.OfferHowTo = true;
    ASSERT_TRUE(OfferShown());
    Press(plat::VK_DOWN);
    EXPECT_EQ(title.StartMenuFlg, 0) << "the menu waits while the offer is shown";
    Press('Z');
    EXPECT_EQ(titleExtras.Screen, kExtraNone) << "no was chosen";
    EXPECT_FALSE(app.OfferHowTo);
    EXPECT_EQ(title.SceneFlg, 1);

    app.OfferHowTo = true;
    Press(plat::VK_LEFT);
    Press('Z');
    EXPECT_EQ(titleExtras.Screen, kExtraHowTo);
    EXPECT_FALSE(app.OfferHowTo);
    Press('X');
    EXPECT_EQ(titleExtras.Screen, kExtraNone);
    EXPECT_EQ(title.SceneFlg, 1) << "back on the title";
    EXPECT_FALSE(OfferShown());
}

}  // namespace
}  // namespace titletest
