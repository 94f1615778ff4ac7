// Stage 4: the convenience store's car park.
//
// The start is at the car park's mouth, the street behind it. Parked cars in bays down both
// sides, a planter in the middle, and at the far end the store under its canopy, with three
// bins by the door: burnables, cans and bottles. The goal is the can bin; the other two are
// out, and so are the street, the canopy and the roof (a can cannot be fetched from there) and
// the plots beyond the hedges. The canopy stops lobs that come down too steeply onto the bins,
// and the delivery van (a feature of the description, not of this mesh) drives up the aisle
// in front of the store, stands at the door a while and drives off.
#include <sstream>

#include "meshes/course2.h"
#include "meshes/textures.h"

namespace assetgen::mesh {

namespace {

constexpr float kLotX = 1400, kLotZ0 = 0, kStoreZ = 2500, kStoreZ1 = 3300, kStoreX = 800, kStoreH = 400;
constexpr float kStreetZ0 = -700, kStreetZ1 = -260;
constexpr float kCanopyZ = 2370, kCanopyY = 330;
constexpr float kAisleZ = 2150;  // the van's lane
// The three bins by the door, their insides: burnables, cans (the goal), bottles.
constexpr float kBinZ0 = 2440, kBinZ1 = 2488, kBinRim = 90, kBinWall = 3;
constexpr float kBinX[3][2] = {{180, 240}, {250, 310}, {320, 380}};

void Bin(Mesh& m, int body, int lid, int mark, float x0, float x1) {
    const float w = kBinWall;
    Box(m, body, {x0 - w, 0, kBinZ0 - w}, {x1 + w, kBinRim, kBinZ0}, {}, kAllFaces & ~kNegY);
    Box(m, body, {x0 - w, 0, kBinZ1}, {x1 + w, kBinRim, kBinZ1 + w}, {}, kAllFaces & ~kNegY);
    Box(m, body, {x0 - w, 0, kBinZ0}, {x0, kBinRim, kBinZ1}, {}, kNegX | kPosX | kPosY);
    Box(m, body, {x1, 0, kBinZ0}, {x1 + w, kBinRim, kBinZ1}, {}, kNegX | kPosX | kPosY);
    Box(m, lid, {x0 - w - 1, kBinRim - 8, kBinZ0 - w - 1}, {x1 + w + 1, kBinRim, kBinZ0 - w}, {}, kNegZ);
    Panel(m, mark, Facing::NegZ, kBinZ0 - w - 0.5f, {x0 + 12, x1 - 12, 40, 68});
    Panel(m, lid, Facing::PosY, 1, {x0, x1, kBinZ0, kBinZ1});
}

Mesh CarPark() {
    Mesh m;
    int asphalt = m.Mat(Textured("LotAsphalt", {0.42f, 0.42f, 0.44f}, tex::kAsphalt));
    int road = m.Mat(Textured("Road", {0.34f, 0.34f, 0.36f}, tex::kAsphalt));
    int white = m.Mat(Flat("LineWhite", {0.88f, 0.88f, 0.86f}));
    int paving = m.Mat(Textured("Pavement", {0.72f, 0.68f, 0.62f}, tex::kPavement));
    int kerb = m.Mat(Flat("Kerb", {0.7f, 0.7f, 0.68f}));
    int concrete = m.Mat(Flat("Concrete", {0.62f, 0.62f, 0.6f}));
    int storeWall = m.Mat(Flat("StoreWall", {0.9f, 0.9f, 0.88f}));
    int glass = m.Mat(Flat("StoreGlass", {0.55f, 0.72f, 0.8f}, 0.45f));
    int shelf = m.Mat(Flat("Shelves", {0.85f, 0.6f, 0.35f}, 0.35f));
    int teal = m.Mat(Flat("SignTeal", {0.1f, 0.62f, 0.6f}, 0.35f));
    int orange = m.Mat(Flat("SignOrange", {0.95f, 0.55f, 0.1f}, 0.35f));
    int signWhite = m.Mat(Flat("SignWhite", {0.97f, 0.97f, 0.95f}, 0.6f));
    int canopy = m.Mat(Flat("Canopy", {0.86f, 0.86f, 0.84f}));
    int canopyLight = m.Mat(Flat("CanopyLight", {1, 1, 0.92f}, 0.8f));
    int grey = m.Mat(Flat("BinGrey", {0.5f, 0.52f, 0.55f}));
    int binRed = m.Mat(Flat("BinBurnable", {0.8f, 0.25f, 0.2f}, 0.1f));
    int binBlue = m.Mat(Flat("BinCans", {0.2f, 0.45f, 0.85f}, 0.1f));
    int binGreen = m.Mat(Flat("BinBottles", {0.2f, 0.65f, 0.3f}, 0.1f));
    int hedge = m.Mat(Flat("Hedge", {0.2f, 0.45f, 0.2f}));
    int soil = m.Mat(Flat("Soil", {0.38f, 0.28f, 0.2f}));
    int bark = m.Mat(Flat("Bark", {0.4f, 0.28f, 0.18f}));
    int leaves = m.Mat(Flat("Leaves", {0.25f, 0.5f, 0.22f}));
    int pole = m.Mat(Flat("Pole", {0.45f, 0.47f, 0.5f}));
    int lamp = m.Mat(Flat("Lamp", {1, 0.97f, 0.85f}, 0.7f));
    int vending = m.Mat(Flat("Vending", {0.85f, 0.2f, 0.2f}, 0.15f));
    int building = m.Mat(Textured("Flats", {0.78f, 0.74f, 0.68f}, tex::kBuilding));
    int house = m.Mat(Textured("House", {0.82f, 0.76f, 0.66f}, tex::kBuilding));
    int roofTile = m.Mat(Flat("RoofTile", {0.35f, 0.36f, 0.42f}));
    int ground = m.Mat(Flat("Ground", {0.5f, 0.48f, 0.42f}));
    int mountain = m.Mat(Flat("Mountain", {0.32f, 0.44f, 0.36f}));
    Planar big{250};

    // The street behind the start, its pavements, and the ground of the town.
    Panel(m, road, Facing::PosY, 0, {-8000, 8000, kStreetZ0, kStreetZ1}, {}, {300});
    for (float x = -7800; x < 7800; x += 600) Panel(m, white, Facing::PosY, 0.5f, {x, x + 300, -488, -472});
    Panel(m, paving, Facing::PosY, 0, {-8000, 8000, kStreetZ1, kLotZ0}, {}, big);
    Panel(m, paving, Facing::PosY, 0, {-8000, 8000, -1100, kStreetZ0}, {}, big);
    Box(m, kerb, {-8000, 0, kStreetZ1}, {8000, 6, kStreetZ1 + 12}, {}, kPosY | kNegZ);
    // The ground round the street, its pavements and the lot rather than under them, so that
    // what lies hidden beneath them is never drawn.
    PanelWithHoles(m, ground, Facing::PosY, -1, {-16000, 16000, -16000, 16000},
                   {{-8000, 8000, -1100, kLotZ0}, {-kLotX, kLotX, kLotZ0, kStoreZ}}, {}, {600});

    // The lot: asphalt, bays marked down both sides, wheel stops, hedges round it.
    Panel(m, asphalt, Facing::PosY, 0, {-kLotX, kLotX, kLotZ0, kStoreZ}, {}, {300});
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i <= 6; ++i) {
            const float z = 300 + 270.0f * float(i);
            Panel(m, white, Facing::PosY, 0.5f, s > 0 ? Rect{700, 1300, z, z + 10} : Rect{-1300, -700, z, z + 10});
        }
    for (float s : {-1.0f, 1.0f}) {
        Panel(m, white, Facing::PosY, 0.5f, s > 0 ? Rect{690, 700, 300, 1930} : Rect{-700, -690, 300, 1930});
        for (int i = 0; i < 6; ++i) {
            const float z = 435 + 270.0f * float(i), x = s * 1240;
            Box(m, concrete, {x - 12, 0, z - 80}, {x + 12, 12, z + 80}, {}, kAllFaces & ~kNegY);
        }
    }
    for (float s : {-1.0f, 1.0f}) {
        const float x0 = s > 0 ? kLotX : -kLotX - 60, x1 = x0 + 60;
        Box(m, hedge, {x0, 0, kStreetZ1 + 300}, {x1, 90, kStoreZ1}, {}, kAllFaces & ~kNegY);
    }
    // Cars in some of the bays, nose in.
    std::vector<NamedMesh> cars = CarMeshes();
    const struct {
        int car;
        float x, z, turn;
    } parked[] = {{0, -1000, 435, -90}, {2, -1000, 975, 90}, {3, -1000, 1245, -90}, {1, -1000, 1785, 90},
                  {1, 1000, 705, 90},   {0, 1000, 975, 90},  {3, 1000, 1515, -90}};
    for (const auto& p : parked) m.Append(cars[p.car].mesh, Xform::RotY(p.turn) * Xform::Translate(p.x, 0, p.z));
    // The planter in the middle of the lot.
    Box(m, concrete, {-320, 0, 1130}, {320, 55, 1270}, {}, kAllFaces & ~kNegY);
    Panel(m, soil, Facing::PosY, 56, {-310, 310, 1140, 1260});
    for (float x : {-200.0f, 0.0f, 200.0f}) {
        Rod(m, bark, {x, 56, 1200}, {x, 200, 1200}, 9, 6, false);
        Sphere(m, leaves, {x, 250, 1200}, {70, 80, 70}, 8, 5);
    }
    // Lamp posts at the lot's corners.
    for (Vec3 p : {Vec3{-1300, 0, 150}, Vec3{1300, 0, 150}, Vec3{-1300, 0, 2050}, Vec3{1300, 0, 2050}}) {
        Rod(m, pole, p, p + Vec3{0, 600, 0}, 8, 8, false);
        Box(m, lamp, {p.x - 20, 590, p.z - 45}, {p.x + 20, 605, p.z + 45});
    }
    // The store's sign on a pole by the street.
    Rod(m, pole, {1150, 0, -100}, {1150, 650, -100}, 14, 8, false);
    Box(m, signWhite, {1010, 650, -115}, {1290, 860, -85});
    Box(m, teal, {1010, 780, -118}, {1290, 820, -82}, {}, kNegZ | kPosZ);
    Box(m, orange, {1010, 720, -118}, {1290, 760, -82}, {}, kNegZ | kPosZ);

    // The store: glass front and door, its shelves inside, the sign band, the canopy.
    Panel(m, paving, Facing::PosY, 0, {-kStoreX - 200, kStoreX + 200, kCanopyZ - 40, kStoreZ}, {}, big);
    Box(m, kerb, {-kStoreX - 200, 0, kCanopyZ - 52}, {kStoreX + 200, 10, kCanopyZ - 40}, {}, kAllFaces & ~kNegY);
    PanelWithHoles(m, storeWall, Facing::NegZ, kStoreZ, {-kStoreX, kStoreX, 0, kStoreH}, {{-700, 120, 10, 260}}, {}, big);
    Panel(m, glass, Facing::NegZ, kStoreZ + 30, {-700, 120, 10, 260});
    for (float x = -690; x < 120; x += 160) Box(m, shelf, {x, 0, kStoreZ + 60}, {x + 120, 160, kStoreZ + 110}, {}, kNegZ | kPosY);
    for (float x : {-700.0f, -300.0f, -100.0f, 120.0f}) Box(m, grey, {x - 4, 0, kStoreZ - 4}, {x + 4, 260, kStoreZ}, {}, kAllFaces & ~kNegY);
    Box(m, storeWall, {-kStoreX, 0, kStoreZ}, {kStoreX, kStoreH, kStoreZ1}, {}, kNegX | kPosX | kPosY | kPosZ);
    Box(m, teal, {-kStoreX, 280, kStoreZ - 6}, {kStoreX, 320, kStoreZ}, {}, kNegZ | kPosY);
    Box(m, orange, {-kStoreX, 320, kStoreZ - 6}, {kStoreX, 345, kStoreZ}, {}, kNegZ | kPosY);
    Box(m, signWhite, {-kStoreX, 345, kStoreZ - 6}, {kStoreX, kStoreH, kStoreZ}, {}, kNegZ | kPosY);
    Box(m, canopy, {-kStoreX, kCanopyY, kCanopyZ}, {kStoreX, kCanopyY + 14, kStoreZ});
    for (float x = -700; x <= 700; x += 200) Box(m, canopyLight, {x - 40, kCanopyY - 2, kCanopyZ + 30}, {x + 40, kCanopyY, kCanopyZ + 50}, {}, kNegY);
    // By the door: the bins, a vending machine, an ash stand.
    Bin(m, binRed, grey, signWhite, kBinX[0][0], kBinX[0][1]);
    Bin(m, binBlue, grey, signWhite, kBinX[1][0], kBinX[1][1]);
    Bin(m, binGreen, grey, signWhite, kBinX[2][0], kBinX[2][1]);
    Box(m, vending, {440, 0, 2420}, {530, 180, kStoreZ}, {}, kAllFaces & ~kNegY);
    Panel(m, glass, Facing::NegZ, 2419, {450, 520, 80, 170});
    Box(m, vending, {560, 0, 2420}, {650, 180, kStoreZ}, {}, kAllFaces & ~kNegY);
    Panel(m, glass, Facing::NegZ, 2419, {570, 640, 80, 170});
    Rod(m, grey, {-760, 0, 2450}, {-760, 80, 2450}, 14, 10, true);

    // The town round the lot: flats to the sides, houses behind the store and over the street.
    for (float s : {-1.0f, 1.0f}) {
        const float x0 = s > 0 ? 1700 : -2900, x1 = x0 + 1200;
        Box(m, building, {x0, 0, 200}, {x1, 1500, 1400}, {}, kAllFaces & ~kNegY, {300});
        Box(m, building, {x0 + 200, 0, 1900}, {x1, 1100, 3300}, {}, kAllFaces & ~kNegY, {300});
    }
    for (int i = 0; i < 28; ++i) {
        const bool far = i < 14;
        const float x = -6300 + 900.0f * float(i % 14), z = far ? 3700 + float((i * 211) % 500) : -1500 - float((i * 173) % 600);
        const float w = 420 + float((i * 37) % 160), d = 380, h = 280 + float((i * 61) % 200);
        House(m, house, roofTile, {x, 0, z}, {x + w, h, z + d}, 140);
    }
    for (float x = -3600; x <= 3600; x += 1200) {
        Rod(m, pole, {x, 0, -760}, {x, 900, -760}, 12, 8, false);
        Box(m, pole, {x - 60, 860, -770}, {x + 60, 870, -750});
    }
    HillRing(m, mountain, 12000, -2, 2800, 300, 1600, 1500);
    return m;
}

// The delivery van: a cab-over box van in the store's colours, facing +x, its origin at the
// middle of its footprint on the ground. A closed solid, 520 long, 200 wide, 260 tall.
Mesh Van() {
    Mesh m;
    int body = m.Mat(Flat("VanBody", {0.92f, 0.92f, 0.9f}, 0.1f));
    int teal = m.Mat(Flat("VanTeal", {0.1f, 0.62f, 0.6f}, 0.15f));
    int orange = m.Mat(Flat("VanOrange", {0.95f, 0.55f, 0.1f}, 0.15f));
    int glass = m.Mat(Flat("VanGlass", {0.2f, 0.28f, 0.36f}, 0.1f));
    int tyre = m.Mat(Flat("Tyre", {0.08f, 0.08f, 0.09f}));
    int hub = m.Mat(Flat("Hub", {0.7f, 0.7f, 0.72f}));
    int head = m.Mat(Flat("Headlight", {1, 0.95f, 0.75f}, 0.8f));
    int trim = m.Mat(Flat("Trim", {0.15f, 0.15f, 0.17f}));
    // The cab's side outline (x, y), then the cargo box behind it.
    const std::vector<Vec2> cab{{120, 30}, {260, 30}, {260, 110}, {250, 200}, {230, 215}, {120, 215}};
    Extrude(m, body, cab, -100, 100);
    Box(m, body, {-260, 30, -100}, {125, 260, 100});
    Box(m, teal, {-258, 120, -101}, {123, 150, 101}, {}, kNegZ | kPosZ);
    Box(m, orange, {-258, 150, -101}, {123, 165, 101}, {}, kNegZ | kPosZ);
    Box(m, glass, {252, 125, -85}, {258, 195, 85}, {}, kPosX);
    for (float s : {-1.0f, 1.0f}) {
        Box(m, glass, {150, 125, s * 100 - 1}, {235, 195, s * 100 + 1}, {}, s > 0 ? kPosZ : kNegZ);
        Box(m, head, {259, 55, s * 70 - 18}, {263, 72, s * 70 + 18}, {}, kPosX);
    }
    Box(m, trim, {258, 22, -96}, {268, 40, 96});
    Box(m, trim, {-268, 22, -96}, {-258, 40, 96});
    for (float x : {-170.0f, 185.0f})
        for (float s : {-1.0f, 1.0f}) {
            const Xform along = Xform::RotX(90) * Xform::Translate(x, 34, 0);
            const float z0 = s * 76, z1 = s * 101;
            Cylinder(m, tyre, 34, 34, std::min(z0, z1), std::max(z0, z1), 14, along);
            Cylinder(m, hub, 19, 19, s > 0 ? z1 : z1 - 2, s > 0 ? z1 + 2 : z1, 10, along);
        }
    return m;
}

}  // namespace

Mesh CarParkStage() { return CarPark(); }
Mesh DeliveryVan() { return Van(); }

}  // namespace assetgen::mesh

namespace assetgen {

std::string CarParkDescription() {
    using namespace mesh;
    std::ostringstream t;
    constexpr float kInf = kOpenSide;
    t << "# The convenience store's car park: the can bin by the door, the delivery van in the aisle.\n"
      << "id = \"carpark\"\n"
      << "name = " << TomlString(N_("コンビニの駐車場")) << "\n"
      << "mesh = \"XFile/Stage5.x\"\n"
      << "music = \"Mid/carpark.mid\"\n"
      << "start = [0, 7, 0]\n"
      << "mini_map_scale = 0.08\n"
      << "difficulty = 2\n\n"
      << "[goal]\n"
      << "min = [" << kBinX[1][0] << ", 0, " << kBinZ0 << "]\n"
      << "max = [" << kBinX[1][1] << ", " << kBinRim + 2 << ", " << kBinZ1 << "]\n"
      << "effect = \"beam\"\n\n"
      << "[lens_flare]\nsource = [-2600, 2400, 5200]\n\n"
      << "[wind]\nmax = 80\n\n"
      << "[camera]\nflight = \"follow\"\n\n"
      << "[out_of_bounds]\nfall_y = -10\n"
      << "# The bins either side of the can bin, the plots beyond the hedges, the far side of the street.\n";
    t << TomlZone("flight", {kBinX[0][0], -kInf, kBinZ0}, {kBinX[0][1], kBinRim, kBinZ1}, false);
    t << TomlZone("flight", {kBinX[2][0], -kInf, kBinZ0}, {kBinX[2][1], kBinRim, kBinZ1}, false);
    t << TomlZone("flight", {-kInf, -kInf, -kInf}, {-kLotX - 60, kInf, kInf}, false);
    t << TomlZone("flight", {kLotX + 60, -kInf, -kInf}, {kInf, kInf, kInf}, false);
    t << TomlZone("flight", {-kInf, -kInf, -kInf}, {kInf, kInf, kStreetZ0}, false);
    t << "# At rest in the street, on the canopy or the roof.\n";
    t << TomlZone("rest", {-kInf, -kInf, -kInf}, {kInf, kInf, kStreetZ1}, true);
    t << TomlZone("rest", {-kInf, kCanopyY, kCanopyZ}, {kInf, kInf, kInf}, true);
    t << "\n[computer]\nlevel = 1\ngive_up = 12\n"
      << "[[computer.waypoints]]\npos = [-450, 0, 1000]\nrandom_x = 200\n"
      << "[[computer.waypoints]]\npos = [-100, 0, 1900]\nrandom_x = 200\n"
      << ComputerIntoGoal(400) << "\n"
      << "[select]\npreview = \"XFile/StageSelect/carpark.x\"\n"
      << "text = " << TomlString(N_("Level. ★★\n店の前のゴミ箱まで。\n配達の車に気をつけろ!!")) << "\n"
      << "plate = { sheet = \"bitmap/Stage5Text.bmp\", rect = [2, 68, 329, 120] }\n" << "\n"
      << "[intro]\ntitle = { sheet = \"bitmap/Stage5Text.bmp\", rect = [2, 2, 486, 65] }\n\n"
      << "# The delivery van: one comes up the aisle from entry and drives out past -entry.x, and\n"
      << "# the next comes a while after. It stops the can as the cars do.\n"
      << "[traffic]\ncars = [\"XFile/Van.x\"]\n"
      << "[[traffic.lanes]]\n"
      << "entry = [-2800, 0, " << kAisleZ << "]\n"
      << "speed = 12\n"
      << "count = 1\n";
    return t.str();
}

}  // namespace assetgen
