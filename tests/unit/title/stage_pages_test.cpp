// The stage select's carousel sizes: the first course's page exactly as it always was, a page
// of six with the stage in front full size and the others smaller, growing as they turn in.
#include "title/stage_pages.h"

#include "platform/system/translate.h"
#include "stages/stage_list.h"
#include "unit/title/title_fixture.h"

namespace titletest {
namespace {

TEST_F(TitleTest, CarouselPreviewsKeepTheirSizeOnThreeAndShrinkAwayFromTheFrontOnSix) {
    ASSERT_GE(CourseCount(), 2);
    title.StagePage = 0;
    ASSERT_EQ(PageStages(), 3);
    for (float angle : {0.0f, 120.0f, 180.0f, 240.0f, 300.0f, -90.0f, 480.0f})
        EXPECT_EQ(StagePreviewScale(angle), 7.0f) << angle;

    title.StagePage = 1;
    ASSERT_EQ(PageStages(), 6);
    const struct {
        float angle, scale;
    } cases[] = {
        {120, 7},       // in front
        {480, 7},       // a turn further round: still in front
        {-240, 7},
        {90, 5.25f},    // half way from a neighbour's place to the front
        {150, 5.25f},
        {60, 3.5f},     // the neighbours' places and beyond
        {180, 3.5f},
        {300, 3.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(StagePreviewScale(c.angle), c.scale, 1e-4f) << c.angle;
}

// The description beside the carousel: a built-in stage's own words; a player's stage that
// writes none says its level and its name instead of leaving the panel empty.
TEST_F(TitleTest, APlayersStageWithoutADescriptionShowsItsLevelAndName) {
    LoadStageList();
    const int first = FirstPlayerStage();
    StageDescription green;
    green.Name = "First green";
    green.Difficulty = 3;
    StageDescription told = green;
    told.SelectText = "Over the wall!";
    stageList.Stages.push_back(green);
    stageList.Stages.push_back(told);

    ASSERT_FALSE(StageAt(0).SelectText.empty());
    EXPECT_EQ(StageSelectText(0), _(StageAt(0).SelectText.c_str()));
    EXPECT_EQ(StageSelectText(first), "Level. ★★★\nFirst green");
    EXPECT_EQ(StageSelectText(first + 1), "Over the wall!");
    EXPECT_EQ(StageSelectText(first + 2), "");  // no such stage
    LoadStageList();
}

}  // namespace
}  // namespace titletest
