/*
 * Tests how a can is ruled out of bounds and what follows, on the null device: which positions
 * count as out in flight and at rest on each stage, the frame timeline of the sign and the stroke
 * penalty and can reset it ends with, where and how the sign is drawn, and the dent notice and can
 * exchange for a resting can dented to its limit. The fixture moves into the asset tree so a real
 * can mesh can be loaded, hands the game two textures whose quads are then picked out of the null
 * device's draw log by pointer, and sets flags that skip the intro. Tests drive either single
 * steps (FlightOBTest, RestOBTest, OB, CanTrade) or whole GameFrame calls and count frames.
 */
#include "play/out_of_bounds.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "gfx/gfx.h"
#include "platform/video/texture.h"
#include "round/game.h"
#include "unit/play/mesh_fixture.h"
#include "unit/round/round_fixture.h"

namespace {

using plat::Vec3;

class OutOfBounds : public test::RoundTest {
protected:
    // Given to game.lpGameText; the sign's quads are found by matching draws against this pointer.
    plat::Texture* text = nullptr;
    // Given to game.lpCanOB; the dent notice's quads are counted by this pointer.
    plat::Texture* notice = nullptr;

    // The working directory before SetUp, changed back to last in TearDown so later tests run
    // where they started.
    std::string back;

    void SetUp() override {
        test::RoundTest::SetUp();
        // In the asset tree, so that a fresh can is really loaded.
        char* cwd = getcwd(nullptr, 0);
        // getcwd with a null buffer allocates the string with malloc, hence the free after copying
        // it.
        back = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
        // A fresh graphics state, so fade counters such as FadeOutCount start at zero.
        gfx = GfxState{};
        text = plat::CreateTexture(1024, 1024);
        notice = plat::CreateTexture(512, 256);
        game.lpGameText = text;
        game.lpCanOB = notice;
        // Labels start as the identity permutation 0..9; the exchange tests rely on it being a
        // permutation, and the sequence test on slot 0 no longer holding 0 after an exchange.
        for (int i = 0; i < 10; i++) game.CanTexNo[i] = i;
        // Past the intro, the player's abilities and camera in place.
        game.DrawMissionFlg = 1;
        game.CharParaInit = 1;
        game.Iniflg = 1;
    }
    void TearDown() override {
        // The game's pointers are cleared before the textures are released so nothing holds a
        // released texture.
        game.lpGameText = nullptr;
        game.lpCanOB = nullptr;
        plat::ReleaseTexture(text);
        plat::ReleaseTexture(notice);
        // Releases the can meshes that CanTrade loads from the asset tree during a test.
        for (_CAN& c : game.Can) ReleaseMesh(&c.Mesh);
        test::RoundTest::TearDown();
        EXPECT_EQ(chdir(back.c_str()), 0);
    }
    _CAN& can() { return game.Can[0]; }
    // Read on every call, so it follows game.StageNo when a test changes it.
    int& strokes() { return game.CharBox[0].Dasu[game.StageNo]; }
    // The screen quads drawn from a texture since the log was last cleared.
    std::vector<const plat::NullDraw*> QuadsOf(const plat::Texture* t) const {
        // Pointers point into the device's log and are only good until it is cleared or added to.
        std::vector<const plat::NullDraw*> out;
        for (const plat::NullDraw& d : plat::NullDeviceDraws(nd))
            if (d.kind == plat::NullDraw::ScreenQuad && d.texture == t) out.push_back(&d);
        return out;
    }
    static plat::ScreenVertex Corner(const plat::NullDraw& d, int i) {
        plat::ScreenVertex v;
        // The vertices are raw bytes; memcpy avoids alignment and aliasing trouble. The tests read
        // corner 0 as top-left and corner 2 as bottom-right.
        std::memcpy(&v, d.vertices.data() + i * sizeof v, sizeof v);
        return v;
    }
};

// A position is out when the check leaves ShotFlg at -1; each case runs the flight check and then
// the rest check at the same spot.
TEST_F(OutOfBounds, ZonesAndTheirEdges) {
    struct Case { const char* what; int stage; Vec3 pos; int jump; bool flight, rest; };
    const Case cases[] = {
        {"y -10 is still in", 0, Vec3(0, -10, 0), 1, false, false},
        {"y -10.01 has fallen off", 0, Vec3(0, -10.01f, 0), 1, true, false},
        {"fallen off on the road stage too", 1, Vec3(0, -11, 0), 1, true, false},
        {"road's right end", 1, Vec3(3250, 7, 0), 1, true, false},
        {"just short of it", 1, Vec3(3249.9f, 7, 0), 1, false, false},
        {"road's left end", 1, Vec3(-3200, 7, 0), 1, true, false},
        {"just short of it", 1, Vec3(-3199.9f, 7, 0), 1, false, false},
        {"the road's ends only count on the road", 0, Vec3(3250, 7, 0), 1, false, false},
        {"right bin, near corner", 2, Vec3(-76, 50, 2060), 1, true, false},
        {"right bin, far corner", 2, Vec3(-22, 0, 2095), 1, true, false},
        {"left bin, near corner", 2, Vec3(-230, 50, 2060), 1, true, false},
        {"left bin, far corner", 2, Vec3(-177, 0, 2095), 1, true, false},
        {"between the bins is the goal", 2, Vec3(-122, 20, 2077), 1, false, false},
        {"beside the right bin", 2, Vec3(-21.9f, 20, 2077), 1, false, false},
        {"above the bins", 2, Vec3(-50, 50.01f, 2077), 1, false, false},
        {"in front of the bins", 2, Vec3(-50, 20, 2059.9f), 1, false, false},
        {"behind the bins", 2, Vec3(-50, 20, 2095.1f), 1, false, false},
        {"the bins only count in the classroom", 0, Vec3(-50, 20, 2077), 1, false, false},
        {"flying low over the strip", 1, Vec3(0, 20, 1000), 1, false, false},
        {"at rest on the strip", 1, Vec3(0, 7, 1000), 0, false, true},
        {"at rest on the strip's near edge", 1, Vec3(0, 7, 350), 0, false, false},
        {"at rest just inside it", 1, Vec3(0, 7, 350.1f), 0, false, true},
        {"at rest on its far edge", 1, Vec3(0, 7, 1560), 0, false, false},
        {"at rest on the footbridge", 1, Vec3(0, 280, 1000), 0, false, false},
        {"just below the footbridge's height", 1, Vec3(0, 279.9f, 1000), 0, false, true},
        {"the strip only on the road stage", 0, Vec3(0, 7, 1000), 0, false, false},
    };
    for (const Case& c : cases) {
        game.StageNo = c.stage;
        game.jumpFlg = c.jump;
        can().Pos = c.pos;
        game.ShotFlg = 6;
        FlightOBTest();
        EXPECT_EQ(game.ShotFlg == -1, c.flight) << "flight: " << c.what;
        // ShotFlg is set again because a positive flight check left it at -1; a still can (jump 0)
        // is checked in state 7, a moving one in 6, so the strip cases that only count at rest
        // never count in flight.
        game.ShotFlg = c.jump ? 6 : 7;
        RestOBTest();
        EXPECT_EQ(game.ShotFlg == -1, c.rest) << "rest: " << c.what;
    }
    // Whatever the turn state: a can lying on the strip while the player aims is out too.
    game.StageNo = 1;
    game.jumpFlg = 0;
    can().Pos = Vec3(0, 7, 1000);
    // The aiming state, ShotFlg 2, not the rolling or resting ones used above.
    game.ShotFlg = 2;
    RestOBTest();
    EXPECT_EQ(game.ShotFlg, -1);
}

// A can that stops on the strip is out in that very frame: the at-rest step never runs.
TEST_F(OutOfBounds, CanStoppingOnTheStripIsTakenOverInTheSameFrame) {
    test::HandMesh road;
    // A floor at height 0 across the whole stage gives the can something to come to rest on within
    // the frame.
    road.Floor(0);
    game.Stage.lpMesh = road.mesh.get();
    game.StageNo = 1;
    game.CharBox[0].Dasu[1] = 1;
    game.ShotFlg = 6;
    game.jumpFlg = 1;
    game.CanRollingFlg = 1;
    can().Pos = Vec3(0, 7, 1000);
    game.FlyPos = Vec3(0.1f, 0, 0);  // too slow to roll on
    GameFrame();
    EXPECT_EQ(game.jumpFlg, 0);
    EXPECT_EQ(game.ShotFlg, -1);
    EXPECT_EQ(turn.Change, 0) << "the at-rest step did not run";
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSOB), 1) << "the sign starts in the same frame";
    // Detached before the HandMesh goes out of scope, so the game keeps no pointer to a freed
    // mesh.
    game.Stage.lpMesh = nullptr;
}

// Falling off the stage: the sign bounces for 130 frames and flies off for 128, the first
// of those being the frame it stops bouncing; the penalty comes on the 75th fly-off frame.
TEST_F(OutOfBounds, SequenceChargesAStrokeAndPutsTheCanBackForTheSamePlayer) {
    game.ShotFlg = 6;
    game.jumpFlg = 1;
    strokes() = 2;
    game.CanPos = Vec3(40, 7, 300);
    // The can starts above the -10 line but falls by 10 in one frame, so it is out from frame 1:
    // the loop asserts ShotFlg -1 on every frame until it is resolved.
    can().Pos = Vec3(40, -5, 900);
    can().Hekomi = 1.2f;
    game.FlyPos = Vec3(0, -10, 3);
    game.CameraConditionFlg = 2;
    // Zero means not yet seen; frames are counted from 1.
    int flyOffFrom = 0, penaltyAt = 0, resolvedAt = 0, frame = 0;
    Vec3 heldAt;
    // The 400-frame cap makes a stuck sequence fail instead of hanging.
    while (frame < 400 && resolvedAt == 0) {
        GameFrame();
        frame++;
        // The position after the falling frame is the one that must then hold until the turn is
        // resolved.
        if (frame == 1) heldAt = can().Pos;
        if (flyOffFrom == 0 && obSign.OBFlg == 1) flyOffFrom = frame;
        if (penaltyAt == 0 && strokes() == 3) penaltyAt = frame;
        if (game.ShotFlg == 0) resolvedAt = frame;
        if (resolvedAt == 0) {
            ASSERT_EQ(game.ShotFlg, -1) << frame;
        }
        if (resolvedAt == 0 && frame > 1) {
            ASSERT_EQ(can().Pos, heldAt) << "the can stays put " << frame;
        }
    }
    EXPECT_EQ(flyOffFrom, 130);
    // With the fly-off starting at frame 130, the 75th fly-off frame is 204 and the 128th, when
    // ShotFlg becomes 0, is 257.
    EXPECT_EQ(penaltyAt, flyOffFrom + 74);
    EXPECT_EQ(resolvedAt, flyOffFrom + 127);
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSOB), 1);

    // A default-constructed OBState gives the values the sign must be reset to.
    const OBState start;
    EXPECT_EQ(obSign.OBPos, start.OBPos);
    EXPECT_EQ(obSign.Down, start.Down);
    EXPECT_EQ(obSign.OB_X, start.OB_X);
    EXPECT_EQ(obSign.OBFlg, 0);
    EXPECT_EQ(obSign.Size, start.Size);
    EXPECT_EQ(obSign.OBAlpha, 255);
    EXPECT_EQ(obSign.OBWaveFlg, 0);
    EXPECT_EQ(game.CharBox[0].OBFlg, 1);
    EXPECT_EQ(can().Pos, game.CanPos);
    EXPECT_EQ(game.FlyPos, Vec3(0, 0, 0));
    EXPECT_EQ(game.jumpFlg, 0);
    EXPECT_EQ(game.Iniflg, 0);
    EXPECT_EQ(game.CameraConditionFlg, 0);
    EXPECT_FLOAT_EQ(can().Hekomi, 0) << "a fresh can";
    EXPECT_NE(game.CanTexNo[0], 0) << "with a new label";
    EXPECT_EQ(strokes(), 3);

    // The 258th frame is the new turn of the same player, one stroke more.
    GameFrame();
    // Strokes went 2 to 3 at the penalty and 3 to 4 here.
    EXPECT_EQ(game.ShotFlg, 1);
    EXPECT_EQ(game.PlayerNo, 0);
    EXPECT_EQ(strokes(), 4);
}

TEST_F(OutOfBounds, SignIsDrawnAtItsPlaceScaledAndFading) {
    // Out of bounds is set directly, so OB can be stepped on its own, outside GameFrame.
    game.ShotFlg = -1;
    auto lastSign = [&]() -> const plat::NullDraw* {
        auto q = QuadsOf(text);
        return q.empty() ? nullptr : q.back();
    };
    OB();
    const plat::NullDraw* d = lastSign();
    ASSERT_NE(d, nullptr);
    // First frame: up 15 and right 5 from (0, 200), full size, opaque.
    EXPECT_FLOAT_EQ(Corner(*d, 0).x, 5);
    EXPECT_FLOAT_EQ(Corner(*d, 0).y, 185);
    // The texture's 194 x 144 sign drawn at 1.8 times: bottom-right at 5 + 349.2 = 354.2 and 185 +
    // 259.2 = 444.2.
    EXPECT_FLOAT_EQ(Corner(*d, 2).x, 5 + 194 * 1.8f);
    EXPECT_FLOAT_EQ(Corner(*d, 2).y, 185 + 144 * 1.8f);
    EXPECT_EQ(Corner(*d, 0).color, 0xFFFFFFFFu);
    while (obSign.OBFlg == 0) OB();
    // The call that set OBFlg plus these nine make ten fly-off frames: scale 1.8 - 10 x 0.05 =
    // 1.3, alpha 255 - 20 = 235.
    for (int i = 1; i < 10; i++) OB();
    d = lastSign();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(Corner(*d, 2).x - Corner(*d, 0).x, 194 * 1.3f, 1e-3f) << "shrunk by 0.05 ten times";
    EXPECT_EQ(Corner(*d, 0).color >> 24, 235u);
    EXPECT_LT(Corner(*d, 0).y, 225) << "on its way up to the corner";
    // It comes to rest on the corner.
    for (int i = 0; i < 60; i++) OB();
    EXPECT_EQ(obSign.OBPos, plat::Vec2(70, 5));
    OB();
    EXPECT_EQ(obSign.OBPos, plat::Vec2(70, 5));
    // The resolving frame shows nothing: the sign does not flash back at full strength.
    while (obSign.OBAlpha > 2) OB();
    // Cleared so the log holds only the next call's draws, the one that resolves with ShotFlg 0.
    plat::NullDeviceClearLog(nd);
    OB();
    EXPECT_EQ(game.ShotFlg, 0);
    EXPECT_TRUE(QuadsOf(text).empty());
}

// The notice holds from frame 91 of the rest, its lines fall from 180, it fades from 240.
TEST_F(OutOfBounds, DentNoticeTimeline) {
    game.ShotFlg = 7;
    game.CharBox[0].Dasu[0] = 1;
    // The fixture sets no Luck, so the limit reached here is the one for Luck 5 in
    // DentLimitPerLuck, 1 + 5 / 2.
    can().Hekomi = 3.5f;  // Luck 5: exactly at the limit
    struct Snap { float y[4]; int fade; int quads; };
    // Indexed by frame number from 1; at[0] is never written.
    Snap at[300] = {};
    int frame = 0;
    while (frame < 299 && game.ShotFlg == 7) {
        // Cleared each frame so quads counts only that frame's draws of the notice.
        plat::NullDeviceClearLog(nd);
        GameFrame();
        frame++;
        for (int i = 0; i < 4; i++) at[frame].y[i] = turn.HekomiMojiY[i];
        at[frame].fade = gfx.FadeOutCount;
        at[frame].quads = int(QuadsOf(notice).size());
    }
    EXPECT_EQ(frame, 257);
    EXPECT_EQ(at[90].quads, 0) << "the close-up first";
    // Four quads, one for each of the notice's four lines.
    EXPECT_EQ(at[91].quads, 4);
    EXPECT_EQ(roundSounds.Count(RoundSound::lpSCanTrade), 1);
    const float start[4] = {60, 160, 260, 360};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(at[179].y[i], start[i]) << i;
        const float plus = turn.Plus[i];
        EXPECT_TRUE(plus == 0.1f || plus == 0.2f || plus == 0.3f || plus == 0.4f) << plus;
        EXPECT_FLOAT_EQ(at[180].y[i], start[i] + plus) << i;
        EXPECT_FLOAT_EQ(at[181].y[i], start[i] + 3 * plus) << "falling faster " << i;
    }
    EXPECT_EQ(at[239].fade, 0);
    EXPECT_EQ(at[240].fade, 15);
    EXPECT_EQ(turn.HMYFlg, 0);
    EXPECT_EQ(turn.Change, 0);
    EXPECT_EQ(game.CharBox[0].Dasu[0], 2);
    EXPECT_FLOAT_EQ(can().Hekomi, 0);
}

// The dent limit is 1 + Luck / 2 in real division; a can dented exactly to it is exchanged.
TEST_F(OutOfBounds, DentLimitPerLuck) {
    // Each Luck is tried with the dent at its limit and at the next float below it, so the
    // comparison is pinned as at-or-above.
    struct Case { int luck; float limit; };
    for (const Case& c : {Case{1, 1.5f}, Case{2, 2}, Case{3, 2.5f}, Case{4, 3}, Case{5, 3.5f}}) {
        for (const bool atLimit : {true, false}) {
            // The mesh that the previous pass's exchange loaded is released before ResetRound.
            ReleaseMesh(&can().Mesh);
            test::ResetRound();
            // ResetRound clears the game, so the player count, the notice texture and the skip
            // flags are set again.
            gfx = GfxState{};
            game.Ninzu = 1;
            game.lpCanOB = notice;
            game.DrawMissionFlg = 1;
            game.CharParaInit = 1;
            game.Iniflg = 1;
            game.Character.Luck = c.luck;
            game.ShotFlg = 7;
            game.CharBox[0].Dasu[0] = 1;
            // For Luck 1, nextafter gives the largest float under 1.5, a hair short of the limit.
            can().Hekomi = atLimit ? c.limit : std::nextafter(c.limit, 0.0f);
            int f = 0;
            while (f < 400 && game.ShotFlg == 7) {
                GameFrame();
                f++;
            }
            // Below the limit the rest ends after 108 frames with no notice; at it the notice runs
            // to 257 frames, charges a stroke and plays the trade sound once.
            EXPECT_EQ(f, atLimit ? 257 : 108) << "Luck " << c.luck << (atLimit ? " at" : " below") << " the limit";
            EXPECT_EQ(game.CharBox[0].Dasu[0], atLimit ? 2 : 1) << "Luck " << c.luck;
            EXPECT_EQ(roundSounds.Count(RoundSound::lpSCanTrade), atLimit ? 1 : 0);
        }
    }
}

TEST_F(OutOfBounds, ExchangeGivesASpareLabelAndAFreshMesh) {
    // Tried with one player and with four, with slots from ninzu up being the spares.
    for (const int ninzu : {1, 4}) {
        game.Ninzu = ninzu;
        for (int i = 0; i < 10; i++) game.CanTexNo[i] = i;
        std::set<int> sparesUsed;
        for (int n = 0; n < 60; n++) {
            // Players take turns, so each trade swaps the current player's label with a spare.
            game.PlayerNo = n % ninzu;
            const int old = game.CanTexNo[game.PlayerNo];
            CanTrade();
            int seen[10] = {}, oldAt = -1;
            for (int i = 0; i < 10; i++) {
                seen[game.CanTexNo[i]]++;
                if (game.CanTexNo[i] == old) oldAt = i;
            }
            for (int s : seen) ASSERT_EQ(s, 1) << "still a permutation";
            ASSERT_GE(oldAt, ninzu) << "the old label became a spare";
            sparesUsed.insert(oldAt);
            for (int p = 0; p < ninzu; p++)
                if (p != game.PlayerNo) {
                    ASSERT_NE(game.CanTexNo[p], game.CanTexNo[game.PlayerNo]);
                }
        }
        // Over 60 trades each of the 10 - ninzu spare slots must receive an old label at least
        // once.
        EXPECT_EQ(int(sparesUsed.size()), 10 - ninzu) << "every spare can come up, " << ninzu << " players";
    }

    // The dents go with the old mesh.
    game.PlayerNo = 0;
    // Loaded from the asset tree, which is why SetUp changes directory.
    LoadMesh(&can().Mesh, "XFile/Can.x");
    ASSERT_NE(can().Mesh.lpMesh, nullptr);
    const Vec3 first = can().Mesh.lpMesh->vertices[0].pos;
    // Vertex 0 is moved to stand for a dent; after the exchange it must hold the file's value
    // again.
    can().Mesh.lpMesh->vertices[0].pos = Vec3(0, 0, 0);
    can().Hekomi = 2.7f;
    CanTrade();
    ASSERT_NE(can().Mesh.lpMesh, nullptr);
    EXPECT_EQ(can().Mesh.lpMesh->vertices[0].pos, first);
    EXPECT_FLOAT_EQ(can().Hekomi, 0);
}

}  // namespace
