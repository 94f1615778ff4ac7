/*
 * Checks the replay text format: EncodeReplay writes a Replay as lines, and DecodeReplay reads
 * them back, returning a ReplayRead verdict (Ok, Damaged or Foreign) and a reason string.
 * SameOutcome compares two round outcomes over the first given number of players. Every test
 * starts from the two-player replay built by Sample and edits its encoded text. This checks
 * run-length key lines, the choice between format 1 and format 2 by stage, size limits enforced
 * before any allocation, truncation, and the refusal of other format or play versions.
 */
#include "records/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

Replay Sample() {
    Replay r;
    r.gameVersion = "1.0.0";
    // The seed is above the largest signed 32-bit value, so it only survives if read as unsigned.
    r.seed = 4000000000u;
    r.SelectStageType = 1;
    r.Stage = "station";
    r.Ninzu = 2;
    r.players[0] = ReplayPlayer{3, 0, 5, 5, 2, 1};
    r.players[1] = ReplayPlayer{1, 1, 3, 3, 3, 5};
    r.carry.KeyFlg = 1;
    r.carry.GaugeMove = -1;
    r.carry.FadeInCount = 120;
    r.carry.TailScene = 1;
    // Eight frames, written as runs: three 0s, two 0x10s, one 0x1FFFF and two 0s.
    r.keys = {0, 0, 0, 0x10, 0x10, 0x1FFFF, 0, 0};
    r.outcome.FinishFlg = 2;
    r.outcome.RandState = 123456789u;
    // In the result line, a player's strokes come first, one per slot, then GoalFlg and GiveUpFlg,
    // so this player encodes as "5 0 0 1 0" in format 1.
    r.outcome.players[0].Dasu[0] = 5;
    r.outcome.players[0].GoalFlg = 1;
    r.outcome.players[0].CanPos = plat::Vec3(93.67341f, 809.0f, 3043.5127f);
    r.outcome.players[1].Dasu[2] = 17;
    r.outcome.players[1].GiveUpFlg = 2;
    r.outcome.players[1].CanPos = plat::Vec3(-1.0e-7f, 1.0f / 3.0f, 0);
    return r;
}

TEST(Replay, RoundTripsExactlyWithKeysAsRuns) {
    const Replay r = Sample();
    const std::string text = EncodeReplay(r);
    // Each run is written as a count and a hexadecimal mask.
    EXPECT_NE(text.find("k 3 0\nk 2 10\nk 1 1ffff\nk 2 0\n"), std::string::npos) << text;
    Replay back;
    std::string why;
    ASSERT_EQ(DecodeReplay(text, &back, &why), ReplayRead::Ok) << why;
    EXPECT_EQ(back.keys, r.keys);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.players[1].Com, 1);
    EXPECT_EQ(back.carry.GaugeMove, -1);
    EXPECT_EQ(back.carry.FadeInCount, 120);
    EXPECT_EQ(back.carry.TailScene, 1);
    // The 2 is the player count.
    EXPECT_TRUE(SameOutcome(back.outcome, r.outcome, 2));  // floats to the last bit
    // Encoding what was decoded gives the same text byte for byte.
    EXPECT_EQ(EncodeReplay(back), text);

}

// The first course's stages keep format 1 (a game before format 2 plays them); any other
// stage is named by its key, with as many strokes a player as its course has stages.
TEST(Replay, TheStageIsNumberedInFormatOneAndNamedInFormatTwo) {
    const std::string one = EncodeReplay(Sample());
    EXPECT_EQ(one.rfind("pomelane-replay 1\n", 0), 0u) << one;
    EXPECT_NE(one.find("\nround 1 0 2\n"), std::string::npos) << one;
    EXPECT_NE(one.find("\nresult 5 0 0 1 0 "), std::string::npos) << one;
    Replay back;
    std::string why;
    std::string classroom = one;
    // Slot 2 in format 1 decodes to "classroom" with three slots.
    classroom.replace(classroom.find("round 1 0 2"), 11, "round 1 2 2");
    ASSERT_EQ(DecodeReplay(classroom, &back, &why), ReplayRead::Ok) << why;
    EXPECT_EQ(back.Stage, "classroom");
    EXPECT_EQ(back.Slots, 3);

    for (const char* key : {"platform", "desk@0a1b2c"}) {
        Replay r = Sample();
        r.Stage = key;
        r.Slots = 6;
        // The sixth slot carries strokes, so the format-2 result line must hold six numbers for
        // each player.
        r.outcome.players[0].Dasu[5] = 8;
        const std::string two = EncodeReplay(r);
        EXPECT_EQ(two.rfind("pomelane-replay 2\n", 0), 0u) << two;
        EXPECT_NE(two.find("\nround 1 " + std::string(key) + " 2\n"), std::string::npos) << two;
        EXPECT_NE(two.find("\nresult 5 0 0 0 0 8 1 0 "), std::string::npos) << two;
        ASSERT_EQ(DecodeReplay(two, &back, &why), ReplayRead::Ok) << why;
        EXPECT_EQ(back.Stage, key);
        EXPECT_EQ(back.Slots, 6);
        EXPECT_TRUE(SameOutcome(back.outcome, r.outcome, 2));
        EXPECT_EQ(EncodeReplay(back), two);
    }

    // A stage's key in format 1, a number in a bad key, or players with different counts of
    // strokes are damaged.
    Replay six = Sample();
    six.Stage = "platform";
    six.Slots = 6;
    const std::string two = EncodeReplay(six);
    const struct {
        std::string text, from, to;
    } edits[] = {
        {one, "round 1 0 2", "round 1 station 2"},
        {one, "round 1 0 2", "round 1 3 2"},
        {two, "round 1 platform 2", "round 1 plat@form@x 2"},
        {two, "round 1 platform 2", "round 1 plat/form 2"},
        {two, "result 0 0 17 0 0 0 0 2", "result 0 0 17 0 0 0 2"},
        {two, "result 5 0 0 0 0 0 1", "result 5 0 0 0 0 0 0 1"},
        {one, "result 5 0 0 1", "result 5 0 0 0 1"},
    };
    for (const auto& e : edits) {
        std::string bad = e.text;
        const size_t at = bad.find(e.from);
        ASSERT_NE(at, std::string::npos) << e.from;
        bad.replace(at, e.from.size(), e.to);
        EXPECT_EQ(DecodeReplay(bad, &back, &why), ReplayRead::Damaged) << e.to;
    }
}

TEST(Replay, EveryFieldOfTheOutcomeCounts) {
    const ReplayOutcome o = Sample().outcome;
    using Change = void (*)(ReplayOutcome&);
    const struct {
        const char* name;
        Change change;
    } fields[] = {
        {"FinishFlg", [](ReplayOutcome& x) { x.FinishFlg = 1; }},
        {"RandState", [](ReplayOutcome& x) { x.RandState ^= 1; }},
        {"strokes on stage 0", [](ReplayOutcome& x) { x.players[0].Dasu[0] = 1; }},
        {"strokes on stage 1", [](ReplayOutcome& x) { x.players[1].Dasu[1] = 1; }},
        {"strokes on stage 2", [](ReplayOutcome& x) { x.players[1].Dasu[2] = 16; }},
        {"strokes on stage 6", [](ReplayOutcome& x) { x.players[1].Dasu[5] = 1; }},
        {"GoalFlg", [](ReplayOutcome& x) { x.players[1].GoalFlg = 1; }},
        {"GiveUpFlg", [](ReplayOutcome& x) { x.players[0].GiveUpFlg = 1; }},
        {"can x", [](ReplayOutcome& x) { x.players[0].CanPos.x = std::nextafter(x.players[0].CanPos.x, 0.0f); }},
        {"can y", [](ReplayOutcome& x) { x.players[1].CanPos.y = std::nextafter(x.players[1].CanPos.y, 1.0f); }},
        {"can z", [](ReplayOutcome& x) { x.players[0].CanPos.z = std::nextafter(x.players[0].CanPos.z, 0.0f); }},
    };
    for (const auto& f : fields) {
        ReplayOutcome other = o;
        f.change(other);
        EXPECT_FALSE(SameOutcome(other, o, 2)) << f.name;
        EXPECT_FALSE(SameOutcome(o, other, 2)) << f.name;
    }
    // Players beyond the round's count are not compared.
    ReplayOutcome beyond = o;
    // Only the first two players are compared, so index 2 is ignored.
    beyond.players[2].Dasu[0] = 9;
    EXPECT_TRUE(SameOutcome(beyond, o, 2));
}

TEST(Replay, WhatIsReadIsBoundedBeforeItIsAllocated) {
    const std::string text = EncodeReplay(Sample());
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::string most = std::to_string(kReplayMostFrames);
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"a hundred million frames", edited("frames 8\nk 3 0", "frames 100000000\nk 100000000 0"),
         "bad frame count (a replay holds 1 to 1000000)"},
        {"one frame too many", edited("frames 8\nk 3 0", "frames " + std::to_string(kReplayMostFrames + 1) + "\nk 3 0"),
         "bad frame count"},
        {"a long line", edited("game 1.0.0", "game " + std::string(kReplayMostLine, 'v')), "no game version"},
        {"a file of words", "pomelane-replay 1\ngame " + std::string(kReplayMostBytes, 'w') + "\n", "larger than"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string why;
        EXPECT_EQ(DecodeReplay(c.text, &r, &why), ReplayRead::Damaged) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        // Zero capacity shows that a rejected count reserved no memory for keys.
        EXPECT_TRUE(r.keys.empty() && r.keys.capacity() == 0) << c.name;
    }
    // The most frames a replay holds, in one run, still reads.
    Replay r;
    std::string why;
    // Exactly kReplayMostFrames, all in one run, still decodes Ok.
    EXPECT_EQ(DecodeReplay(edited("frames 8\nk 3 0\nk 2 10\nk 1 1ffff\nk 2 0", "frames " + most + "\nk " + most + " 0"),
                           &r, &why),
              ReplayRead::Ok)
        << why;
    EXPECT_EQ(r.keys.size(), size_t(kReplayMostFrames));
}

TEST(Replay, DamagedAndTruncatedFilesAreDamaged) {
    const std::string text = EncodeReplay(Sample());
    // Every cut short of the end line is truncated.
    for (size_t cut = 0; cut + 4 < text.size(); cut += 7) {
        Replay r;
        std::string why;
        EXPECT_EQ(DecodeReplay(text.substr(0, cut), &r, &why), ReplayRead::Damaged) << "cut at " << cut;
    }
    const struct {
        std::string from, to;
    } edits[] = {
        {"seed 4000000000", "seed -1"},   {"k 2 10", "k 3 10"},       {"k 1 1ffff", "k 1 20000"},
        {"player 3 0 5", "player 4 0 5"}, {"round 1 0 2", "round 1 0 5"}, {"frames 8", "frames 0"},
        {"carry 1", "carry 7"},           {"result 5 0 0 1", "result 5 0 0 x"},
    };
    for (const auto& e : edits) {
        std::string bad = text;
        const size_t at = bad.find(e.from);
        ASSERT_NE(at, std::string::npos) << e.from;
        bad.replace(at, e.from.size(), e.to);
        Replay r;
        std::string why;
        EXPECT_EQ(DecodeReplay(bad, &r, &why), ReplayRead::Damaged) << e.to;
        // Every Damaged verdict must come with a reason.
        EXPECT_FALSE(why.empty());
    }
}

TEST(Replay, AnotherFormatOrPlayVersionIsRefusedNotDamaged) {
    const std::string text = EncodeReplay(Sample());
    const struct {
        std::string from, to, said;
    } cases[] = {
        {"pomelane-replay 1", "pomelane-replay 3", "format is 3, this game reads formats 1 to 2"},
        {"\nplay 1", "\nplay 7", "plays version 7; this game plays version 1"},
    };
    for (const auto& c : cases) {
        std::string other = text;
        other.replace(other.find(c.from), c.from.size(), c.to);
        Replay r;
        std::string why;
        // A newer format or another play version is Foreign rather than Damaged, and the reason
        // names both versions.
        EXPECT_EQ(DecodeReplay(other, &r, &why), ReplayRead::Foreign) << c.to;
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}

}  // namespace
