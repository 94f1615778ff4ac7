// Stage 3: the shrine's stone stairway.
//
// A paved approach at the foot of a wooded hill, the great torii, two flights of stone steps
// with a landing and a second torii between them, and the precinct on the hilltop: gravel,
// lanterns, cedars, the hall, and in front of the hall the offering box under its bell rope.
// The goal is the box's inside. The hillsides beside the steps are woods: a can that comes to
// rest there is out; so is one that leaves the hilltop or runs back into the street.
#include <sstream>

#include "meshes/course2.h"
#include "meshes/textures.h"

namespace assetgen::mesh {

namespace {

// The stairway's line in (z, y): the foot, the landing's two ends and the stairhead.
constexpr float kFootZ = 400, kLandingZ0 = 800, kLandingZ1 = 1450, kHeadZ = 1900;
constexpr float kLandingY = 220, kTopY = 520;
// Steps rise about 15 each.
constexpr int kLowerSteps = 15, kUpperSteps = 20;
constexpr float kStairX = 150, kCurbX = 185;
constexpr float kHillX = 1500, kBackZ = 4300, kStreetZ = -900;
// The offering box: its inside is the goal.
constexpr float kBoxX = 88, kBoxZ0 = 3052, kBoxZ1 = 3108, kBoxRim = kTopY + 70, kBoxWall = 7;
constexpr float kHallZ = 3200;

// One torii with its pillars at x = +-half and its top beam at height h, standing at z on y0.
void Torii(Mesh& m, int red, int black, int stone, float z, float y0, float half, float h) {
    const float r = half * 0.11f;
    for (float x : {-half, half}) {
        Cylinder(m, red, r, r * 0.9f, 0, h - 10, 12, Xform::Translate(x, y0, z), false);
        Cylinder(m, black, r * 1.25f, r * 1.25f, 0, 40, 12, Xform::Translate(x, y0, z), true);
        Cylinder(m, stone, r * 1.6f, r * 1.7f, -2, 14, 12, Xform::Translate(x, y0, z), true);
    }
    // The tie beam runs through the pillars; the top beam sweeps up at its ends.
    Box(m, red, {-half - r * 2.2f, y0 + h * 0.78f, z - r * 0.5f}, {half + r * 2.2f, y0 + h * 0.78f + r * 1.1f, z + r * 0.5f});
    const float span = half + r * 4.2f, t = h;
    std::vector<Vec2> kasagi{{-span + 18, y0 + t},      {span - 18, y0 + t},      {span + 6, y0 + t + r * 1.9f},
                             {span - 14, y0 + t + r * 1.5f}, {-span + 14, y0 + t + r * 1.5f}, {-span - 6, y0 + t + r * 1.9f}};
    Extrude(m, black, kasagi, z - r * 0.8f, z + r * 0.8f);
    Box(m, red, {-span + 14, y0 + t - r * 0.9f, z - r * 0.6f}, {span - 14, y0 + t, z + r * 0.6f});
    Box(m, red, {-r * 0.6f, y0 + h * 0.78f + r * 1.1f, z - r * 0.4f}, {r * 0.6f, y0 + t - r * 0.9f, z + r * 0.4f});
}

// A stone lantern on its base at p.
void Lantern(Mesh& m, int stone, int light, Vec3 p) {
    Lathe(m, stone, {{0, 0}, {22, 0, true}, {22, 12, true}, {8, 14, true}, {7, 70, true}, {18, 74, true},
                     {18, 82, true}, {0, 82}},
          8, Xform::Translate(p));
    Box(m, light, {p.x - 13, p.y + 82, p.z - 13}, {p.x + 13, p.y + 108, p.z + 13}, {}, kAllFaces & ~(kNegY | kPosY));
    Lathe(m, stone, {{0, 104}, {30, 106, true}, {26, 114, true}, {6, 128, true}, {4, 138, true}, {0, 140}}, 6,
          Xform::Translate(p));
}

// A cedar: a tall trunk and stacked cones of needles. The woods fill the view up the steps,
// so every tree is drawn with few faces: six sides, and only the lowest cone's underside,
// as the one below hides each higher one's.
void Cedar(Mesh& m, int bark, int needles, Vec3 p, float h) {
    Rod(m, bark, p, p + Vec3{0, h * 0.45f, 0}, h * 0.035f, 4, false);
    for (int i = 0; i < 3; ++i) {
        const float y = h * (0.3f + 0.22f * float(i)), r = h * (0.2f - 0.045f * float(i));
        Cylinder(m, needles, r, 0, 0, h * 0.4f, 6, Xform::Translate(p + Vec3{0, y, 0}), i == 0);
    }
}

// A leafy tree of the woods.
void Tree(Mesh& m, int bark, int leaves, Vec3 p, float h) {
    Rod(m, bark, p, p + Vec3{0, h * 0.5f, 0}, h * 0.04f, 4, false);
    Sphere(m, leaves, p + Vec3{0, h * 0.68f, 0}, {h * 0.3f, h * 0.34f, h * 0.3f}, 6, 4);
}

// The hillside's height beside the stairway at z (the stairway's line, a little lower).
float HillY(float z) {
    if (z <= kFootZ) return 0;
    if (z <= kLandingZ0) return (z - kFootZ) / (kLandingZ0 - kFootZ) * (kLandingY - 20);
    if (z <= kLandingZ1) return kLandingY - 20;
    if (z <= kHeadZ) return kLandingY - 20 + (z - kLandingZ1) / (kHeadZ - kLandingZ1) * (kTopY - kLandingY + 20);
    return kTopY;
}

Mesh Shrine() {
    Mesh m;
    int paving = m.Mat(Textured("ShrinePaving", {0.62f, 0.6f, 0.56f}, tex::kPavement));
    int gravel = m.Mat(Flat("Gravel", {0.74f, 0.72f, 0.66f}));
    int tread = m.Mat(Textured("StoneTread", {0.6f, 0.58f, 0.54f}, tex::kPavement));
    int riser = m.Mat(Flat("StoneRiser", {0.46f, 0.45f, 0.42f}));
    int stone = m.Mat(Flat("Stone", {0.55f, 0.54f, 0.5f}));
    int moss = m.Mat(Textured("ForestFloor", {0.3f, 0.42f, 0.22f}, tex::kGrass));
    int earth = m.Mat(Flat("Earth", {0.36f, 0.3f, 0.22f}));
    int red = m.Mat(Flat("Vermilion", {0.85f, 0.25f, 0.12f}, 0.1f));
    int black = m.Mat(Flat("ToriiBlack", {0.12f, 0.1f, 0.1f}));
    int bark = m.Mat(Flat("Bark", {0.36f, 0.24f, 0.16f}));
    int needles = m.Mat(Flat("Cedar", {0.16f, 0.34f, 0.2f}));
    int leaves = m.Mat(Flat("Leaves", {0.24f, 0.46f, 0.2f}));
    int light = m.Mat(Flat("LanternLight", {1.0f, 0.85f, 0.5f}, 0.6f));
    int wood = m.Mat(Textured("HallWood", {0.62f, 0.42f, 0.26f}, tex::kWood));
    int darkWood = m.Mat(Flat("DarkWood", {0.3f, 0.2f, 0.14f}));
    int roof = m.Mat(Flat("CopperRoof", {0.3f, 0.52f, 0.45f}));
    int white = m.Mat(Flat("Paper", {0.95f, 0.94f, 0.9f}, 0.2f));
    int rope = m.Mat(Flat("Rope", {0.85f, 0.72f, 0.45f}));
    int gold = m.Mat(Flat("Bell", {0.9f, 0.75f, 0.3f}, 0.2f));
    int roofTile = m.Mat(Flat("RoofTile", {0.35f, 0.36f, 0.4f}));
    int wall = m.Mat(Textured("HouseWall", {0.78f, 0.74f, 0.66f}, tex::kBuilding));
    int asphalt = m.Mat(Textured("Street", {0.38f, 0.38f, 0.4f}, tex::kAsphalt));
    int mountain = m.Mat(Flat("Mountain", {0.3f, 0.42f, 0.34f}));
    Planar big{200};

    // The street and the paved approach at the foot; the town's ground all round.
    Panel(m, asphalt, Facing::PosY, 0, {-6000, 6000, -1600, kStreetZ}, {}, {300});
    Panel(m, paving, Facing::PosY, 0, {-kHillX, kHillX, kStreetZ, kFootZ}, {}, big);
    // No ground under the hill: a can that slips between the steps falls out of bounds.
    PanelWithHoles(m, earth, Facing::PosY, -1, {-16000, 16000, -16000, 16000}, {{-kHillX, kHillX, kFootZ, kBackZ}}, {}, {600});
    Box(m, stone, {-kHillX, 0, kStreetZ - 20}, {-kStairX - 150, 60, kStreetZ}, {}, kAllFaces & ~kNegY);
    Box(m, stone, {kStairX + 150, 0, kStreetZ - 20}, {kHillX, 60, kStreetZ}, {}, kAllFaces & ~kNegY);

    // The stairway: two flights and the landing between stone curbs.
    StairMats steps{tread, riser};
    Stairs(m, steps, -kStairX, kStairX, kFootZ, 0, kLandingZ0, kLandingY, kLowerSteps);
    Panel(m, paving, Facing::PosY, kLandingY, {-kStairX, kStairX, kLandingZ0, kLandingZ1}, {}, big);
    Stairs(m, steps, -kStairX, kStairX, kLandingZ1, kLandingY, kHeadZ, kTopY, kUpperSteps);
    const Xform sideways = AlongX();
    const float line[][2] = {{kFootZ, 0}, {kLandingZ0, kLandingY}, {kLandingZ1, kLandingY}, {kHeadZ, kTopY}};
    for (float x : {-kCurbX, kStairX})
        for (int i = 0; i < 3; ++i) {
            const float za = line[i][0], zb = line[i + 1][0];
            std::vector<Vec2> curb{{za, HillY(za) - 10}, {zb, HillY(zb) - 10}, {zb, line[i + 1][1] + 45}, {za, line[i][1] + 45}};
            Extrude(m, stone, curb, x, x + (kCurbX - kStairX), sideways);
        }
    // The hillsides: the woods, rising with the steps to the hilltop, and its steep flanks.
    const float hill[] = {kFootZ, kLandingZ0, kLandingZ1, kHeadZ};
    for (int i = 0; i < 3; ++i) {
        const float za = hill[i], zb = hill[i + 1], ya = HillY(za), yb = HillY(zb);
        for (float s : {-1.0f, 1.0f}) {
            const float xi = s * kCurbX, xo = s * kHillX;
            if (s > 0)
                Quad(m, moss, {xi, yb, zb}, {xo, yb, zb}, {xo, ya, za}, {xi, ya, za}, {}, {300});
            else
                Quad(m, moss, {xo, yb, zb}, {xi, yb, zb}, {xi, ya, za}, {xo, ya, za}, {}, {300});
            std::vector<Vec2> flank{{za, 0}, {zb, 0}, {zb, yb}, {za, ya}};
            Extrude(m, earth, flank, s < 0 ? -kHillX - 2 : kHillX, s < 0 ? -kHillX : kHillX + 2, sideways);
        }
    }

    // The hilltop: gravel round a paved path to the hall, its flanks and back falling away.
    PanelWithHoles(m, gravel, Facing::PosY, kTopY, {-kHillX, kHillX, kHeadZ, kBackZ}, {{-kStairX, kStairX, kHeadZ, kHallZ}}, {}, big);
    Panel(m, paving, Facing::PosY, kTopY, {-kStairX, kStairX, kHeadZ, kHallZ}, {}, big);
    Panel(m, earth, Facing::NegX, -kHillX, {kHeadZ, kBackZ, 0, kTopY}, {}, big);
    Panel(m, earth, Facing::PosX, kHillX, {kHeadZ, kBackZ, 0, kTopY}, {}, big);
    Panel(m, earth, Facing::PosZ, kBackZ, {-kHillX, kHillX, 0, kTopY}, {}, big);

    // The great torii on the approach, a smaller one on the landing, a third at the stairhead.
    Torii(m, red, black, stone, 250, 0, 230, 720);
    Torii(m, red, black, stone, (kLandingZ0 + kLandingZ1) / 2, kLandingY, 175, 330);
    Torii(m, red, black, stone, kHeadZ + 150, kTopY, 190, 420);
    // Lanterns on the curbs and along the path.
    for (float z : {kFootZ + 60, kLandingZ0 - 60, kLandingZ1 + 50, kHeadZ - 150})
        for (float x : {-kCurbX - 40, kCurbX + 40}) Lantern(m, stone, light, {x, HillY(z), z});
    for (float z : {2600.0f, 2900.0f})
        for (float x : {-260.0f, 260.0f}) Lantern(m, stone, light, {x, kTopY, z});
    for (float x : {-260.0f, 260.0f}) Lantern(m, stone, light, {x, 0, 40});

    // The hall: raised on posts, steps up to its doors, a sweeping copper roof.
    const float floorY = kTopY + 90, eave = kTopY + 380, ridge = kTopY + 720;
    Box(m, darkWood, {-420, kTopY, kHallZ}, {420, floorY, kHallZ + 700}, {}, kAllFaces & ~kNegY);
    Stairs(m, {wood, darkWood}, -150, 150, kHallZ - 75, kTopY, kHallZ, floorY, 5);
    Box(m, wood, {-380, floorY, kHallZ + 40}, {380, eave, kHallZ + 660}, {}, kAllFaces & ~kNegY, {120});
    for (float x : {-300.0f, -100.0f, 100.0f, 300.0f})
        Box(m, white, {x - 80, floorY + 30, kHallZ + 38}, {x + 80, eave - 60, kHallZ + 40}, {}, kNegZ);
    for (float x : {-380.0f, -200.0f, 0.0f, 200.0f, 380.0f})
        Cylinder(m, red, 14, 14, floorY, eave, 10, Xform::Translate(x, 0, kHallZ + 20), false);
    {
        std::vector<Vec2> gable{{kHallZ - 260, eave - 40}, {kHallZ + 960, eave - 40}, {kHallZ + 980, eave - 10},
                                {kHallZ + 350, ridge},     {kHallZ - 280, eave - 10}};
        Extrude(m, roof, gable, -560, 560, sideways);
        Box(m, darkWood, {-580, ridge - 20, kHallZ + 320}, {580, ridge + 20, kHallZ + 380});
    }
    // The bell rope hangs over the offering box, the bell at its top.
    Sphere(m, gold, {0, kTopY + 330, kBoxZ0 + 28}, {26, 24, 26}, 10, 6);
    Rod(m, rope, {0, kTopY + 120, kBoxZ0 + 28}, {0, eave - 40, kBoxZ0 + 28}, 6, 6, false);
    Box(m, white, {-3, kTopY + 100, kBoxZ0 + 25}, {3, kTopY + 130, kBoxZ0 + 31});

    // The offering box: thick wooden walls and a floor, open at the top.
    {
        const float x0 = -kBoxX - kBoxWall, x1 = kBoxX + kBoxWall, z0 = kBoxZ0 - kBoxWall, z1 = kBoxZ1 + kBoxWall;
        Box(m, wood, {x0, kTopY, z0}, {x1, kBoxRim, kBoxZ0}, {}, kAllFaces & ~kNegY);
        Box(m, wood, {x0, kTopY, kBoxZ1}, {x1, kBoxRim, z1}, {}, kAllFaces & ~kNegY);
        Box(m, wood, {x0, kTopY, kBoxZ0}, {-kBoxX, kBoxRim, kBoxZ1}, {}, kAllFaces & ~(kNegY | kNegZ | kPosZ));
        Box(m, wood, {kBoxX, kTopY, kBoxZ0}, {x1, kBoxRim, kBoxZ1}, {}, kAllFaces & ~(kNegY | kNegZ | kPosZ));
        Panel(m, darkWood, Facing::PosY, kTopY + 10, {-kBoxX, kBoxX, kBoxZ0, kBoxZ1});
        Box(m, darkWood, {x0 - 2, kBoxRim - 6, z0 - 2}, {x1 + 2, kBoxRim, z1 + 2}, {}, kNegZ | kPosZ | kNegX | kPosX);
        Box(m, gold, {-40, kTopY + 28, z0 - 3}, {40, kTopY + 46, z0}, {}, kNegZ);
    }
    // Guardian dogs on plinths either side of the path.
    for (float s : {-1.0f, 1.0f}) {
        Box(m, stone, {s * 300 - 50, kTopY, 2720}, {s * 300 + 50, kTopY + 90, 2820});
        Sphere(m, stone, {s * 300, kTopY + 140, 2770}, {36, 50, 40}, 8, 5);
        Sphere(m, stone, {s * 300, kTopY + 205, 2750}, {28, 26, 28}, 8, 5);
    }

    // The woods on the hillsides, cedars round the precinct, a town below, hills beyond.
    for (int i = 0; i < 22; ++i) {
        const float z = kFootZ + 80 + float((i * 137) % 1700), x = 300 + float((i * 389) % 1100);
        for (float s : {-1.0f, 1.0f}) {
            const float px = s * (x + float((i * 53) % 90));
            if (i % 3 == 0)
                Cedar(m, bark, needles, {px, HillY(z), z}, 700 + float((i * 71) % 300));
            else
                Tree(m, bark, leaves, {px, HillY(z), z}, 300 + float((i * 97) % 160));
        }
    }
    for (int i = 0; i < 12; ++i) {
        const float z = 2500 + float((i * 211) % 1700), x = 650 + float((i * 173) % 750);
        for (float s : {-1.0f, 1.0f}) Cedar(m, bark, needles, {s * x, kTopY, z}, 900 + float((i * 83) % 400));
    }
    for (float x = -1300; x <= 1300; x += 260) Cedar(m, bark, needles, {x, kTopY, kBackZ - 120}, 1100 + float(int(x) % 300));
    for (int i = 0; i < 24; ++i) {
        const float x = -5600 + 480.0f * float(i), z = -2200 - float((i * 331) % 1600);
        const float w = 260 + float((i * 41) % 120), d = 240, h = 220 + float((i * 67) % 140);
        House(m, wall, roofTile, {x, 0, z - d}, {x + w, h, z}, 110);
    }
    for (int i = 0; i < 10; ++i)
        for (float s : {-1.0f, 1.0f}) {
            const float z = -1200 + float(i) * 700, x = s * (2300 + float((i * 157) % 500));
            Tree(m, bark, leaves, {x, 0, z}, 360 + float((i * 59) % 200));
        }
    HillRing(m, mountain, 11000, -2, 2600, 200, 1800, 1600);
    return m;
}

}  // namespace

Mesh ShrineStage() { return Shrine(); }

}  // namespace assetgen::mesh

namespace assetgen {

std::string ShrineDescription() {
    using namespace mesh;
    std::ostringstream t;
    t << "# The shrine's stone stairway: two flights up the wooded hill, the offering box at the top.\n"
      << "id = \"shrine\"\n"
      << "name = " << TomlString(N_("神社の石段")) << "\n"
      << "mesh = \"XFile/Stage4.x\"\n"
      << "music = \"Mid/shrine.mid\"\n"
      << "start = [0, 7, 0]\n"
      << "mini_map_scale = 0.08\n"
      << "difficulty = 3\n\n"
      << "[goal]\n"
      << "min = [" << -kBoxX << ", " << kTopY << ", " << kBoxZ0 << "]\n"
      << "max = [" << kBoxX << ", " << kBoxRim + 5 << ", " << kBoxZ1 << "]\n"
      << "effect = \"beam\"\n\n"
      << "[lens_flare]\nsource = [-1400, 2600, 6500]\n\n"
      << "[wind]\nmax = 60\n\n"
      << "[camera]\nflight = \"follow\"\n\n"
      << "[out_of_bounds]\nfall_y = -10\n"
      << "# Off the hilltop's flanks and back, or back into the street.\n"
      << TomlZone("flight", {-kOpenSide, -kOpenSide, -kOpenSide}, {-kHillX, kOpenSide, kOpenSide})
      << TomlZone("flight", {kHillX, -kOpenSide, -kOpenSide}, {kOpenSide, kOpenSide, kOpenSide})
      << TomlZone("flight", {-kOpenSide, -kOpenSide, kBackZ}, {kOpenSide, kOpenSide, kOpenSide})
      << TomlZone("flight", {-kOpenSide, -kOpenSide, -kOpenSide}, {kOpenSide, kOpenSide, kStreetZ})
      << "# At rest in the woods beside the steps.\n"
      << TomlZone("rest", {-kOpenSide, -kOpenSide, kFootZ}, {-kCurbX, kOpenSide, kHeadZ}, true)
      << TomlZone("rest", {kCurbX, -kOpenSide, kFootZ}, {kOpenSide, kOpenSide, kHeadZ}, true) << "\n"
      << "[computer]\nlevel = 1\ngive_up = 14\n"
      // A lob from the tee lands on the landing, one from the landing on the hilltop; the
      // steps themselves throw a can back down.
      << "[[computer.waypoints]]  # the landing\npos = [0, " << kLandingY << ", " << kLandingZ0 + 250 << "]\n"
      << "[[computer.waypoints]]  # the hilltop\npos = [0, " << kTopY << ", " << kHeadZ + 400 << "]\n"
      << ComputerIntoGoal(400) << "\n"
      << "[select]\npreview = \"XFile/StageSelect/shrine.x\"\n"
      << "text = " << TomlString(N_("Level. ★★★\n石段の先のさい銭箱。\n鳥居にぶつけるな!!")) << "\n"
      << "plate = { sheet = \"bitmap/Stage4Text.bmp\", rect = [2, 68, 329, 120] }\n" << "\n"
      << "[intro]\ntitle = { sheet = \"bitmap/Stage4Text.bmp\", rect = [2, 2, 486, 65] }\n";
    return t.str();
}

}  // namespace assetgen
