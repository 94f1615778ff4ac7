// A player's own stages: folders read beside the built-in ones, broken ones left out with a
// line naming them, a hash of their files, and the checker's verdict on broken folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "unit/own_temp_folder.h"
#include "platform/video/image_file.h"
#include "stages/stage_check.h"
#include "stages/stage_folder.h"
#include "stages/stage_list.h"

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(POMELANE_SOURCE_DIR) + "/samples/stages/first-green";

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A closed box from lo to hi as OBJ text (right-handed: the game's z is -z), faces outward.
std::string ObjBox(float x0, float y0, float z0, float x1, float y1, float z1, int base = 0) {
    std::string s;
    for (float x : {x0, x1})
        for (float y : {y0, y1})
            for (float z : {z0, z1}) s += "v " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(-z) + "\n";
    // Corners numbered x*4 + y*2 + z; each face counter-clockwise seen from outside in OBJ's frame.
    const int f[6][4] = {{2, 3, 1, 0}, {5, 7, 6, 4}, {1, 5, 4, 0}, {6, 7, 3, 2}, {4, 6, 2, 0}, {3, 7, 5, 1}};
    for (const auto& q : f) {
        s += "f";
        for (int i : q) s += " " + std::to_string(base + i + 1);
        s += "\n";
    }
    return s;
}

const std::string kGround = ObjBox(-300, -20, -200, 300, 0, 1400);
const std::string kToml =
    "name = \"Test\"\nmesh = \"m.obj\"\n[goal]\nmin = [-80, 0, 1050]\nmax = [80, 120, 1250]\n";

std::string Folder(const std::string& name) {
    const fs::path dir = fs::path(OwnTempFolder()) / "check" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(StageCheck, SampleStagePlays) {
    std::vector<std::string> problems;
    EXPECT_TRUE(CheckStageFolder(kSample, &problems)) << Joined(problems);
    EXPECT_TRUE(problems.empty());
}

// Each broken folder gives its problem on a line naming the file, the line where the
// description has one, and the key.
TEST(StageCheck, BrokenFoldersSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::string toml, obj;
        const char* want;  // in the problems, after the folder's path
    };
    // A ground of 317 x 317 squares: 200978 triangles.
    std::string dense;
    const int n = 317;
    for (int i = 0; i <= n; ++i)
        for (int k = 0; k <= n; ++k) dense += "v " + std::to_string(-300 + 2 * i) + " 0 " + std::to_string(200 - 5 * k) + "\n";
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            const int a = i * (n + 1) + k + 1, b = a + n + 1;
            dense += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(b + 1) + " " + std::to_string(a + 1) + "\n";
        }
    const std::vector<Case> cases = {
        {"nomesh", kToml, "", "/stage.toml:2: mesh: \"m.obj\" is missing"},
        {"garbage", "name = \"T\"\nmesh = \"m.glb\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n", "glTF\x02 not really",
         "/m.glb: mesh: cannot be read as a model"},
        {"notriangles", kToml, "v 0 0 0\nv 1 0 0\nv 0 1 0\n", "/m.obj: mesh: no triangles"},
        {"huge", kToml, kGround + "v 5e9 0 0\nv 5e9 1 0\nv 5e9 0 1\nf 9 10 11\n", "/m.obj: mesh: a coordinate lies beyond 1000000"},
        {"emptygoal", "name = \"T\"\nmesh = \"m.obj\"\n[goal]\nmin = [0, 0, 0]\nmax = [0, 10, 10]\n", kGround,
         "/stage.toml:3: goal: the box is empty or inverted"},
        {"buried", "start = [0, -10, 500]\n" + kToml, kGround, "/stage.toml:1: start: inside solid geometry"},
        {"floating", "start = [0, 7, 5000]\n" + kToml, kGround, "/stage.toml:1: start: nothing below the start"},
        {"farGoal", "name = \"T\"\nmesh = \"m.obj\"\n[goal]\nmin = [9000, 0, 9000]\nmax = [9100, 50, 9100]\n", kGround,
         "/stage.toml:3: goal: out of every reach"},
        {"belowFall", "name = \"T\"\nmesh = \"m.obj\"\n[goal]\nmin = [0, -90, 0]\nmax = [10, -50, 10]\n", kGround,
         "/stage.toml:3: goal: out of every reach"},
        {"outside", "name = \"T\"\nmesh = \"../m.obj\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n", kGround,
         "/stage.toml:2: mesh: \"../m.obj\" must name a file inside the stage's folder"},
        {"kind", "name = \"T\"\nmesh = \"m.blend\"\n[goal]\nmin = [0, 0, 0]\nmax = [1, 1, 1]\n", kGround,
         "/stage.toml:2: mesh: \"m.blend\" must be an .x, .obj, .gltf or .glb model"},
        {"dense", kToml, dense, "/m.obj: mesh: 200978 triangles, over 200000"},
        {"bigtexture", kToml, "mtllib m.mtl\nusemtl t\n" + kGround, "/m.obj: mesh: its texture \"big.png\" is 4097 x 2, over 4096 x 4096"},
        {"notexture", kToml, "mtllib m.mtl\nusemtl t\n" + kGround, "/m.obj: mesh: its texture \"big.png\" is missing"},
        {"bigfile", kToml, kGround, "/huge.bin: (file): larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = Folder(c.name);
        Write(fs::path(dir) / "stage.toml", c.toml);
        const std::string meshName = std::string(c.name) == "kind" ? "m.blend" : std::string(c.name) == "garbage" ? "m.glb" : "m.obj";
        if (!c.obj.empty()) Write(fs::path(dir) / meshName, c.obj);
        if (std::string(c.name).find("texture") != std::string::npos)
            Write(fs::path(dir) / "m.mtl", "newmtl t\nKd 1 1 1\nmap_Kd big.png\n");
        if (std::string(c.name) == "bigtexture") {
            const std::vector<uint32_t> px(4097 * 2, 0xFF808080u);
            ASSERT_TRUE(plat::SavePng((fs::path(dir) / "big.png").c_str(), px.data(), 4097, 2));
        }
        if (std::string(c.name) == "bigfile") {
            std::ofstream(fs::path(dir) / "huge.bin").put('x');
            fs::resize_file(fs::path(dir) / "huge.bin", (uintmax_t(64) << 20) + 1);  // sparse: no disk spent
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunStageCheck(dir), 1);
        const std::string out = "\n" + testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("\n" + dir + c.want), std::string::npos) << out;
        EXPECT_NE(out.find("\n" + dir + ": not playable\n"), std::string::npos) << out;
    }
}

class PlayerStages : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = Folder("players");
        fs::copy(kSample, fs::path(root_) / "first-green");
    }
    void TearDown() override { LoadStageList(POMELANE_ASSETS); }
    std::string root_;
};

TEST_F(PlayerStages, FollowTheBuiltInOnesAndBrokenOnesAreLeftOut) {
    Write(fs::path(root_) / "broken" / "stage.toml", "name = \"x\"\n");
    Write(fs::path(root_) / "station" / "stage.toml", kToml);  // a built-in stage's id
    Write(fs::path(root_) / "station" / "m.obj", kGround);
    Write(fs::path(root_) / "loose.toml", kToml);  // a file, not a folder: not a stage
    LoadStageList(POMELANE_ASSETS);
    const int builtIn = StageCount();
    testing::internal::CaptureStderr();
    LoadPlayerStages(root_);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(PlayerStageCount(), 1);
    EXPECT_EQ(FirstPlayerStage(), builtIn);
    const StageDescription& s = StageAt(builtIn);
    EXPECT_EQ(s.Id, "first-green");
    EXPECT_EQ(StageById("first-green"), builtIn);
    EXPECT_EQ(s.Folder, root_ + "/first-green");
    EXPECT_EQ(s.ContentHash.size(), 64u);
    EXPECT_EQ(CourseOf(builtIn), -1);  // no mission plays it
    // One line for each stage left out, naming its folder.
    EXPECT_NE(err.find("pomelane: " + root_ + "/broken: stage left out: "), std::string::npos) << err;
    EXPECT_NE(err.find("pomelane: " + root_ + "/station: stage left out: its id \"station\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST_F(PlayerStages, HashFollowsEveryFileOfTheFolder) {
    const std::string dir = root_ + "/first-green";
    const std::string before = StageFolderHash(dir);
    EXPECT_EQ(StageFolderHash(dir), before);
    Write(fs::path(dir) / "first-green.mtl", "newmtl fairway\nKd 1 0 0\n");
    const std::string changed = StageFolderHash(dir);
    EXPECT_NE(changed, before);
    Write(fs::path(dir) / "preview.png", "");  // a new file, even an empty one
    EXPECT_NE(StageFolderHash(dir), changed);
}

// Blender's own exports of one small stage, as OBJ and as glTF: both load the same way up,
// in the game's units, with the start on the ground.
TEST(StageCheck, BlenderExportsPlay) {
    for (const char* dir : {"blender-obj", "blender-gltf"}) {
        SCOPED_TRACE(dir);
        std::vector<std::string> problems;
        EXPECT_TRUE(CheckStageFolder(std::string(POMELANE_SOURCE_DIR) + "/tests/fixtures/stages/" + dir, &problems))
            << Joined(problems);
    }
}

}  // namespace
