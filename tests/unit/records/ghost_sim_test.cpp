// The ghost's path taken a slice at a time from a recorded round, on the null device.
#include "records/ghost_sim.h"

#include <gtest/gtest.h>

#include "gfx/xfile.h"
#include "records/records_store.h"
#include "round/round_start.h"
#include "unit/round/round_fixture.h"

namespace {

class GhostSimTest : public test::AssetRoundTest {};

// The strike costs the most of all the path's frames, so it never shares a slice: the slice in
// which a stroke begins ran that one frame. And the path is the record's whole round, the same
// however it was sliced.
TEST_F(GhostSimTest, EverySwingHasASliceOfItsOwn) {
    Replay r;
    ASSERT_TRUE(LoadReplayFile(POMELANE_SOURCE_DIR "/tests/e2e/replays/recorded/human_station.rpl", &r,
                               ReplayFile::Named));
    const int chars[1] = {r.players[0].No}, com[1] = {0};
    ASSERT_TRUE(StartRoundForTest(1, chars, com, r.StageNo));
    XFILE can;
    LoadMesh(&can, "XFile/Can.x");

    GhostSim sliced;
    ASSERT_TRUE(sliced.Begin(r, can));
    int slices = 0;
    while (sliced.Running() && slices < 100000) {
        const size_t strokes = sliced.Track().Strokes.size();
        const long frames = sliced.FramesRun();
        sliced.Slice(2.0);
        ++slices;
        if (sliced.Track().Strokes.size() > strokes) {
            EXPECT_EQ(sliced.FramesRun() - frames, 1) << "stroke " << strokes + 1 << " began in a slice of several frames";
        }
    }
    ASSERT_TRUE(sliced.Done());
    EXPECT_GE(sliced.Track().Strokes.size(), 2u);

    GhostSim whole;  // slices with time for everything
    ASSERT_TRUE(whole.Begin(r, can));
    for (int i = 0; i < 1000 && whole.Running(); ++i) whole.Slice(1e9);
    ASSERT_TRUE(whole.Done());
    EXPECT_EQ(whole.FramesRun(), sliced.FramesRun());
    ASSERT_EQ(whole.Track().Strokes.size(), sliced.Track().Strokes.size());
    for (size_t i = 0; i < whole.Track().Strokes.size(); ++i) {
        const GhostStroke &a = whole.Track().Strokes[i], &b = sliced.Track().Strokes[i];
        EXPECT_EQ(a.Dasu, b.Dasu) << i;
        ASSERT_EQ(a.Flight.size(), b.Flight.size()) << i;
        if (!a.Flight.empty()) {
            EXPECT_EQ(a.Flight.back().Pos, b.Flight.back().Pos) << i;
        }
    }
    EXPECT_EQ(whole.Track().End.Pos, sliced.Track().End.Pos);
    EXPECT_EQ(whole.Track().Holed, sliced.Track().Holed);
    whole.Release();
    sliced.Release();
    ReleaseMesh(&can);
}

}  // namespace
