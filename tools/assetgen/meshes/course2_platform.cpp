// Stage 8: the station platform. The start is at the near end of platform 1, which runs along
// x under a canopy on pillars; beside it lies track 1, where an express passes through on its
// timetable, then the island platform 2 with the station's three sorted bins: the can must go
// into the middle one, the bin for cans. The other two bins are out of bounds, and so is the
// track bed: a can that drops off a platform edge is lost. The express comes out of a tunnel
// past the platforms' far end and runs into another behind the start. The safe way plays
// along platform 1, past benches and pillars, to the bins' level and hops the track between
// trains; the risky one crosses early, on the long diagonal.
#include "meshes/course2.h"
#include "meshes/course2b.h"
#include "meshes/textures.h"
#include "pictures/words.h"

namespace assetgen::mesh {

namespace {

constexpr float kPlatX0 = -700, kPlatX1 = 3400;
constexpr float kP1Z0 = -380, kEdge1 = 200, kP2Z0 = 560, kEdge2 = 1000, kTrack2Z1 = 1360;
constexpr float kBedY = -110, kCanopyY = 450;
constexpr float kTrack1Z = 380, kTrack2Z = 1180;
constexpr float kTunnelX = 4300, kTunnelEnd = 10500, kTunnelTop = 420;
constexpr float kTrainLength = 6400, kTrainEntry = 20000;
constexpr float kBinsX = 2650, kBinW = 70, kBinGap = 12, kBinD = 50, kBinH = 90, kBinZ = 800;
constexpr float kWall = 3;

// The inside of bin i (0 burnable, 1 cans: the goal, 2 bottles), as the goal box and the zones
// have it.
Vec3 BinLo(int i) { return {kBinsX + (kBinW + kBinGap) * float(i - 1) - kBinW / 2, 0, kBinZ - kBinD / 2}; }
Vec3 BinHi(int i) { return {kBinsX + (kBinW + kBinGap) * float(i - 1) + kBinW / 2, kBinH, kBinZ + kBinD / 2}; }

// A platform along x between z0 and z1: deck, its edges' tactile and white lines, the faces
// down to the track bed.
void Platform(Mesh& m, int deck, int edge, int tactile, int side, float z0, float z1, bool edge0, bool edge1) {
    Panel(m, deck, Facing::PosY, 0, {kPlatX0, kPlatX1, z0 + (edge0 ? 60 : 0), z1 - (edge1 ? 60 : 0)}, {}, {120});
    if (edge1) {
        Panel(m, tactile, Facing::PosY, 0, {kPlatX0, kPlatX1, z1 - 60, z1 - 20});
        Panel(m, edge, Facing::PosY, 0, {kPlatX0, kPlatX1, z1 - 20, z1});
        Panel(m, side, Facing::PosZ, z1, {kPlatX0, kPlatX1, kBedY, 0});
    }
    if (edge0) {
        Panel(m, tactile, Facing::PosY, 0, {kPlatX0, kPlatX1, z0 + 20, z0 + 60});
        Panel(m, edge, Facing::PosY, 0, {kPlatX0, kPlatX1, z0, z0 + 20});
        Panel(m, side, Facing::NegZ, z0, {kPlatX0, kPlatX1, kBedY, 0});
    }
    Panel(m, side, Facing::PosX, kPlatX1, {z0, z1, kBedY, 0});
    Panel(m, side, Facing::NegX, kPlatX0, {z0, z1, kBedY, 0});
}

void Track(Mesh& m, int rail, int sleeper, float z, float x0, float x1) {
    for (float dz : {-54.0f, 54.0f}) Box(m, rail, {x0, kBedY + 12, z + dz - 4}, {x1, kBedY + 26, z + dz + 4}, {}, kAllFaces & ~kNegY);
    for (float x = x0; x < x1; x += 90) Box(m, sleeper, {x, kBedY, z - 90}, {x + 30, kBedY + 12, z + 90}, {}, kPosY | kNegX | kPosX);
}

// A canopy over a platform, on a row of pillars along its middle.
void Canopy(Mesh& m, int roof, int pillar, int lamp, float z0, float z1) {
    float mid = (z0 + z1) / 2;
    Panel(m, roof, Facing::NegY, kCanopyY, {kPlatX0, kPlatX1, z0 - 40, z1 + 40});
    Box(m, roof, {kPlatX0, kCanopyY, z0 - 40}, {kPlatX1, kCanopyY + 30, z1 + 40}, {}, kAllFaces & ~kNegY);
    for (float x = kPlatX0 + 300; x < kPlatX1; x += 700)
        Box(m, pillar, {x - 15, 0, mid - 15}, {x + 15, kCanopyY, mid + 15}, {}, kAllFaces & ~(kNegY | kPosY));
    for (float x = kPlatX0 + 150; x < kPlatX1; x += 350)
        Box(m, lamp, {x - 60, kCanopyY - 8, mid - 6}, {x + 60, kCanopyY, mid + 6}, {}, kAllFaces & ~kPosY);
}

// A tunnel mouth in a hillside across both tracks, at +x; the other end is its mirror.
void Tunnel(Mesh& m, int rock, int grass, int portal, int dark, const Xform& xf) {
    Rect mouth{kEdge1 + 10, kTrack2Z1 - 10, kBedY, kTunnelTop};
    PanelWithHoles(m, rock, Facing::NegX, kTunnelX, {-3000, 4000, kBedY, 1400}, {mouth}, xf, {400});
    PanelWithHoles(m, portal, Facing::NegX, kTunnelX - 8, {mouth.a0 - 80, mouth.a1 + 80, kBedY, kTunnelTop + 80}, {mouth}, xf);
    Panel(m, grass, Facing::PosY, 1400, {kTunnelX, kTunnelX + 3000, -3000, 4000}, xf, {400});
    Panel(m, dark, Facing::PosZ, mouth.a0, {kTunnelX, kTunnelEnd, kBedY, kTunnelTop}, xf);
    Panel(m, dark, Facing::NegZ, mouth.a1, {kTunnelX, kTunnelEnd, kBedY, kTunnelTop}, xf);
    Panel(m, dark, Facing::NegY, kTunnelTop, {kTunnelX, kTunnelEnd, mouth.a0, mouth.a1}, xf);
    Panel(m, dark, Facing::PosY, kBedY, {kTunnelX, kTunnelEnd, mouth.a0, mouth.a1}, xf);
    Panel(m, dark, Facing::NegX, kTunnelEnd, {mouth.a0, mouth.a1, kBedY, kTunnelTop}, xf);
}

Mesh PlatformStation() {
    Mesh m;
    int deck = m.Mat(Textured("PlatformDeck", {0.74f, 0.72f, 0.68f}, tex::kPavement));
    int edge = m.Mat(Flat("PlatformEdge", {0.9f, 0.9f, 0.88f}));
    int tactile = m.Mat(Flat("PlatformTactile", {0.92f, 0.78f, 0.12f}));
    int side = m.Mat(Flat("PlatformSide", {0.5f, 0.5f, 0.5f}));
    int ballast = m.Mat(Textured("TrackBallast", {0.5f, 0.46f, 0.42f}, tex::kPavement));
    int rail = m.Mat(Flat("TrackRail", {0.62f, 0.62f, 0.65f}));
    int sleeper = m.Mat(Flat("TrackSleeper", {0.4f, 0.34f, 0.28f}));
    int roof = m.Mat(Flat("CanopyRoof", {0.78f, 0.8f, 0.84f}, 0.15f));
    int pillar = m.Mat(Flat("CanopyPillar", {0.3f, 0.45f, 0.65f}));
    int lamp = m.Mat(Flat("CanopyLamp", {1, 1, 0.95f}, 0.85f));
    int wall = m.Mat(Textured("StationWall", {0.72f, 0.7f, 0.66f}, tex::kStationWall));
    int glass = m.Mat(Flat("Windbreak", {0.5f, 0.68f, 0.78f}, 0.3f));
    int bench = m.Mat(Flat("PlatformBench", {0.85f, 0.4f, 0.2f}, 0.1f));
    int steel = m.Mat(Flat("PlatformSteel", {0.4f, 0.42f, 0.46f}));
    int vending = m.Mat(Flat("PlatformVending", {0.2f, 0.5f, 0.8f}, 0.2f));
    int vendGlass = m.Mat(Flat("VendingFront", {0.8f, 0.9f, 0.95f}, 0.5f));
    int sign = m.Mat(Textured("PlatformSign", {0.9f, 0.9f, 0.9f}, tex::kStationSign, 0.25f));
    int signBack = m.Mat(Flat("PlatformSignBack", {0.2f, 0.25f, 0.35f}));
    int rock = m.Mat(Flat("Hillside", {0.45f, 0.42f, 0.35f}));
    int grass = m.Mat(Textured("HillGrass", {0.38f, 0.6f, 0.32f}, tex::kGrass));
    int portal = m.Mat(Flat("TunnelPortal", {0.6f, 0.6f, 0.58f}));
    int dark = m.Mat(Flat("TunnelDark", {0.04f, 0.04f, 0.05f}));
    int town = m.Mat(Textured("TownBlocks", {0.7f, 0.7f, 0.74f}, tex::kBuilding));
    int fence = m.Mat(Flat("TrackFence", {0.45f, 0.5f, 0.45f}));
    const Rgb binColours[3] = {{0.85f, 0.3f, 0.2f}, {0.2f, 0.45f, 0.85f}, {0.25f, 0.65f, 0.35f}};

    // The two platforms and the track beds beside them, long enough for the tunnels.
    Platform(m, deck, edge, tactile, side, kP1Z0, kEdge1, false, true);
    Platform(m, deck, edge, tactile, side, kP2Z0, kEdge2, true, true);
    Panel(m, ballast, Facing::PosY, kBedY, {-kTunnelX, kTunnelX, kEdge1, kP2Z0}, {}, {200});
    Panel(m, ballast, Facing::PosY, kBedY, {-kTunnelX, kTunnelX, kEdge2, kTrack2Z1}, {}, {200});
    Panel(m, ballast, Facing::PosY, kBedY, {-kTunnelX, kPlatX0, kP1Z0, kEdge1}, {}, {200});
    Panel(m, ballast, Facing::PosY, kBedY, {kPlatX1, kTunnelX, kP1Z0, kEdge1}, {}, {200});
    Panel(m, ballast, Facing::PosY, kBedY, {-kTunnelX, kPlatX0, kP2Z0, kEdge2}, {}, {200});
    Panel(m, ballast, Facing::PosY, kBedY, {kPlatX1, kTunnelX, kP2Z0, kEdge2}, {}, {200});
    Track(m, rail, sleeper, kTrack1Z, -kTunnelX, kTunnelX);
    Track(m, rail, sleeper, kTrack2Z, -kTunnelX, kTunnelX);
    Tunnel(m, rock, grass, portal, dark, {});
    Tunnel(m, rock, grass, portal, dark, Xform::Scale({-1, 1, 1}));

    // Behind platform 1, the station building's wall; behind track 2 a fence and the town.
    Panel(m, wall, Facing::PosZ, kP1Z0, {-kTunnelX, kTunnelX, kBedY, 700}, {}, {200});
    Box(m, fence, {-kTunnelX, kBedY, kTrack2Z1}, {kTunnelX, 150, kTrack2Z1 + 10}, {}, kNegZ | kPosY);
    Panel(m, ballast, Facing::PosY, 150, {-kTunnelX - 3000, kTunnelX + 3000, kTrack2Z1, 9000}, {}, {400});
    for (int i = 0; i < 16; ++i) {
        float x = -5800 + 800.0f * float(i), w = 400 + float((i * 230) % 350), h = 600 + float((i * 470) % 1500);
        float z = kTrack2Z1 + 300 + float((i * 310) % 700);
        Box(m, town, {x, 150, z}, {x + w, 150 + h, z + 500}, {}, kNegZ | kPosY | kNegX | kPosX, {300});
    }
    Panel(m, roof, Facing::PosY, 700, {-kTunnelX - 3000, kTunnelX + 3000, kP1Z0 - 2000, kP1Z0}, {}, {400});

    // Canopies, wind screens and the station sign.
    Canopy(m, roof, pillar, lamp, kP1Z0 + 40, kEdge1 - 80);
    Canopy(m, roof, pillar, lamp, kP2Z0 + 80, kEdge2 - 80);
    Box(m, glass, {1150, 0, 770}, {1550, 220, 790});
    QuadUv(m, sign, {1150, 360, 779}, {1550, 360, 779}, {1550, 300, 779}, {1150, 300, 779}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    Box(m, signBack, {1150, 300, 780}, {1550, 360, 790});
    for (float x : {1160.0f, 1540.0f}) Beam(m, steel, {x, 360, 785}, {x, kCanopyY, 785}, 4, 4);

    // Platform 1: benches, vending machines, the far stairs' wall.
    for (float x : {500.0f, 1700.0f, 2900.0f}) {
        Box(m, bench, {x, 40, -200}, {x + 240, 46, -150});
        Box(m, bench, {x, 46, -206}, {x + 240, 90, -198});
        for (float lx : {x + 10, x + 220}) Box(m, steel, {lx, 0, -195}, {lx + 10, 40, -155}, {}, kAllFaces & ~kNegY);
    }
    for (float x : {1100.0f, 2300.0f}) {
        Box(m, vending, {x, 0, kP1Z0}, {x + 100, 180, kP1Z0 + 80}, {}, kAllFaces & ~kNegY);
        Panel(m, vendGlass, Facing::PosZ, kP1Z0 + 81, {x + 10, x + 90, 80, 170});
    }
    // Platform 2: a bench, and the three sorted bins against the wind screen's line.
    Box(m, bench, {600, 40, 760}, {840, 46, 810});
    for (float lx : {610.0f, 820.0f}) Box(m, steel, {lx, 0, 765}, {lx + 10, 40, 805}, {}, kAllFaces & ~kNegY);
    for (int i = 0; i < 3; ++i) {
        int mat = m.Mat(Flat("SortedBin" + std::to_string(i), binColours[i], 0.15f));
        Vec3 lo = BinLo(i), hi = BinHi(i);
        float w = kWall;
        Box(m, mat, {lo.x - w, 0, lo.z - w}, {hi.x + w, kBinH, lo.z}, {}, kAllFaces & ~kNegY);
        Box(m, mat, {lo.x - w, 0, hi.z}, {hi.x + w, kBinH, hi.z + w}, {}, kAllFaces & ~kNegY);
        Box(m, mat, {lo.x - w, 0, lo.z}, {lo.x, kBinH, hi.z}, {}, kNegX | kPosX | kPosY);
        Box(m, mat, {hi.x, 0, lo.z}, {hi.x + w, kBinH, hi.z}, {}, kNegX | kPosX | kPosY);
        // A label board on a post behind each bin.
        Box(m, mat, {lo.x + 10, 130, hi.z + 10}, {hi.x - 10, 170, hi.z + 14});
        Beam(m, steel, {(lo.x + hi.x) / 2, 0, hi.z + 16}, {(lo.x + hi.x) / 2, 130, hi.z + 16}, 4, 4);
    }
    return m;
}

// The express, four cars long, its origin at the tail's end on the rails' level: it runs
// towards -x, so the whole train is out of sight in a tunnel when the origin wraps.
Mesh Train() {
    Mesh m;
    int body = m.Mat(Flat("ExpressBody", {0.92f, 0.92f, 0.94f}, 0.1f));
    int stripe = m.Mat(Flat("ExpressStripe", {0.15f, 0.35f, 0.8f}, 0.1f));
    int window = m.Mat(Flat("ExpressWindow", {0.15f, 0.2f, 0.28f}, 0.1f));
    int under = m.Mat(Flat("ExpressUnder", {0.2f, 0.2f, 0.22f}));
    int head = m.Mat(Flat("ExpressHeadlight", {1, 0.95f, 0.8f}, 0.9f));
    const float carLen = kTrainLength / 4, y0 = kBedY + 40, y1 = kBedY + 400, hw = 145;
    for (int c = 0; c < 4; ++c) {
        float x1 = -carLen * float(c) - 10, x0 = x1 - carLen + 20;
        bool nose = c == 3;
        if (nose) {
            // The nose slopes down towards -x.
            std::vector<Vec2> side{{x0, y0}, {x1, y0}, {x1, y1}, {x0 + 260, y1}, {x0, y0 + 150}};
            Extrude(m, body, side, -hw, hw);
            Box(m, head, {x0 - 1, y0 + 60, -110}, {x0 + 5, y0 + 90, -70});
            Box(m, head, {x0 - 1, y0 + 60, 70}, {x0 + 5, y0 + 90, 110});
        } else {
            Box(m, body, {x0, y0, -hw}, {x1, y1, hw});
        }
        Box(m, stripe, {x0 + (nose ? 60 : 0), y0 + 90, -hw - 1}, {x1, y0 + 120, hw + 1}, {}, kNegZ | kPosZ);
        for (float x = x0 + (nose ? 400 : 80); x + 140 < x1; x += 200)
            Box(m, window, {x, y0 + 170, -hw - 2}, {x + 140, y0 + 280, hw + 2}, {}, kNegZ | kPosZ);
        Box(m, under, {x0 + 100, kBedY + 26, -120}, {x1 - 100, y0, 120}, {}, kAllFaces & ~kPosY);
    }
    return m;
}

}  // namespace

Mesh PlatformStage() { return PlatformStation(); }

std::vector<NamedMesh> PlatformMeshes() {
    return {{"XFile/Platform.x", PlatformStation()}, {"XFile/Express.x", Train()}};
}

StageFile PlatformDescription() {
    std::string t;
    t += "# Stage 8: the station platform, the express and the sorted bins.\n";
    t += "name = " + TomlString(N_("駅のホーム")) + "\n";
    t += "mesh = \"XFile/Platform.x\"\n";
    t += "music = \"Mid/platform.mid\"\n";
    t += "start = [0, 7, 0]\n";
    t += "mini_map_scale = 0.08\n";
    t += "difficulty = 5\n\n";
    t += "[goal]  # the bin for cans\n";
    t += "min = " + TomlVector(BinLo(1)) + "\nmax = " + TomlVector(BinHi(1)) + "\n";
    t += "effect = \"beam\"\n\n";
    t += "[wind]\nmax = 40  # under the canopies\n\n";
    t += "[out_of_bounds]\nfall_y = -10  # onto the tracks\n";
    for (int i : {0, 2})
        t += "[[out_of_bounds.flight]]  # a bin for other rubbish\nmin = " + TomlVector(BinLo(i)) + "\nmax = " + TomlVector(BinHi(i)) + "\n";
    t += "\n[computer]\nlevel = 1\ngive_up = 16\n";
    // A can that lands on platform 2 runs on off its far edge, so the computer stays on
    // platform 1 until it is across from the bins, and hops the track only into the bin.
    t += "[[computer.waypoints]]  # along platform 1\npos = [900, 0, 0]\n";
    t += "[[computer.waypoints]]  # platform 1, short of the bins\npos = " + TomlVector({kBinsX - 350, 0, 40}) + "\n";
    t += ComputerIntoGoal(400) + "\n";
    t += "[select]\npreview = \"XFile/StageSelect/platform.x\"\n";
    t += "text = " + TomlString(N_("Level. ★★★★★\n線路に落ちたらアウト!\n通過電車に気をつけろ!!")) + "\n";
    t += "plate = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 112, 329, 164] }\n";
    t += "[intro]\ntitle = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 308, 486, 371] }\n\n";
    t += "# The express on track 1, 6400 long with its origin at its tail, out of a tunnel and into\n";
    t += "# another; it comes by every 2 x 20000 / 70 frames, about 9.5 s: one train, whatever the luck.\n";
    t += "[traffic]\ncars = [\"XFile/Express.x\"]\n";
    t += "[[traffic.lanes]]\nentry = " + TomlVector({kTrainEntry, 0, kTrack1Z}) + "\nspeed = -70\ncount = 1\n";
    return {"platform", t};
}

}  // namespace assetgen::mesh
