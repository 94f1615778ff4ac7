// The stage descriptions: the built-in ones give every value the stages had when they were
// written into the game, and damaged ones are refused with one line naming file, line and key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/stage_list.h"
#include "stages/stage_reader.h"

namespace {

using plat::Vec3;

// Fixture that moves the working folder into the asset tree, so that LoadStageList() with no
// folder reads the built-in stages by relative paths, as the game does. It then restores the
// working folder and reloads from POMELANE_ASSETS, so later tests see the same list the global
// environment gave them.
class BuiltInStages : public ::testing::Test {
protected:
    void SetUp() override {
        // getcwd returns null if the path does not fit the 4096 bytes, and the assert then stops
        // the test before it changes folder.
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        back_ = here;
        ASSERT_EQ(chdir(POMELANE_ASSETS), 0);
        LoadStageList();  // as the game reads them, from the tree it runs in
    }
    void TearDown() override {
        EXPECT_EQ(chdir(back_.c_str()), 0);
        LoadStageList(POMELANE_ASSETS);
    }
    // The working folder at SetUp, returned to in TearDown.
    std::string back_;
};

// Checks the first three stages of the list, in index order, field by field against the table
// below. The course checks fix which indices those are.
TEST_F(BuiltInStages, EachGivesTheValuesOfItsStage) {
    const float inf = INFINITY;
    // One row for each stage; lensAt is compared only when lens is set, and lanes and panes are
    // counts, not contents.
    struct Case {
        const char* id;
        const char* mesh;
        const char* music;
        Vec3 min, max;
        float mini;
        bool lens;
        Vec3 lensAt;
        int wind, level, giveUp;
        GoalLook look;
        bool closeCamera;
        std::vector<Waypoint> waypoints;
        std::vector<OutZone> flightOut, restOut;
        size_t lanes, panes;
        bool chime;
    };
    const std::vector<Case> cases = {
        {"station", "XFile/Stage1.x", "Mid/town1.mid", Vec3(-320, 811, 2600), Vec3(1660, 1500, 3500), 0.08f, true,
         Vec3(10, 1200, 4000), 80, 1, 10, GoalLook::Panel, false,
         {{Vec3(0, 0, 515), false, 800}, {Vec3(0, 295, 1400), false, 800}, {Vec3(0, 545, 2150), false, 800},
          {Vec3(0, 802, 3000), false, 800}},
         {}, {}, 0, 0, false},
        {"bridge", "XFile/Stage2.x", "Mid/town2.mid", Vec3(-550, 0, 2500), Vec3(1990, 1300, 4900), 0.05f, true,
         Vec3(2000, 2300, 4000), 80, 2, 4, GoalLook::Box, false,
         {{Vec3(0, 0, 200), true, 0}, {Vec3(0, 0, 300), true, 0}},
         {{Vec3(3250, -inf, -inf), Vec3(inf, inf, inf), false}, {Vec3(-inf, -inf, -inf), Vec3(-3200, inf, inf), false}},
         {{Vec3(-inf, -inf, 350), Vec3(inf, 280, 1560), true}}, 4, 0, false},
        {"classroom", "XFile/Stage3.x", "Mid/town3.mid", Vec3(-155, 0, 2060), Vec3(-90, 50, 2095), 0.3f, false,
         Vec3(), 0, 1, 8, GoalLook::Beam, true,
         {{Vec3(-200, 79, 750), false, 0}, {Vec3(-267, 790, 1545), false, 0}, {Vec3(-134, 200, 2500), false, 0}},
         {{Vec3(-76, -inf, 2060), Vec3(-22, 50, 2095), false}, {Vec3(-230, -inf, 2060), Vec3(-177, 50, 2095), false}},
         {}, 0, 6, true},
    };
    // Course 0's list is asserted, not just expected, because the loop below reads stages 0 to 2
    // as that course's three stages.
    ASSERT_EQ(CourseCount(), 2);
    EXPECT_EQ(CourseAt(1).Stages, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(CourseAt(0).Stages, (std::vector<int>{0, 1, 2}));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const StageDescription& s = StageAt(int(i));
        SCOPED_TRACE(c.id);
        EXPECT_EQ(s.Id, c.id);
        EXPECT_EQ(s.Mesh, c.mesh);
        EXPECT_EQ(s.Music, c.music);
        // Start and FallY are not in the table: all three stages share the start (0, 7, 0) and a
        // fall height of -10.
        EXPECT_EQ(s.Start, Vec3(0, 7, 0));
        EXPECT_EQ(s.GoalMin, c.min);
        EXPECT_EQ(s.GoalMax, c.max);
        EXPECT_EQ(s.MiniMapScale, c.mini);
        EXPECT_EQ(s.LensFlare, c.lens);
        if (c.lens) {
            EXPECT_EQ(s.LensSource, c.lensAt);
        }
        EXPECT_EQ(s.WindMax, c.wind);
        EXPECT_EQ(s.AiLevel, c.level);
        EXPECT_EQ(s.GiveUp, c.giveUp);
        EXPECT_EQ(s.GoalEffect, c.look);
        EXPECT_EQ(s.CloseFlightCamera, c.closeCamera);
        EXPECT_EQ(s.FallY, -10);
        ASSERT_EQ(s.Waypoints.size(), c.waypoints.size());
        for (size_t w = 0; w < c.waypoints.size(); ++w) {
            EXPECT_EQ(s.Waypoints[w].Pos, c.waypoints[w].Pos) << w;
            EXPECT_EQ(s.Waypoints[w].FromGoal, c.waypoints[w].FromGoal) << w;
            EXPECT_EQ(s.Waypoints[w].RandomX, c.waypoints[w].RandomX) << w;
        }
        // Pointer pairs let one comparison loop cover both the flight and the resting
        // out-of-bounds lists. The binding copies only the pointers.
        for (auto [got, want] : {std::make_pair(&s.FlightOut, &c.flightOut), std::make_pair(&s.RestOut, &c.restOut)}) {
            ASSERT_EQ(got->size(), want->size());
            for (size_t z = 0; z < want->size(); ++z) {
                EXPECT_EQ((*got)[z].Min, (*want)[z].Min) << z;
                EXPECT_EQ((*got)[z].Max, (*want)[z].Max) << z;
                EXPECT_EQ((*got)[z].Open, (*want)[z].Open) << z;
            }
        }
        // Traffic counts as on exactly when the stage lists lanes, so only the bridge (4 lanes)
        // has it.
        EXPECT_EQ(s.Traffic.On, c.lanes > 0);
        ASSERT_EQ(s.Traffic.Lanes.size(), c.lanes);
        EXPECT_EQ(s.Window.Panes.size(), c.panes);
        EXPECT_EQ(s.Chime.On, c.chime);
        EXPECT_FALSE(s.Preview.empty());
        EXPECT_EQ(s.Plate.Sheet, "bitmap/GameText.bmp");
        // The plate rectangles step 55 texels down the sheet per stage: station 491, bridge 546,
        // classroom 601.
        EXPECT_EQ(s.Plate.Rect.top, 491 + 55 * long(i));
    }
    // The road's lanes and the classroom's chime and panes, as the round had them.
    const TrafficFeature& road = StageAt(1).Traffic;
    // Each row is the lane's entry x, entry z and speed; entry y is always 0. The two lanes
    // entering at x = 3000 run at negative speeds, the two at -3000 at positive ones.
    const float entries[4][3] = {{3000, 580, -20}, {3000, 880, -30}, {-3000, 1230, 15}, {-3000, 1530, 35}};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(road.Lanes[l].Entry, Vec3(entries[l][0], 0, entries[l][1])) << l;
        EXPECT_EQ(road.Lanes[l].Speed, entries[l][2]) << l;
        EXPECT_EQ(road.Cars[l], "XFile/Track" + std::to_string(l + 1) + ".x");
    }
    EXPECT_EQ(StageAt(2).Chime.MinSeconds, 10);
    EXPECT_EQ(StageAt(2).Chime.MaxSeconds, 299);
    EXPECT_EQ(StageAt(2).Window.Panes[2].centre, Vec3(-500, 208, 2097));
    EXPECT_EQ(StageAt(2).Window.Panes[2].W, 131);
    EXPECT_EQ(StageAt(2).Window.Panes[0].H, 144);
    // Stage 0 is followed by 1 within course 0. Stages 2 and 8 end their courses and give -1.
    // Stage 5 sits at slot 2 of course 1's list {3, 4, 5, ...}.
    EXPECT_EQ(NextInCourse(0), 1);
    EXPECT_EQ(NextInCourse(2), -1);
    EXPECT_EQ(NextInCourse(8), -1);
    EXPECT_EQ(CourseSlot(5), 2);
}

// Everything but name, mesh and goal falls back to defaults: start (0, 7, 0), wind 80, the beam
// goal look, no waypoints and no traffic, window, chime or lens flare.
TEST(StageReader, AStageWrittenByHandNeedsOnlyANameAMeshAndAGoal) {
    std::vector<std::string> problems;
    StageDescription s;
    ASSERT_TRUE(ReadStageDescription("name = \"Desk\"\nmesh = \"desk.obj\"\n[goal]\nmin = [0, 0, 90]\nmax = [10, 5, 100]\n",
                                     "stages/my-desk/stage.toml", &s, &problems))
        << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(s.Id, "stage");  // a player's folder names it
    EXPECT_EQ(s.Start, Vec3(0, 7, 0));
    EXPECT_TRUE(s.Waypoints.empty());
    EXPECT_FALSE(s.Traffic.On || s.Window.On || s.Chime.On || s.LensFlare);
    EXPECT_EQ(s.WindMax, 80);
    EXPECT_EQ(s.GoalEffect, GoalLook::Beam);
}

// Each case must fail, and its first problem must contain the expected text. Where the expected
// text starts with "x.toml:N", it also pins the line number.
TEST(StageReader, ADamagedDescriptionIsRefusedWithFileLineAndKey) {
    // A sound stage with EXTRA among its first keys (line 3 on) and TABLES after its goal (line 6 on, without EXTRA).
    const auto stage = [](const std::string& extra, const std::string& tables = "") {
        return "name = \"X\"\nmesh = \"x.x\"\n" + extra + "[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n" + tables;
    };
    struct Case {
        std::string text;
        std::string says;
    };
    // Some cases give only the key's words, e.g. "goal: missing", so they match whatever line
    // number is reported.
    const std::vector<Case> cases = {
        {"mesh = \"x.x\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n", "x.toml:1: name: missing"},
        {"name = 3\nmesh = \"x.x\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n", "x.toml:1: name: must be a string"},
        {"name = \"X\"\nmesh = \"x.x\"\n", "goal: missing"},
        {"name = \"X\"\nmesh = \"x.x\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, -1, 1]\n", "x.toml:3: goal: the box is empty or inverted"},
        {stage("mini_map_scale = 0\n"), "x.toml:3: mini_map_scale: out of range"},
        {stage("difficulty = 2.5\n"), "x.toml:3: difficulty: must be a whole number"},
        {stage("start = [0, nan, 0]\n"), "x.toml:3: start: is not a number (nan)"},
        {stage("start = [0, 1e9, 0]\n"), "x.toml:3: start: coordinate out of range"},
        {stage("start = [0, 7]\n"), "x.toml:3: start: must be three numbers"},
        {stage("musik = \"a.mid\"\n"), "x.toml:3: musik: unknown key"},
        {stage("# 箱 in a comment is fine\nstart = [0, 7, 0] ¡\n"), "x.toml:4: (file): a character outside a string"},
        {stage("", "[snow]\ndepth = 3\n"), "x.toml:6: snow: unknown feature"},
        {stage("", "[traffic]\ncars = [\"a.x\"]\n"), "traffic.lanes: 1 to 4 lanes"},
        {stage("", "[traffic]\ncars = [\"a.x\", \"b.x\"]\n[[traffic.lanes]]\nentry = [0, 0, 0]\nspeed = 3\n"),
         "traffic.cars: one car model for each lane"},
        {stage("", "[chime]\nseconds = [30, 10]\n"), "x.toml:7: chime.seconds: must be [earliest, latest]"},
        // Floats past a whole number's range where whole numbers belong.
        {stage("", "[chime]\nseconds = [0, 1e30]\n"), "x.toml:7: chime.seconds: must be [earliest, latest]"},
        {stage("", "[intro]\ntitle = { sheet = \"a.bmp\", rect = [2, 67, 486, 1e30] }\n"), "x.toml:7: intro.title.rect: must be"},
        {stage("difficulty = -1e300\n"), "x.toml:3: difficulty: must be a whole number"},
        {stage("", "[[computer.waypoints]]\nrandom_x = 4\n"), "computer.waypoints: give either pos or from_goal"},
        {stage("", "[computer]\nlevel = 3\n"), "x.toml:7: computer.level: out of range (1 to 2)"},
        {stage("", "[goal]\n"), "x.toml:6: (file): "},  // a table defined twice: the parser's own words
        {stage("", "[[out_of_bounds.flight]]\nmin = [0, 0, 0]\nmax = [-1, 0, 0]\n"),
         "x.toml:6: out_of_bounds.flight: min lies beyond max"},
        {"name = \"X\"\nmesh = \"x.x\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\neffect = \"fireworks\"\n",
         "x.toml:6: goal.effect: must be"},
    };
    // Only problems[0] is examined; further problems after the first one do not fail a case.
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        StageDescription s;
        EXPECT_FALSE(ReadStageDescription(c.text, "x.toml", &s, &problems)) << c.text;
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << "said: " << problems[0] << "\nwanted: " << c.says;
    }
}

// A byte past ASCII outside strings and comments is one problem at its line and column, however
// the lines before it were written; one in front that marks the text as UTF-8 is no problem.
TEST(StageReader, AStrayByteIsOneProblemAtItsLineAndColumn) {
    // The goal table a readable stage needs besides name and mesh.
    const std::string goal = "[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n";
    struct Case {
        std::string text;
        std::string says;  // empty: read as a stage
    };
    // Columns count bytes from 1. In the second case, `mesh = "x.x" ` is 13 bytes, so the stray
    // 0xE7 sits at column 14. The bytes of a leading byte order mark count too: after one mark,
    // the repeated one starts at column 4.
    const std::vector<Case> cases = {
        {"name = \"X\"\n\xC2\xA1\n", "x.toml:2: (file): a character outside a string or a comment that TOML does not allow (byte 0xC2, column 1)"},
        {"name = \"\xE7\xAE\xB1\" # \xE7\xAE\xB1\nmesh = \"x.x\" \xE7\xAE\xB1\n", "x.toml:2: (file): a character outside a string or a comment that TOML does not allow (byte 0xE7, column 14)"},
        // A line-ending backslash in a long string, a long literal string, an unclosed string.
        {"name = \"\"\"a \\\n  b\"\"\"\nmesh = '''\nx'''\n x = 3 \xC2\xA1\n", "x.toml:5: (file): a character outside a string or a comment that TOML does not allow (byte 0xC2, column 8)"},
        {"name = \"abc\\\nx = 1 \xC2\xA1\n", "x.toml:2: (file): a character outside a string or a comment that TOML does not allow (byte 0xC2, column 7)"},
        {"\xEF\xBB\xBFname = \"X\"\nmesh = \"x.x\"\n" + goal, ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFname = \"X\"\n", "x.toml:1: (file): a character outside a string or a comment that TOML does not allow (byte 0xEF, column 4)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        StageDescription s;
        // Reading succeeds exactly when no problem is expected. The problem list must then equal
        // exactly that single line, so one stray byte never yields a second, derived problem.
        EXPECT_EQ(ReadStageDescription(c.text, "x.toml", &s, &problems), c.says.empty()) << c.text;
        EXPECT_EQ(problems, c.says.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.says}) << c.text;
    }
    std::vector<std::string> problems;
    std::vector<CourseDescription> courses;
    EXPECT_FALSE(ReadCourses("[[course]]\nid = \"t\" \xE2\x80\x8B\n", "courses.toml", &courses, &problems));
    EXPECT_EQ(problems, std::vector<std::string>{"courses.toml:2: (file): a character outside a string or a comment "
                                                 "that TOML does not allow (byte 0xE2, column 10)"});
}

// Text past ASCII reads as written in every kind of string, however the string is closed or
// continued; the parser never meets it outside one.
TEST(StageReader, TextPastAsciiReadsAsWrittenInEveryKindOfString) {
    // Everything after the name line, making the stage readable once the name parses.
    const std::string rest = "\nmesh = \"x.x\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n";
    struct Case {
        std::string name;  // the value of name = ..., as written
        std::string reads;
    };
    // Each name must read to the given text, with escapes, line-ending backslashes and extra
    // quotes beside the closing ones resolved.
    const std::vector<Case> cases = {
        {R"("駅の階段 é")", "駅の階段 é"},
        {R"('C:\缶"')", R"(C:\缶")"},
        {"\"\"\"a\\\n  神社\"\"\"", "a神社"},  // a line-ending backslash, then text past ASCII
        {R"("""\"缶"""")", R"("缶")"},      // a quote beside the closing ones
        {"'''\n屋上 \\ \"\"\" 🥫'''''", R"(屋上 \ """ 🥫'')"},
        {R"('''plain''')", "plain"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        StageDescription s;
        // A comment with text past ASCII follows every name, and it must add no problem.
        EXPECT_TRUE(ReadStageDescription("name = " + c.name + " # 名前" + rest, "x.toml", &s, &problems)) << c.name;
        EXPECT_EQ(problems, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(s.Name, c.reads) << c.name;
    }
    // Columns count from the start of the line, so "name = " takes columns 1 to 7 and the value
    // starts at column 8. In the first case, `"""a"""""` fills columns 8 to 16: the last two
    // quotes belong to the string, so é starts outside it at column 17.
    const std::vector<Case> refused = {
        {R"("""a"""""é)", "a character outside a string or a comment that TOML does not allow (byte 0xC3, column 17)"},
        {R"("""a\é""")", "a backslash before a character that TOML has no escape for (byte 0xC3, column 13)"},
        {"\"a\xE9z\"", "bytes that are not UTF-8 (byte 0xE9, column 10)"},
        {"'\xED\xA0\x80'", "bytes that are not UTF-8 (byte 0xED, column 9)"},  // a surrogate
    };
    for (const Case& c : refused) {
        std::vector<std::string> problems;
        StageDescription s;
        EXPECT_FALSE(ReadStageDescription("name = " + c.name + rest, "x.toml", &s, &problems)) << c.name;
        // Each refusal is exactly one line-1 problem, reported as "(file)" rather than under the
        // name key.
        EXPECT_EQ(problems, std::vector<std::string>{"x.toml:1: (file): " + c.reads}) << c.name;
    }
}

// A course list names a stage file that does not exist; loading must report it, keep the course's
// slots and fill them with an empty stage.
TEST(StageReader, AMissingOrBrokenBuiltInStageLeavesAnEmptyStageInItsPlace) {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The process id in the folder name keeps concurrent runs from sharing one tree.
    const std::string dir = ::testing::TempDir() + "stages_missing_" + std::to_string(getpid());
    ASSERT_EQ(system(("mkdir -p " + dir + "/stages").c_str()), 0);
    FILE* f = fopen((dir + "/stages/courses.toml").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("[[course]]\nid = \"t\"\nstages = [\"gone\", \"gone\"]\n", f);
    fclose(f);
    // LoadStageList() without a folder reads stages/ relative to the working folder.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    testing::internal::CaptureStderr();
    LoadStageList();
    const std::string said = testing::internal::GetCapturedStderr();
    // The working folder is restored and the tree removed before the asserts below, so a failing
    // assert cannot leave the process inside a deleted folder.
    EXPECT_EQ(chdir(here), 0);
    system(("rm -rf " + dir).c_str());
    EXPECT_NE(said.find("stages/gone.toml: (file): missing"), std::string::npos) << said;
    // "gone" is named twice but makes one stage, and both course slots point at index 0.
    ASSERT_EQ(StageCount(), 1);  // named twice, read once
    EXPECT_EQ(CourseAt(0).Stages, (std::vector<int>{0, 0}));
    // The placeholder stage has no mesh.
    EXPECT_TRUE(StageAt(0).Mesh.empty());
    // Puts back the built-in list for the tests that follow.
    LoadStageList(POMELANE_ASSETS);
}

}  // namespace
