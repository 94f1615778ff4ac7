// The stage select's carousel sizes: the first course's page exactly as it always was, a page
// of six with the stage in front full size and the others smaller, growing as they turn in.
#include "title/stage_pages.h"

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

}  // namespace
}  // namespace titletest
