// The second course's shrine, car park and rooftop: their models and their descriptions.
#include "meshes/course2.h"

#include <filesystem>
#include <sstream>

#include "file_out.h"

namespace assetgen::mesh {

// Only the x and z entries change, swapping the x and z axes, so a (z, y) outline extruded along z
// comes out running along x.
Xform AlongX() {
    Xform x;
    x.m[0][0] = 0, x.m[0][2] = 1;
    x.m[2][0] = 1, x.m[2][2] = 0;
    return x;
}

void House(Mesh& m, int wall, int roof, Vec3 lo, Vec3 hi, float ridge) {
    Box(m, wall, lo, hi, {}, kAllFaces & ~kNegY, {150});
    // The roof triangle overhangs the walls by 40 on each z side and peaks midway at ridge; the
    // extrusion adds 25 past each x end.
    const std::vector<Vec2> gable{{lo.z - 40, hi.y}, {hi.z + 40, hi.y}, {(lo.z + hi.z) / 2, hi.y + ridge}};
    Extrude(m, roof, gable, lo.x - 25, hi.x + 25, AlongX());
}

void HillRing(Mesh& m, int mat, float far, float y, float base, float top, float height, float heightSpread) {
    for (int i = 0; i < 14; ++i) {
        // Hills sit every 2π/14 round the ring, and the fixed multipliers taken modulo give each
        // its own distance, width and height, so every build is the same: for i = 1, r = far + 977
        // and the base grows by 613.
        const float a = float(i) / 14 * 2 * kPi, r = far + float((i * 977) % 2500);
        Cylinder(m, mat, base + float((i * 613) % 1400), top, 0, height + float((i * 431) % int(heightSpread)), 10,
                 Xform::Translate(std::sin(a) * r, y, std::cos(a) * r), false);
    }
}

namespace {

// The car park with the van at the door.
Mesh CarParkPreview() {
    Mesh stage = CarParkStage();
    // The van is placed at z 2150, the aisle that the car park's description sends it up.
    stage.Append(DeliveryVan(), Xform::Translate(330, 0, 2150));
    return Miniature(stage, {-1460, -1, -300}, {1460, 900, 3320}, 1.6f);
}

}  // namespace

std::vector<NamedMesh> CourseTwoMeshes() {
    return {
        {"XFile/Stage4.x", ShrineStage()},
        {"XFile/StageSelect/shrine.x", Miniature(ShrineStage(), {-700, -1, -200}, {700, 1500, 3800}, 1.2f)},
        {"XFile/Stage5.x", CarParkStage()},
        {"XFile/StageSelect/carpark.x", CarParkPreview()},
        {"XFile/Van.x", DeliveryVan()},
        {"XFile/Stage6.x", RooftopStage()},
        {"XFile/StageSelect/rooftop.x", Miniature(RooftopStage(false), {-740, -1, -540}, {740, 420, 3040}, 1.6f)},
    };
}

}  // namespace assetgen::mesh

namespace assetgen {

std::string TomlZone(const char* list, plat::Vec3 lo, plat::Vec3 hi, bool open) {
    auto v = [](float f) {
        // Sides at or past ±kOpenSide print as TOML's inf and -inf, so -1e9 becomes -inf.
        if (f >= kOpenSide) return std::string("inf");
        if (f <= -kOpenSide) return std::string("-inf");
        std::ostringstream s;
        s << f;
        return s.str();
    };
    std::ostringstream t;
    t << "[[out_of_bounds." << list << "]]\nmin = [" << v(lo.x) << ", " << v(lo.y) << ", " << v(lo.z) << "]\nmax = ["
      << v(hi.x) << ", " << v(hi.y) << ", " << v(hi.z) << "]\n";
    if (open) t << "open = true\n";
    return t.str();
}

std::string ComputerIntoGoal(int height) {
    const std::string over = "from_goal = [0, " + std::to_string(height) + ", 0]\n";
    // The point over the goal appears twice, once on each side of the goal itself; with height
    // 400, both read from_goal = [0, 400, 0].
    return "[[computer.waypoints]]  # over the goal\n" + over +
           "[[computer.waypoints]]  # the goal: from by it, on to the point over it\nfrom_goal = [0, 0, 0]\n"
           "[[computer.waypoints]]\n" + over;
}

bool BuildCourseTwoStages(const std::string& root) {
    const std::filesystem::path dir = std::filesystem::path(root) / "stages";
    if (!MakeFolder(dir)) return false;
    const struct {
        const char* file;
        std::string (*describe)();
    } stages[] = {{"shrine.toml", ShrineDescription}, {"carpark.toml", CarParkDescription},
                  {"rooftop.toml", RooftopDescription}};
    bool ok = true;
    for (const auto& s : stages) {
        const std::string text = s.describe();
        // Each description is written even after an earlier one failed; ok still reports the
        // failure.
        ok = WriteFile((dir / s.file).string(), std::vector<uint8_t>(text.begin(), text.end())) && ok;
    }
    return ok;
}

}  // namespace assetgen
