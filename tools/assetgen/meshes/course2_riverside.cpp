// Stage 7: the riverside embankment. The start is on a quiet lane at the embankment's foot;
// a grass bank with concrete steps climbs to the crown, where cyclists ride both ways along
// the path, and on the river side of the path a little terrace holds a bench and the bin,
// the goal. Past it the bank falls to the flood meadow and the river: a can in the water is
// out of bounds. The path runs on under road bridges at both ends, where the cyclists come
// and go. The safe way climbs to the verge and hops the path between riders; the risky one
// lobs from the lane straight at the bin, with the river behind it.
#include <cmath>

#include "meshes/course2.h"
#include "meshes/course2b.h"
#include "meshes/textures.h"
#include "pictures/words.h"

namespace assetgen::mesh {

namespace {

constexpr float kWide = 7000;  // the ground runs this far to either side
constexpr float kLaneZ0 = -500, kFootZ = 420;
constexpr float kCrownY = 300, kCrownZ0 = 880, kCrownZ1 = 1360;
constexpr float kPathZ0 = 980, kPathZ1 = 1180;
constexpr float kRiderLanes[2] = {1030, 1130};
constexpr float kMeadowY = 40, kMeadowZ0 = 1700, kBankZ = 2100;
constexpr float kWaterY = -80, kFarBankZ = 4300;
constexpr float kBridgeX = 3000, kBridgeW = 300, kBridgeDeck = 640, kUnderTop = 520;
constexpr float kStepsX0 = -620, kStepsX1 = -480;
constexpr float kBinX = 250, kBinZ = 1280, kBinR = 40, kBinTop = 385, kBinHalf = 26;

// A strip of ground running along x between (z0, y0) and (z1, y1), facing up.
void Strip(Mesh& m, int mat, float x0, float x1, float z0, float y0, float z1, float y1, Planar uv = {300}) {
    Quad(m, mat, {x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z0}, {}, uv);
}

// Where a road bridge crosses the embankment: an abutment the path runs through in a dark
// underpass, the deck across the river on piers. Built at +x; the other end is its mirror.
void RoadBridge(Mesh& m, int concrete, int dark, int deck, int railing, const Xform& xf) {
    const float x0 = kBridgeX, x1 = kBridgeX + kBridgeW;
    Rect passage{kPathZ0, kPathZ1, kCrownY, kUnderTop};
    PanelWithHoles(m, concrete, Facing::NegX, x0, {kFootZ - 100, kMeadowZ0 - 200, 0, kBridgeDeck}, {passage}, xf, {300});
    PanelWithHoles(m, concrete, Facing::PosX, x1, {kFootZ - 100, kMeadowZ0 - 200, 0, kBridgeDeck}, {passage}, xf, {300});
    Panel(m, dark, Facing::PosZ, kPathZ0, {x0, x1, kCrownY, kUnderTop}, xf);
    Panel(m, dark, Facing::NegZ, kPathZ1, {x0, x1, kCrownY, kUnderTop}, xf);
    Panel(m, dark, Facing::NegY, kUnderTop, {x0, x1, kPathZ0, kPathZ1}, xf);
    Panel(m, concrete, Facing::NegZ, kFootZ - 100, {x0, x1, 0, kBridgeDeck}, xf);
    Panel(m, concrete, Facing::PosZ, kMeadowZ0 - 200, {x0, x1, 0, kBridgeDeck}, xf);
    // The deck, from the town over the embankment and across the river.
    Box(m, deck, {x0, kBridgeDeck, kLaneZ0 - 1500}, {x1, kBridgeDeck + 40, kFarBankZ + 600}, xf);
    for (float x : {x0 + 5, x1 - 15})
        Box(m, railing, {x, kBridgeDeck + 40, kLaneZ0 - 1500}, {x + 10, kBridgeDeck + 130, kFarBankZ + 600}, xf);
    for (float z = kBankZ + 500; z < kFarBankZ; z += 900)
        Box(m, concrete, {x0 + 60, kWaterY, z - 60}, {x1 - 60, kBridgeDeck, z + 60}, xf, kAllFaces & ~(kNegY | kPosY));
    Box(m, concrete, {x0 + 60, 0, kLaneZ0 - 1000}, {x1 - 60, kBridgeDeck, kLaneZ0 - 880}, xf, kAllFaces & ~(kNegY | kPosY));
}

void House(Mesh& m, int wall, int roof, int window, float x, float z, float w, float d, float h) {
    Box(m, wall, {x - w / 2, 0, z - d}, {x + w / 2, h, z}, {}, kAllFaces & ~kNegY, {200});
    std::vector<Vec2> gable{{z - d - 20, h}, {z + 20, h}, {z - d / 2, h + d * 0.45f}};
    Xform sideways;
    sideways.m[0][0] = 0; sideways.m[0][2] = 1;
    sideways.m[2][0] = 1; sideways.m[2][2] = 0;
    Extrude(m, roof, gable, x - w / 2 - 20, x + w / 2 + 20, sideways);
    for (float wx = x - w / 2 + 60; wx + 80 < x + w / 2; wx += 160)
        Panel(m, window, Facing::PosZ, z + 1, {wx, wx + 80, h * 0.45f, h * 0.45f + 90});
}

Mesh Riverside() {
    Mesh m;
    int asphalt = m.Mat(Textured("LaneAsphalt", {0.42f, 0.42f, 0.44f}, tex::kAsphalt));
    int path = m.Mat(Textured("CyclePath", {0.55f, 0.36f, 0.3f}, tex::kAsphalt));
    int line = m.Mat(Flat("PathLine", {0.9f, 0.9f, 0.85f}));
    int grass = m.Mat(Textured("BankGrass", {0.42f, 0.66f, 0.32f}, tex::kGrass));
    int meadow = m.Mat(Textured("Meadow", {0.5f, 0.7f, 0.35f}, tex::kGrass));
    int gravel = m.Mat(Textured("Gravel", {0.7f, 0.66f, 0.58f}, tex::kPavement));
    int concrete = m.Mat(Flat("Concrete", {0.62f, 0.62f, 0.6f}));
    int step = m.Mat(Textured("BankStep", {0.7f, 0.7f, 0.68f}, tex::kStationStep));
    int dark = m.Mat(Flat("UnderpassDark", {0.05f, 0.05f, 0.06f}));
    int deck = m.Mat(Flat("BridgeDeck", {0.55f, 0.57f, 0.6f}));
    int railing = m.Mat(Flat("BridgeRailing", {0.3f, 0.45f, 0.65f}));
    int water = m.Mat(Textured("RiverWater", {0.3f, 0.5f, 0.62f}, tex::kWater, 0.15f));
    int fence = m.Mat(Flat("GardenFence", {0.8f, 0.78f, 0.72f}));
    int houseWall = m.Mat(Textured("HouseWall", {0.86f, 0.8f, 0.7f}, tex::kClassWall));
    int roofA = m.Mat(Flat("RoofTiles", {0.35f, 0.38f, 0.48f}));
    int roofB = m.Mat(Flat("RoofRed", {0.6f, 0.28f, 0.22f}));
    int window = m.Mat(Flat("HouseWindow", {0.45f, 0.6f, 0.72f}, 0.3f));
    int town = m.Mat(Textured("FarTown", {0.72f, 0.72f, 0.76f}, tex::kBuilding));
    int wood = m.Mat(Textured("BenchWood", {0.7f, 0.5f, 0.3f}, tex::kWood));
    int steel = m.Mat(Flat("ParkSteel", {0.35f, 0.4f, 0.38f}));
    int binMesh = m.Mat(Flat("BinMesh", {0.2f, 0.45f, 0.3f}, 0.1f));
    int binInside = m.Mat(Flat("BinInside", {0.1f, 0.2f, 0.14f}));
    int trunk = m.Mat(Flat("CherryTrunk", {0.35f, 0.25f, 0.2f}));
    int blossom = m.Mat(Flat("CherryLeaves", {0.35f, 0.6f, 0.3f}));
    int post = m.Mat(Flat("Backstop", {0.5f, 0.52f, 0.55f}));
    int sign = m.Mat(Flat("PathSign", {0.2f, 0.45f, 0.8f}, 0.2f));

    // The town side: the lane, garden fences and houses behind it, fields of ground beyond.
    Strip(m, asphalt, -kWide, kWide, kLaneZ0, 0, kFootZ, 0);
    Strip(m, grass, -kWide, kWide, -3000, 0, kLaneZ0, 0);
    Box(m, fence, {-kWide, 0, kLaneZ0 - 20}, {kWide, 120, kLaneZ0}, {}, kPosZ | kPosY);
    const float houses[][4] = {{-2300, 500, 500, 420}, {-1500, 600, 520, 480}, {-700, 560, 480, 440},
                               {100, 620, 500, 470},   {900, 520, 460, 430},   {1700, 600, 500, 500},
                               {2500, 560, 520, 450},  {-3100, 560, 480, 460}, {3300, 540, 500, 440}};
    for (int i = 0; i < 9; ++i) {
        const auto& h = houses[i];
        House(m, houseWall, i % 2 ? roofA : roofB, window, h[0], kLaneZ0 - 60, h[1], h[2], h[3]);
    }
    for (float x = -kWide + 700; x < kWide; x += 2600)
        if (std::fabs(x) > 3600) House(m, houseWall, roofA, window, x, kLaneZ0 - 60, 900, 600, 500);

    // The embankment: the town-side bank with its steps, the crown with the path, the terrace,
    // the river-side bank down to the meadow.
    Strip(m, grass, -kWide, kStepsX0, kFootZ, 0, kCrownZ0, kCrownY);
    Strip(m, grass, kStepsX1, kWide, kFootZ, 0, kCrownZ0, kCrownY);
    Stairs(m, {step, step, concrete}, kStepsX0, kStepsX1, kFootZ, 0, kCrownZ0, kCrownY, 20, {}, true);
    Strip(m, grass, -kWide, kWide, kCrownZ0, kCrownY, kPathZ0, kCrownY);
    Strip(m, path, -kWide, kWide, kPathZ0, kCrownY, kPathZ1, kCrownY);
    for (float x = -kWide; x < kWide; x += 400) Strip(m, line, x, x + 200, 1076, kCrownY + 0.5f, 1084, kCrownY + 0.5f);
    Strip(m, gravel, -kWide, kWide, kPathZ1, kCrownY, kCrownZ1, kCrownY);
    Strip(m, grass, -kWide, kWide, kCrownZ1, kCrownY, kMeadowZ0, kMeadowY);
    Strip(m, meadow, -kWide, kWide, kMeadowZ0, kMeadowY, kBankZ, kMeadowY);
    // The revetment down to the water, the river, the far bank and the far town.
    Quad(m, concrete, {-kWide, kMeadowY, kBankZ}, {-kWide, kWaterY - 20, kBankZ + 120}, {kWide, kWaterY - 20, kBankZ + 120},
         {kWide, kMeadowY, kBankZ}, {}, {300});
    Strip(m, water, -kWide - 3000, kWide + 3000, kBankZ + 100, kWaterY, kFarBankZ, kWaterY, {500});
    Strip(m, grass, -kWide - 3000, kWide + 3000, kFarBankZ, kWaterY, kFarBankZ + 500, kCrownY);
    Strip(m, grass, -kWide - 3000, kWide + 3000, kFarBankZ + 500, kCrownY, kFarBankZ + 3000, kCrownY);
    for (int i = 0; i < 14; ++i) {
        float x = -6500 + 1000.0f * float(i), w = 500 + float((i * 270) % 400), h = 500 + float((i * 530) % 1300);
        float z = kFarBankZ + 1000 + float((i * 370) % 600);
        Box(m, town, {x, kCrownY, z}, {x + w, kCrownY + h, z + 400}, {}, kNegZ | kPosY | kNegX | kPosX, {300});
    }

    // Road bridges at both ends, the cyclists' way in and out.
    RoadBridge(m, concrete, dark, deck, railing, {});
    RoadBridge(m, concrete, dark, deck, railing, Xform::Scale({-1, 1, 1}));

    // On the terrace: the bin (the goal), a bench, a sign; cherry trees along the crown.
    // Up the outside, over the rim, down the inside: one lathe, faces out and in.
    Lathe(m, binMesh, {{kBinR, kCrownY, true}, {kBinR, kBinTop, true}, {kBinR - 3, kBinTop, true}, {kBinR - 3, kCrownY, true}},
          16, Xform::Translate(kBinX, 0, kBinZ));
    Cylinder(m, binInside, kBinR - 4, kBinR - 4, kCrownY, kCrownY + 0.5f, 16, Xform::Translate(kBinX, 0, kBinZ));
    Box(m, wood, {-120, kCrownY + 42, 1270}, {80, kCrownY + 48, 1320});
    Box(m, wood, {-120, kCrownY + 52, 1318}, {80, kCrownY + 90, 1326});
    for (float x : {-110.0f, 60.0f}) Box(m, steel, {x, kCrownY, 1275}, {x + 10, kCrownY + 42, 1318}, {}, kAllFaces & ~kNegY);
    Beam(m, steel, {-400, kCrownY, 1300}, {-400, kCrownY + 230, 1300}, 8, 8);
    Box(m, sign, {-470, kCrownY + 170, 1296}, {-330, kCrownY + 230, 1304});
    for (float x : {-1900.0f, -1100.0f, 1000.0f, 1800.0f, 2500.0f}) {
        Vec3 p{x, kCrownY, 1300};
        Limb(m, trunk, p, p + Vec3{0, 220, 0}, 20, 14, 8);
        Sphere(m, blossom, p + Vec3{0, 330, 0}, {180, 140, 180}, 10, 6);
    }
    // The flood meadow: a baseball backstop and a ball field's edge.
    Beam(m, post, {-1200, kMeadowY, 1900}, {-1200, kMeadowY + 400, 1900}, 12, 12);
    Beam(m, post, {-700, kMeadowY, 1900}, {-700, kMeadowY + 400, 1900}, 12, 12);
    Box(m, post, {-1200, kMeadowY + 390, 1895}, {-700, kMeadowY + 400, 1905});
    return m;
}

// A cyclist riding towards +x: two wheels, the frame, and the rider bent over the bars.
Mesh Cyclist(Rgb shirt) {
    Mesh m;
    int tyre = m.Mat(Flat("BikeTyre", {0.08f, 0.08f, 0.09f}));
    int frame = m.Mat(Flat("BikeFrame", {0.8f, 0.75f, 0.2f}, 0.1f));
    int cloth = m.Mat(Flat("RiderShirt", shirt, 0.1f));
    int legs = m.Mat(Flat("RiderLegs", {0.15f, 0.17f, 0.25f}));
    int skin = m.Mat(Flat("RiderSkin", {0.93f, 0.76f, 0.6f}, 0.1f));
    int helmet = m.Mat(Flat("RiderHelmet", {0.95f, 0.95f, 0.95f}, 0.1f));
    for (float x : {-55.0f, 55.0f}) Cylinder(m, tyre, 34, 34, -3, 3, 14, Xform::RotX(90) * Xform::Translate(x, 34, 0));
    Beam(m, frame, {-55, 34, 0}, {-10, 95, 0}, 4, 4);
    Beam(m, frame, {-10, 95, 0}, {45, 95, 0}, 4, 4);
    Beam(m, frame, {45, 95, 0}, {55, 34, 0}, 4, 4);
    Beam(m, frame, {-10, 95, 0}, {5, 40, 0}, 4, 4);
    Beam(m, frame, {-55, 34, 0}, {5, 40, 0}, 4, 4);
    Beam(m, frame, {45, 112, -25}, {45, 112, 25}, 4, 4);
    Limb(m, legs, {-12, 100, -9}, {8, 60, -9}, 8, 6, 6);
    Limb(m, legs, {-12, 100, 9}, {2, 45, 9}, 8, 6, 6);
    Limb(m, cloth, {-12, 105, 0}, {25, 165, 0}, 16, 14, 8);
    Limb(m, cloth, {20, 160, -14}, {45, 115, -22}, 5, 4, 6);
    Limb(m, cloth, {20, 160, 14}, {45, 115, 22}, 5, 4, 6);
    Sphere(m, skin, {35, 182, 0}, {11, 12, 11}, 10, 6);
    Sphere(m, helmet, {33, 190, 0}, {13, 9, 12}, 10, 6);
    return m;
}

}  // namespace

Mesh RiversideStage() { return Riverside(); }

std::vector<NamedMesh> RiversideMeshes() {
    Mesh back = Cyclist({0.2f, 0.5f, 0.85f});
    back.Transform(Xform::RotY(180));
    return {{"XFile/Riverside.x", Riverside()}, {"XFile/Cyclist1.x", Cyclist({0.9f, 0.3f, 0.25f})}, {"XFile/Cyclist2.x", back}};
}

StageFile RiversideDescription() {
    std::string t;
    t += "# Stage 7: the riverside embankment, the cyclists and the river.\n";
    t += "name = " + TomlString(N_("河川敷の土手")) + "\n";
    t += "mesh = \"XFile/Riverside.x\"\n";
    t += "music = \"Mid/river.mid\"\n";
    t += "start = [0, 7, 0]\n";
    t += "mini_map_scale = 0.1\n";
    t += "difficulty = 4\n\n";
    t += "[goal]  # the bin on the terrace by the path\n";
    t += "min = " + TomlVector({kBinX - kBinHalf, kCrownY, kBinZ - kBinHalf}) + "\n";
    t += "max = " + TomlVector({kBinX + kBinHalf, kBinTop, kBinZ + kBinHalf}) + "\n";
    t += "effect = \"beam\"\n\n";
    t += "[lens_flare]  # the afternoon sun over the river\nsource = [-1500, 2600, 7000]\n\n";
    t += "[wind]\nmax = 80  # open sky over the water\n\n";
    t += "[out_of_bounds]\nfall_y = -10  # the river\n";
    t += "[[out_of_bounds.flight]]  # beyond the bridges\nmin = " + TomlVector({kBridgeX, -INFINITY, -INFINITY}) +
         "\nmax = " + TomlVector({INFINITY, INFINITY, INFINITY}) + "\n";
    t += "[[out_of_bounds.flight]]\nmin = " + TomlVector({-INFINITY, -INFINITY, -INFINITY}) + "\nmax = " +
         TomlVector({-kBridgeX, INFINITY, INFINITY}) + "\n\n";
    t += "[computer]\nlevel = 1\ngive_up = 15\n";
    // Its lobs fall short of the crown from the lane, so it first climbs by the bank's face.
    t += "[[computer.waypoints]]  # up the town-side bank\npos = " + TomlVector({kBinX - 50, 200, 700}) + "\n";
    // From the bank it lobs at a point over the bin's near side: a lob aimed over the bin
    // itself lands past it as often as not and runs on down to the river. From by the bin
    // it lobs over the bin.
    t += "[[computer.waypoints]]  # over the goal's near side\nfrom_goal = [0, 400, -80]\n";
    t += "[[computer.waypoints]]  # the goal: from by it, on to the point over it\nfrom_goal = [0, 0, 0]\n";
    t += "[[computer.waypoints]]\nfrom_goal = [0, 400, 0]\n\n";
    t += "[select]\npreview = \"XFile/StageSelect/riverside.x\"\n";
    t += "text = " + TomlString(N_("Level. ★★★★\n自転車が走る土手の道。\n川に落ちたらアウト!!")) + "\n";
    t += "plate = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 57, 329, 109] }\n";
    t += "[intro]\ntitle = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 242, 486, 305] }\n\n";
    t += "[traffic]  # cyclists both ways along the crown path, out of and into the underpasses\n";
    t += "cars = [\"XFile/Cyclist1.x\", \"XFile/Cyclist2.x\"]\n";
    t += "[[traffic.lanes]]\nentry = " + TomlVector({-(kBridgeX + 200), kCrownY, kRiderLanes[0]}) + "\nspeed = 9\n";
    t += "[[traffic.lanes]]\nentry = " + TomlVector({kBridgeX + 200, kCrownY, kRiderLanes[1]}) + "\nspeed = -12\n";
    return {"riverside", t};
}

}  // namespace assetgen::mesh
