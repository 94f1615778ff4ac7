// Stage 5: the school rooftop in the wind.
//
// The start is by the stair house's door; the roof runs 3500 long between a parapet and a
// tall fence. Water tanks on a steel stand block the straight line to the goal, a wire basket
// by the bench in the far corner. The wind is strong up here: a can blown over the fence is
// out at once, and falls to the schoolyard four floors below.
#include <sstream>

#include "meshes/course2.h"
#include "meshes/textures.h"

namespace assetgen::mesh {

namespace {

constexpr float kRoofX = 700, kRoofZ0 = -500, kRoofZ1 = 3000;
constexpr float kParapet = 50, kFenceTop = 300;
constexpr float kYardY = -1600;
// The tank stand: a deck on legs, two panel tanks on it.
constexpr float kStandX0 = -170, kStandX1 = 400, kStandZ0 = 1100, kStandZ1 = 1600, kDeckY = 180;
// The basket's inside: the goal.
constexpr float kBasketX0 = -420, kBasketX1 = -360, kBasketZ0 = 2640, kBasketZ1 = 2700, kBasketH = 50;

// The fence along one side: posts, rails and wires that show from the roof, and behind them
// a panel facing outwards, unseen from the roof, that stops the can.
void FenceSide(Mesh& m, int steel, int wire, int net, Vec3 a, Vec3 b, bool panel) {
    const Vec3 along = b - a;
    const float len = Length(along);
    const Vec3 u = along / len;
    const int posts = int(len / 250);
    for (int i = 0; i <= posts; ++i) {
        const Vec3 p = a + u * (len * float(i) / float(posts));
        Beam(m, steel, p + Vec3{0, kParapet, 0}, p + Vec3{0, kFenceTop + 10, 0}, 8, 8);
    }
    for (float y : {kParapet + 8.0f, 180.0f, kFenceTop}) Beam(m, steel, a + Vec3{0, y, 0}, b + Vec3{0, y, 0}, 5, 5);
    for (float t = 20; t < len; t += 40) {
        const Vec3 p = a + u * t;
        Beam(m, wire, p + Vec3{0, kParapet + 8, 0}, p + Vec3{0, kFenceTop, 0}, 1.5f, 1.5f);
    }
    for (float y = kParapet + 40; y < kFenceTop; y += 40) Beam(m, wire, a + Vec3{0, y, 0}, b + Vec3{0, y, 0}, 1.5f, 1.5f);
    if (!panel) return;
    // Outwards: to the right of a walk from a to b round the roof anticlockwise seen from above.
    const Vec3 out{u.z, 0, -u.x};
    const Vec3 o = out * 2;
    Quad(m, net, a + o + Vec3{0, kFenceTop, 0}, b + o + Vec3{0, kFenceTop, 0}, b + o + Vec3{0, kParapet, 0},
         a + o + Vec3{0, kParapet, 0});
}

Mesh Rooftop(bool withFencePanels) {
    Mesh m;
    int roof = m.Mat(Textured("RoofDeck", {0.62f, 0.64f, 0.6f}, tex::kStationFloor));
    int concrete = m.Mat(Flat("Concrete", {0.66f, 0.66f, 0.64f}));
    int steel = m.Mat(Flat("FenceSteel", {0.36f, 0.52f, 0.42f}));
    int wire = m.Mat(Flat("FenceWire", {0.5f, 0.62f, 0.55f}));
    int net = m.Mat(Flat("FenceNet", {0.42f, 0.56f, 0.48f}));
    int wall = m.Mat(Textured("SchoolWall", {0.84f, 0.82f, 0.76f}, tex::kBuilding));
    int door = m.Mat(Flat("SteelDoor", {0.5f, 0.55f, 0.62f}));
    int tank = m.Mat(Flat("TankPanel", {0.55f, 0.75f, 0.85f}, 0.1f));
    int tankRib = m.Mat(Flat("TankRib", {0.42f, 0.62f, 0.74f}));
    int frame = m.Mat(Flat("StandSteel", {0.55f, 0.5f, 0.4f}));
    int grating = m.Mat(Flat("Grating", {0.45f, 0.45f, 0.42f}));
    int unit = m.Mat(Flat("OutdoorUnit", {0.86f, 0.86f, 0.82f}));
    int fan = m.Mat(Flat("FanGrille", {0.2f, 0.2f, 0.22f}));
    int basket = m.Mat(Flat("Basket", {0.25f, 0.45f, 0.8f}, 0.1f));
    int bench = m.Mat(Flat("Bench", {0.6f, 0.42f, 0.25f}));
    int clockFace = m.Mat(Flat("ClockFace", {0.95f, 0.95f, 0.92f}, 0.3f));
    int yard = m.Mat(Flat("Schoolyard", {0.7f, 0.58f, 0.42f}));
    int track = m.Mat(Flat("TrackLine", {0.95f, 0.95f, 0.92f}));
    int grass = m.Mat(Textured("Grass", {0.35f, 0.58f, 0.3f}, tex::kGrass));
    int road = m.Mat(Textured("Road", {0.36f, 0.36f, 0.38f}, tex::kAsphalt));
    int house = m.Mat(Textured("House", {0.8f, 0.75f, 0.66f}, tex::kBuilding));
    int roofTile = m.Mat(Flat("RoofTile", {0.36f, 0.38f, 0.45f}));
    int bark = m.Mat(Flat("Bark", {0.4f, 0.28f, 0.18f}));
    int leaves = m.Mat(Flat("Cherry", {0.3f, 0.55f, 0.28f}));
    int gym = m.Mat(Flat("GymRoof", {0.3f, 0.45f, 0.6f}));
    int mountain = m.Mat(Flat("Mountain", {0.34f, 0.46f, 0.4f}));
    Planar big{200};

    // The roof deck, the parapet, the fence round it.
    Panel(m, roof, Facing::PosY, 0, {-kRoofX, kRoofX, kRoofZ0, kRoofZ1}, {}, big);
    Box(m, concrete, {-kRoofX - 20, 0, kRoofZ0 - 20}, {-kRoofX, kParapet, kRoofZ1 + 20}, {}, kAllFaces & ~kNegY);
    Box(m, concrete, {kRoofX, 0, kRoofZ0 - 20}, {kRoofX + 20, kParapet, kRoofZ1 + 20}, {}, kAllFaces & ~kNegY);
    Box(m, concrete, {-kRoofX, 0, kRoofZ1}, {kRoofX, kParapet, kRoofZ1 + 20}, {}, kAllFaces & ~kNegY);
    Box(m, concrete, {-kRoofX, 0, kRoofZ0 - 20}, {kRoofX, kParapet, kRoofZ0}, {}, kAllFaces & ~kNegY);
    const Vec3 corners[4] = {{-kRoofX - 10, 0, kRoofZ0 - 10}, {kRoofX + 10, 0, kRoofZ0 - 10}, {kRoofX + 10, 0, kRoofZ1 + 10},
                             {-kRoofX - 10, 0, kRoofZ1 + 10}};
    for (int i = 0; i < 4; ++i) FenceSide(m, steel, wire, net, corners[i], corners[(i + 1) % 4], withFencePanels);

    // The stair house behind the start, its door facing the roof, a clock over it.
    Box(m, wall, {-260, 0, kRoofZ0}, {260, 320, -150}, {}, kAllFaces & ~kNegY, big);
    Box(m, door, {-60, 0, -152}, {60, 210, -150}, {}, kPosZ);
    Box(m, concrete, {-280, 320, kRoofZ0}, {280, 335, -130});
    Cylinder(m, clockFace, 32, 32, 0, 3, 20, Xform::RotX(-90) * Xform::Translate(0, 265, -150));

    // The tank stand: legs, a grating deck, two panel tanks with ribs, a ladder.
    for (float x : {kStandX0, kStandX1})
        for (float z : {kStandZ0, kStandZ1}) Box(m, frame, {x - 8, 0, z - 8}, {x + 8, kDeckY, z + 8}, {}, kAllFaces & ~(kNegY | kPosY));
    Box(m, frame, {kStandX0 - 10, kDeckY - 16, kStandZ0 - 10}, {kStandX1 + 10, kDeckY, kStandZ1 + 10}, {}, kAllFaces & ~kPosY);
    Panel(m, grating, Facing::PosY, kDeckY, {kStandX0 - 10, kStandX1 + 10, kStandZ0 - 10, kStandZ1 + 10});
    for (float x0 : {kStandX0 + 20, 130.0f}) {
        const float x1 = x0 + 240;
        Box(m, tank, {x0, kDeckY, kStandZ0 + 40}, {x1, kDeckY + 230, kStandZ1 - 40}, {}, kAllFaces & ~kNegY);
        for (float x = x0 + 40; x < x1; x += 40)
            Box(m, tankRib, {x - 3, kDeckY, kStandZ0 + 37}, {x + 3, kDeckY + 230, kStandZ0 + 40}, {}, kNegZ | kNegX | kPosX);
    }
    for (float y = 20; y < kDeckY; y += 30) Beam(m, frame, {kStandX0 - 40, y, kStandZ0 + 200}, {kStandX0 - 40, y, kStandZ0 + 260}, 4, 4);
    for (float z : {kStandZ0 + 200, kStandZ0 + 260}) Beam(m, frame, {kStandX0 - 40, 0, z}, {kStandX0 - 40, kDeckY, z}, 5, 5);

    // Outdoor units along the left side, a low skylight on the right.
    for (int i = 0; i < 5; ++i) {
        const float z = 300 + 300.0f * float(i);
        Box(m, unit, {-kRoofX + 30, 0, z}, {-kRoofX + 110, 90, z + 180}, {}, kAllFaces & ~kNegY);
        Cylinder(m, fan, 32, 32, 0, 2, 12, Xform::RotZ(-90) * Xform::Translate(-kRoofX + 110, 45, z + 90));
    }
    Box(m, concrete, {420, 0, 1900}, {620, 40, 2400}, {}, kAllFaces & ~kNegY);
    Box(m, m.Mat(Flat("Skylight", {0.55f, 0.72f, 0.85f}, 0.4f)), {440, 40, 1920}, {600, 60, 2380}, {}, kAllFaces & ~kNegY);

    // The bench in the far corner and the wire basket beside it, open at the top.
    Box(m, bench, {-640, 38, 2780}, {-420, 44, 2840});
    Box(m, bench, {-640, 44, 2836}, {-420, 85, 2842});
    for (float x : {-630.0f, -440.0f}) Box(m, frame, {x, 0, 2790}, {x + 10, 38, 2830}, {}, kAllFaces & ~(kNegY | kPosY));
    {
        const float w = 3;
        Box(m, basket, {kBasketX0 - w, 0, kBasketZ0 - w}, {kBasketX1 + w, kBasketH, kBasketZ0}, {}, kAllFaces & ~kNegY);
        Box(m, basket, {kBasketX0 - w, 0, kBasketZ1}, {kBasketX1 + w, kBasketH, kBasketZ1 + w}, {}, kAllFaces & ~kNegY);
        Box(m, basket, {kBasketX0 - w, 0, kBasketZ0}, {kBasketX0, kBasketH, kBasketZ1}, {}, kNegX | kPosX | kPosY);
        Box(m, basket, {kBasketX1, 0, kBasketZ0}, {kBasketX1 + w, kBasketH, kBasketZ1}, {}, kNegX | kPosX | kPosY);
        Panel(m, fan, Facing::PosY, 1, {kBasketX0, kBasketX1, kBasketZ0, kBasketZ1});
    }

    // The school below: four floors of walls to the yard.
    Panel(m, wall, Facing::NegX, -kRoofX - 20, {kRoofZ0 - 20, kRoofZ1 + 20, kYardY, 0}, {}, {300});
    Panel(m, wall, Facing::PosX, kRoofX + 20, {kRoofZ0 - 20, kRoofZ1 + 20, kYardY, 0}, {}, {300});
    Panel(m, wall, Facing::PosZ, kRoofZ1 + 20, {-kRoofX - 20, kRoofX + 20, kYardY, 0}, {}, {300});
    Panel(m, wall, Facing::NegZ, kRoofZ0 - 20, {-kRoofX - 20, kRoofX + 20, kYardY, 0}, {}, {300});
    // The schoolyard to the +x side with its track, lawns, cherry trees; roads and houses round.
    Panel(m, yard, Facing::PosY, kYardY, {kRoofX + 20, 5200, -1500, 4200}, {}, {400});
    Panel(m, grass, Facing::PosY, kYardY, {-5200, -kRoofX - 20, -1500, 4200}, {}, {400});
    Panel(m, grass, Facing::PosY, kYardY, {-kRoofX - 20, kRoofX + 20, kRoofZ1 + 20, 4200}, {}, {400});
    Panel(m, grass, Facing::PosY, kYardY, {-kRoofX - 20, kRoofX + 20, -1500, kRoofZ0 - 20}, {}, {400});
    for (int i = 0; i < 2; ++i) {
        const float r0 = 900 + 90.0f * float(i);
        std::vector<Vec2> c = Circle(r0, 40);
        for (size_t k = 0; k < c.size(); ++k) {
            const Vec2 p = c[k], q = c[(k + 1) % c.size()];
            const Vec3 a{2900 + p.x * 1.4f, kYardY + 1, 1300 + p.y}, b{2900 + q.x * 1.4f, kYardY + 1, 1300 + q.y};
            const Vec3 side = Unit(Cross(b - a, {0, 1, 0})) * 4.0f;
            Quad(m, track, a + side, b + side, b - side, a - side);
        }
    }
    Box(m, wall, {1400, kYardY, 3400}, {3200, kYardY + 700, 4100}, {}, kAllFaces & ~kNegY, {300});
    Box(m, gym, {1380, kYardY + 700, 3380}, {3220, kYardY + 760, 4120}, {}, kAllFaces & ~kNegY);
    for (int i = 0; i < 12; ++i) {
        const float z = -1200 + 480.0f * float(i), x = 5000 - float((i * 71) % 120);
        Rod(m, bark, {x, kYardY, z}, {x, kYardY + 250, z}, 18, 6, false);
        Sphere(m, leaves, {x, kYardY + 380, z}, {200, 170, 200}, 8, 5);
    }
    Panel(m, road, Facing::PosY, kYardY, {-16000, 16000, -2500, -1500}, {}, {400});
    Panel(m, road, Facing::PosY, kYardY, {-16000, 16000, 4200, 5200}, {}, {400});
    // The land beyond, round the yard and the roads rather than under them: seen from the roof,
    // every fragment of the ground counts.
    PanelWithHoles(m, grass, Facing::PosY, kYardY - 1, {-16000, 16000, -16000, 16000},
                   {{-5200, 5200, -1500, 4200}, {-16000, 16000, -2500, -1500}, {-16000, 16000, 4200, 5200}}, {}, {800});
    for (int i = 0; i < 40; ++i) {
        const float x = -9000 + 900.0f * float(i % 20) + float((i * 53) % 200);
        const float z = i < 20 ? 5600 + float((i * 211) % 900) : -3000 - float((i * 173) % 900);
        const float w = 420 + float((i * 37) % 200), d = 400, h = 300 + float((i * 61) % 260);
        House(m, house, roofTile, {x, kYardY, z}, {x + w, kYardY + h, z + d}, 150);
    }
    HillRing(m, mountain, 12500, kYardY - 2, 3000, 300, 2600, 1800);
    return m;
}

}  // namespace

Mesh RooftopStage(bool withFencePanels) { return Rooftop(withFencePanels); }

}  // namespace assetgen::mesh

namespace assetgen {

std::string RooftopDescription() {
    using namespace mesh;
    constexpr float kInf = kOpenSide;
    std::ostringstream t;
    t << "# The school rooftop: strong wind, the fence all round, a wire basket in the far corner.\n"
      << "id = \"rooftop\"\n"
      << "name = " << TomlString(N_("学校の屋上")) << "\n"
      << "mesh = \"XFile/Stage6.x\"\n"
      << "music = \"Mid/rooftop.mid\"\n"
      << "start = [0, 7, 0]\n"
      << "mini_map_scale = 0.08\n"
      << "difficulty = 4\n\n"
      << "[goal]\n"
      << "min = [" << kBasketX0 << ", 0, " << kBasketZ0 << "]\n"
      << "max = [" << kBasketX1 << ", " << kBasketH + 2 << ", " << kBasketZ1 << "]\n"
      << "effect = \"beam\"\n\n"
      << "[lens_flare]\nsource = [2200, 2600, 6000]\n\n"
      << "[wind]\nmax = 99\n\n"
      << "[camera]\nflight = \"follow\"\n\n"
      << "[out_of_bounds]\nfall_y = -10\n"
      << "# Over the fence on any side.\n"
      << TomlZone("flight", {-kInf, -kInf, -kInf}, {-kRoofX - 12, kInf, kInf})
      << TomlZone("flight", {kRoofX + 12, -kInf, -kInf}, {kInf, kInf, kInf})
      << TomlZone("flight", {-kInf, -kInf, kRoofZ1 + 12}, {kInf, kInf, kInf})
      << TomlZone("flight", {-kInf, -kInf, -kInf}, {kInf, kInf, kRoofZ0 - 12})
      << "# At rest on the stair house's roof or the tanks.\n"
      << TomlZone("rest", {-kInf, 300, -kInf}, {kInf, kInf, kInf}, true) << "\n"
      << "[computer]\nlevel = 1\ngive_up = 12\n"
      << "[[computer.waypoints]]\npos = [-480, 0, 700]\nrandom_x = 120\n"
      << "[[computer.waypoints]]\npos = [-460, 0, 1700]\nrandom_x = 120\n"
      << ComputerIntoGoal(400) << "\n"
      << "[select]\npreview = \"XFile/StageSelect/rooftop.x\"\n"
      << "text = " << TomlString(N_("Level. ★★★★\n屋上はいつも強い風。\nフェンスの外は場外!!")) << "\n"
      << "plate = { sheet = \"bitmap/Stage6Text.bmp\", rect = [2, 68, 329, 120] }\n" << "\n"
      << "[intro]\ntitle = { sheet = \"bitmap/Stage6Text.bmp\", rect = [2, 2, 486, 65] }\n";
    return t.str();
}

}  // namespace assetgen
