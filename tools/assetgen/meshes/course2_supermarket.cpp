// Stage 6: the supermarket. The start is at the near end of the middle aisle, between shelf
// gondolas under a low ceiling; past the gondolas, open ice-cream chests flank the aisle's
// mouth, then the front walkway where shoppers push their carts both ways, and beyond it three
// checkouts. Only the lit one's basket is the goal; the other two baskets and the chests are
// out of bounds, and so is anything past the checkouts. The safe way rolls down the aisle and
// waits for a gap in the carts; the risky one lobs over them from afar, under hanging signs.
#include <cstdio>

#include "meshes/course2.h"
#include "meshes/course2b.h"
#include "meshes/textures.h"
#include "pictures/words.h"

namespace assetgen::mesh {

namespace {

constexpr float kX0 = -1000, kX1 = 1000, kZ0 = -450, kZ1 = 2800, kCeiling = 560;
constexpr float kShelfZ0 = 150, kShelfZ1 = 1300, kShelfTop = 180;
constexpr float kGondolas[][2] = {{-260, -140}, {140, 260}, {-660, -540}, {540, 660}};
constexpr float kChestZ0 = 1360, kChestZ1 = 1460, kChestTop = 80, kChestFloor = 25;
constexpr float kChests[][2] = {{-520, -150}, {150, 520}};
constexpr float kWalkZ0 = 1500, kWalkZ1 = 1950;
constexpr float kLaneZ[2] = {1620, 1830};
constexpr float kDoorY = 220, kBackstage = 1200;  // the carts come and go through side doors
constexpr float kCounterZ0 = 2050, kCounterZ1 = 2450, kCounterTop = 85, kCounterHalf = 45;
constexpr float kCounters[3] = {-560, -90, 380};  // the last is the open one
constexpr int kOpen = 2;
constexpr float kBasketHalfX = 30, kBasketHalfZ = 22, kBasketZ = 2110, kBasketRim = 120;
constexpr float kPastTills = 2480;

Vec3 BasketLo(float x) { return {x - kBasketHalfX, kCounterTop, kBasketZ - kBasketHalfZ}; }
Vec3 BasketHi(float x) { return {x + kBasketHalfX, kBasketRim, kBasketZ + kBasketHalfZ}; }

// An open-topped box seen from any side: outer walls, inner walls, rims and a floor inside.
void OpenBox(Mesh& m, int outer, int inner, Vec3 lo, Vec3 hi, float wall, float floorY) {
    Box(m, outer, {lo.x, lo.y, lo.z}, {hi.x, hi.y, lo.z + wall}, {}, kAllFaces & ~kNegY);
    Box(m, outer, {lo.x, lo.y, hi.z - wall}, {hi.x, hi.y, hi.z}, {}, kAllFaces & ~kNegY);
    Box(m, outer, {lo.x, lo.y, lo.z + wall}, {lo.x + wall, hi.y, hi.z - wall}, {}, kNegX | kPosX | kPosY);
    Box(m, outer, {hi.x - wall, lo.y, lo.z + wall}, {hi.x, hi.y, hi.z - wall}, {}, kNegX | kPosX | kPosY);
    Panel(m, inner, Facing::PosY, floorY, {lo.x + wall, hi.x - wall, lo.z + wall, hi.z - wall});
}

void Basket(Mesh& m, int plastic, int inside, float x) {
    Vec3 lo = BasketLo(x), hi = BasketHi(x);
    OpenBox(m, plastic, inside, {lo.x - 2, lo.y, lo.z - 2}, {hi.x + 2, hi.y, hi.z + 2}, 2, kCounterTop + 3);
    // The handles, folded down over the long sides.
    for (float z : {lo.z - 2, hi.z}) Box(m, plastic, {x - 14, kBasketRim, z}, {x + 14, kBasketRim + 3, z + 2});
}

// A shelf gondola along z: a solid core with rows of goods on both faces and price rails.
void Gondola(Mesh& m, int body, int rail, const std::vector<int>& goods, float x0, float x1) {
    Box(m, body, {x0, 0, kShelfZ0}, {x1, kShelfTop, kShelfZ1}, {}, kAllFaces & ~kNegY);
    int n = 0;
    for (int level = 0; level < 4; ++level) {
        float y0 = 12 + 42.0f * float(level), y1 = y0 + 34;
        for (float z = kShelfZ0 + 10; z + 60 < kShelfZ1; z += 75) {
            int mat = goods[size_t((n++ * 5 + level * 3) % int(goods.size()))];
            float h = y1 - float((n * 7) % 10);
            Panel(m, mat, Facing::NegX, x0 - 1, {z, z + 65, y0, h});
            Panel(m, mat, Facing::PosX, x1 + 1, {z + 5, z + 70, y0, h});
        }
        Box(m, rail, {x0 - 3, y0 - 6, kShelfZ0}, {x0, y0, kShelfZ1}, {}, kNegX | kPosY | kNegY);
        Box(m, rail, {x1, y0 - 6, kShelfZ0}, {x1 + 3, y0, kShelfZ1}, {}, kPosX | kPosY | kNegY);
    }
    // The end caps: an offer's poster facing the start, a stacked offer facing the walkway.
    Panel(m, goods[size_t(int(x1) & 7)], Facing::NegZ, kShelfZ0 - 1, {x0 + 8, x1 - 8, 20, 165});
    Box(m, goods[size_t(int(x0) & 3)], {x0 + 10, 0, kShelfZ1}, {x1 - 10, 110, kShelfZ1 + 40}, {}, kAllFaces & ~kNegY);
}

Mesh Supermarket() {
    Mesh m;
    int tiles = m.Mat(Textured("ShopFloor", {0.82f, 0.8f, 0.76f}, tex::kStationFloor));
    int wall = m.Mat(Textured("ShopWall", {0.85f, 0.84f, 0.8f}, tex::kClassWall));
    int ceiling = m.Mat(Flat("ShopCeiling", {0.88f, 0.88f, 0.86f}, 0.3f));
    int light = m.Mat(Flat("ShopLight", {1, 1, 0.96f}, 0.85f));
    int gondola = m.Mat(Flat("Gondola", {0.82f, 0.83f, 0.85f}));
    int rail = m.Mat(Flat("PriceRail", {0.95f, 0.85f, 0.2f}, 0.2f));
    int fridge = m.Mat(Flat("FridgeInside", {0.42f, 0.55f, 0.66f}, 0.35f));
    int fridgeFrame = m.Mat(Flat("FridgeFrame", {0.3f, 0.32f, 0.36f}));
    int chest = m.Mat(Flat("ChestFreezer", {0.9f, 0.92f, 0.95f}));
    int ice = m.Mat(Flat("ChestInside", {0.7f, 0.85f, 0.95f}, 0.4f));
    int counter = m.Mat(Flat("Counter", {0.35f, 0.42f, 0.55f}));
    int counterTop = m.Mat(Flat("CounterTop", {0.2f, 0.22f, 0.25f}));
    int till = m.Mat(Flat("Till", {0.85f, 0.85f, 0.82f}));
    int screen = m.Mat(Flat("TillScreen", {0.2f, 0.5f, 0.7f}, 0.6f));
    int openLamp = m.Mat(Flat("OpenLamp", {0.2f, 0.95f, 0.35f}, 0.9f));
    int closedLamp = m.Mat(Flat("ClosedLamp", {0.5f, 0.15f, 0.12f}, 0.2f));
    int pole = m.Mat(Flat("SignPole", {0.4f, 0.42f, 0.45f}));
    int basketRed = m.Mat(Flat("BasketRed", {0.85f, 0.15f, 0.15f}, 0.15f));
    int basketBlue = m.Mat(Flat("BasketBlue", {0.2f, 0.35f, 0.8f}, 0.1f));
    int basketIn = m.Mat(Flat("BasketInside", {0.35f, 0.08f, 0.08f}));
    int dark = m.Mat(Flat("Backstage", {0.06f, 0.06f, 0.07f}));
    int doorFlap = m.Mat(Flat("DoorFlap", {0.55f, 0.6f, 0.62f}, 0.1f));
    int window = m.Mat(Flat("ShopWindow", {0.55f, 0.75f, 0.9f}, 0.6f));
    int mat = m.Mat(Flat("DoorMat", {0.25f, 0.3f, 0.25f}));
    int bagTable = m.Mat(Flat("BaggingTable", {0.7f, 0.6f, 0.45f}));
    std::vector<int> goods;
    const Rgb goodsColours[] = {{0.9f, 0.3f, 0.2f}, {0.95f, 0.8f, 0.2f}, {0.3f, 0.6f, 0.9f}, {0.4f, 0.75f, 0.35f},
                                {0.95f, 0.55f, 0.2f}, {0.85f, 0.4f, 0.65f}, {0.9f, 0.9f, 0.85f}, {0.55f, 0.35f, 0.2f}};
    for (int i = 0; i < 8; ++i) goods.push_back(m.Mat(Flat("Goods" + std::to_string(i), goodsColours[i], 0.15f)));
    const Rgb signColours[] = {{0.9f, 0.25f, 0.2f}, {0.2f, 0.55f, 0.85f}, {0.25f, 0.65f, 0.3f}};
    Planar big{160};

    // Floor, ceiling and walls facing in; the side walls open on the cart doors.
    Panel(m, tiles, Facing::PosY, 0, {kX0, kX1, kZ0, kZ1}, {}, {120});
    Panel(m, ceiling, Facing::NegY, kCeiling, {kX0, kX1, kZ0, kZ1});
    Panel(m, wall, Facing::PosZ, kZ0, {kX0, kX1, 0, kCeiling}, {}, big);
    Rect door{kWalkZ0 + 20, kWalkZ1 - 20, 0, kDoorY};
    PanelWithHoles(m, wall, Facing::PosX, kX0, {kZ0, kZ1, 0, kCeiling}, {door}, {}, big);
    PanelWithHoles(m, wall, Facing::NegX, kX1, {kZ0, kZ1, 0, kCeiling}, {door}, {}, big);
    for (float side : {-1.0f, 1.0f}) {
        // Behind each door a dark stockroom passage where the carts wait their turn.
        float x = side * kX1;
        Xform flip = Xform::Scale({side, 1, 1});
        Panel(m, dark, Facing::PosY, 0, {kX1, kX1 + kBackstage, door.a0, door.a1}, flip);
        Panel(m, dark, Facing::NegY, kDoorY, {kX1, kX1 + kBackstage, door.a0, door.a1}, flip);
        Panel(m, dark, Facing::PosZ, door.a0, {kX1, kX1 + kBackstage, 0, kDoorY}, flip);
        Panel(m, dark, Facing::NegZ, door.a1, {kX1, kX1 + kBackstage, 0, kDoorY}, flip);
        Panel(m, dark, Facing::NegX, kX1 + kBackstage, {door.a0, door.a1, 0, kDoorY}, flip);
        // Swing-door flaps folded back against the reveals, a frame above.
        Box(m, doorFlap, {x - 4, kDoorY, door.a0}, {x + 4, kDoorY + 12, door.a1}, {}, kAllFaces & ~kPosY);
    }
    // What stands in a fridge from a0 to a1 along its wall: three shelves with a row of packs
    // on each, drawn on the back wall's plane at z (the side walls' through xf).
    auto stock = [&](float z, float a0, float a1, const Xform& xf) {
        Panel(m, fridge, Facing::PosZ, z, {a0, a1, 20, 220}, xf);
        for (int shelf = 0; shelf < 3; ++shelf) {
            const float y = 30 + 62.0f * float(shelf);
            Box(m, gondola, {a0, y - 4, z}, {a1, y, z + 14}, xf, kPosZ | kPosY);
            for (float a = a0 + 6; a + 22 <= a1; a += 29)
                Panel(m, goods[size_t((int(a) / 29 + shelf * 3) & 7)], Facing::PosZ, z + 6, {a, a + 22, y, y + 34}, xf);
        }
    };
    // The back wall: a bank of fridges, stocked.
    for (float x = kX0 + 20; x + 180 <= kX1; x += 200) {
        stock(kZ0 + 2, x, x + 180, {});
        Box(m, fridgeFrame, {x - 10, 0, kZ0}, {x + 190, 20, kZ0 + 25}, {}, kPosZ | kPosY);
        Box(m, fridgeFrame, {x - 10, 220, kZ0}, {x + 190, 250, kZ0 + 25}, {}, kPosZ | kNegY);
    }
    // The side walls: more fridges along the outer aisles, clear of the doors, turned to face in.
    for (float side : {-1.0f, 1.0f}) {
        Xform flip = Xform::Scale({side, 1, 1});
        for (float z = kZ0 + 150; z + 180 <= kWalkZ0 - 100; z += 200) {
            stock(-(kX1 - 2), z, z + 180, Xform::RotY(-90) * flip);
            Box(m, fridgeFrame, {kX1 - 25, 220, z - 10}, {kX1, 250, z + 190}, flip, kNegX | kNegY);
        }
    }
    // Ceiling lights in rows along the aisles.
    for (float x : {-800.0f, -400.0f, 0.0f, 400.0f, 800.0f})
        for (float z = kZ0 + 100; z < kZ1 - 100; z += 350)
            Box(m, light, {x - 15, kCeiling - 5, z}, {x + 15, kCeiling, z + 220}, {}, kAllFaces & ~kPosY);

    // The gondolas, and the signs hanging over the aisles between them: a lob under the low
    // ceiling must clear them too.
    for (const auto& g : kGondolas) Gondola(m, gondola, rail, goods, g[0], g[1]);
    const float aisles[3] = {-400, 0, 400};
    for (int i = 0; i < 3; ++i) {
        int sign = m.Mat(Flat("AisleSign" + std::to_string(i), signColours[i], 0.3f));
        float x = aisles[i], z = 700;
        Box(m, sign, {x - 90, 400, z - 4}, {x + 90, 445, z + 4});
        for (float dx : {-70.0f, 70.0f}) Beam(m, pole, {x + dx, 445, z}, {x + dx, kCeiling, z}, 3, 3);
    }

    // The ice-cream chests either side of the aisle's mouth.
    for (const auto& c : kChests) {
        OpenBox(m, chest, ice, {c[0], 0, kChestZ0}, {c[1], kChestTop, kChestZ1}, 8, kChestFloor);
        for (float x = c[0] + 30; x + 40 < c[1]; x += 55)
            Box(m, goods[size_t(int(x) & 7)], {x, kChestFloor, kChestZ0 + 20}, {x + 35, kChestFloor + 18, kChestZ1 - 20}, {},
                kAllFaces & ~kNegY);
    }

    // The checkouts: counters along z with tills, lane lamps on poles, a basket at each near end.
    for (int i = 0; i < 3; ++i) {
        float x = kCounters[i];
        Box(m, counter, {x - kCounterHalf, 0, kCounterZ0}, {x + kCounterHalf, kCounterTop - 4, kCounterZ1}, {},
            kAllFaces & ~(kNegY | kPosY));
        Box(m, counterTop, {x - kCounterHalf - 3, kCounterTop - 4, kCounterZ0 - 3}, {x + kCounterHalf + 3, kCounterTop, kCounterZ1 + 3}, {},
            kAllFaces & ~kNegY);
        Box(m, till, {x - 30, kCounterTop, 2300}, {x + 20, kCounterTop + 25, 2360}, {}, kAllFaces & ~kNegY);
        Box(m, screen, {x - 25, kCounterTop + 25, 2320}, {x + 15, kCounterTop + 55, 2326}, {}, kAllFaces & ~kNegY);
        float px = x + kCounterHalf - 10;
        Beam(m, pole, {px, kCounterTop, kCounterZ1 - 15}, {px, 260, kCounterZ1 - 15}, 5, 5);
        Box(m, i == kOpen ? openLamp : closedLamp, {px - 25, 260, kCounterZ1 - 40}, {px + 25, 300, kCounterZ1 + 10});
        Basket(m, i == kOpen ? basketRed : basketBlue, basketIn, x);
    }
    // Past the tills: bagging tables, the windows and the doors out.
    for (float x : {-780.0f, 0.0f, 780.0f})
        Box(m, bagTable, {x - 150, 0, 2560}, {x + 150, 80, 2640}, {}, kAllFaces & ~kNegY);
    Panel(m, window, Facing::NegZ, kZ1, {kX0, kX1, 30, 330});
    Panel(m, wall, Facing::NegZ, kZ1, {kX0, kX1, 330, kCeiling});
    Panel(m, wall, Facing::NegZ, kZ1, {kX0, kX1, 0, 30});
    Panel(m, mat, Facing::PosY, 0.5f, {-200, 200, 2650, kZ1});
    return m;
}

// A cart pushed along +x by a shopper at its back: a closed wire basket to bounce off, a
// child seat, wheels, the handle and the one who pushes it.
Mesh Cart(Rgb coat) {
    Mesh m;
    int wire = m.Mat(Flat("CartWire", {0.75f, 0.77f, 0.8f}, 0.1f));
    int plastic = m.Mat(Flat("CartHandle", {0.85f, 0.2f, 0.15f}, 0.1f));
    int wheel = m.Mat(Flat("CartWheel", {0.1f, 0.1f, 0.12f}));
    int goodsA = m.Mat(Flat("CartGoodsA", {0.95f, 0.75f, 0.2f}, 0.1f));
    int goodsB = m.Mat(Flat("CartGoodsB", {0.3f, 0.65f, 0.35f}, 0.1f));
    int cloth = m.Mat(Flat("ShopperCoat", coat, 0.1f));
    int trousers = m.Mat(Flat("ShopperTrousers", {0.2f, 0.22f, 0.3f}));
    int skin = m.Mat(Flat("ShopperSkin", {0.95f, 0.78f, 0.62f}, 0.1f));
    int hair = m.Mat(Flat("ShopperHair", {0.15f, 0.1f, 0.08f}));
    Box(m, wire, {-45, 45, -28}, {45, 95, 28});
    Box(m, goodsA, {-30, 95, -18}, {0, 110, 10});
    Box(m, goodsB, {5, 95, -10}, {30, 118, 15});
    Box(m, wire, {-40, 12, -24}, {40, 16, 24});
    for (float x : {-38.0f, 38.0f})
        for (float z : {-22.0f, 22.0f}) {
            Box(m, wire, {x - 2, 12, z - 2}, {x + 2, 45, z + 2}, {}, kAllFaces & ~(kNegY | kPosY));
            Cylinder(m, wheel, 6, 6, -2, 2, 8, Xform::RotX(90) * Xform::Translate(x, 6, z));
        }
    Beam(m, plastic, {-58, 100, -28}, {-58, 100, 28}, 5, 5, {0, 1, 0});
    Box(m, wire, {-58, 90, -26}, {-45, 95, -22});
    Box(m, wire, {-58, 90, 22}, {-45, 95, 26});
    // The shopper behind the handle.
    Limb(m, trousers, {-95, 0, -10}, {-92, 75, -10}, 7, 9, 8);
    Limb(m, trousers, {-95, 0, 10}, {-92, 75, 10}, 7, 9, 8);
    Limb(m, cloth, {-92, 75, 0}, {-88, 140, 0}, 20, 17, 10);
    Limb(m, cloth, {-85, 130, -18}, {-60, 102, -22}, 5, 4, 6);
    Limb(m, cloth, {-85, 130, 18}, {-60, 102, 22}, 5, 4, 6);
    Sphere(m, skin, {-88, 158, 0}, {12, 14, 12}, 10, 6);
    Sphere(m, hair, {-91, 163, 0}, {12, 11, 12}, 10, 6);
    return m;
}

}  // namespace

Mesh SupermarketStage() { return Supermarket(); }

std::vector<NamedMesh> SupermarketMeshes() {
    Mesh back = Cart({0.3f, 0.55f, 0.8f});
    back.Transform(Xform::RotY(180));
    return {{"XFile/Supermarket.x", Supermarket()},
            {"XFile/Cart1.x", Cart({0.9f, 0.45f, 0.3f})},
            {"XFile/Cart2.x", back}};
}

StageFile SupermarketDescription() {
    const float open = kCounters[kOpen];
    std::string t;
    t += "# Stage 6: the supermarket aisle, the carts and the checkouts.\n";
    t += "name = " + TomlString(N_("スーパーの通路")) + "\n";
    t += "mesh = \"XFile/Supermarket.x\"\n";
    t += "music = \"Mid/market.mid\"\n";
    t += "start = [0, 7, 0]\n";
    t += "mini_map_scale = 0.1\n";
    t += "difficulty = 3\n\n";
    t += "[goal]  # the open checkout's basket\n";
    t += "min = " + TomlVector(BasketLo(open)) + "\n";
    t += "max = " + TomlVector(BasketHi(open)) + "\n";
    t += "effect = \"beam\"\n\n";
    t += "[wind]\nmax = 0  # indoors\n\n";
    t += "[out_of_bounds]\nfall_y = -10\n";
    for (const auto& c : kChests)  // into an ice-cream chest
        t += "[[out_of_bounds.flight]]\nmin = " + TomlVector({c[0] + 8, -INFINITY, kChestZ0 + 8}) +
             "\nmax = " + TomlVector({c[1] - 8, kChestTop, kChestZ1 - 8}) + "\n";
    for (int i = 0; i < 3; ++i)  // into a closed checkout's basket
        if (i != kOpen)
            t += "[[out_of_bounds.flight]]\nmin = " + TomlVector(BasketLo(kCounters[i])) + "\nmax = " + TomlVector(BasketHi(kCounters[i])) + "\n";
    t += "[[out_of_bounds.rest]]  # past the tills without paying\nmin = " + TomlVector({-INFINITY, -INFINITY, kPastTills}) +
         "\nmax = " + TomlVector({INFINITY, INFINITY, INFINITY}) + "\n\n";
    t += "[computer]\nlevel = 1\ngive_up = 12\n";
    t += "[[computer.waypoints]]  # down the aisle\npos = [0, 0, 900]\n";
    t += "[[computer.waypoints]]  # the walkway, short of the open till\npos = " + TomlVector({open - 180, 0, 1700}) + "\n";
    t += ComputerIntoGoal(400) + "\n";
    t += "[select]\npreview = \"XFile/StageSelect/supermarket.x\"\n";
    t += "text = " + TomlString(N_("Level. ★★★\nカートが行き交うスーパー。\nレジのカゴまで運べるか!?")) + "\n";
    t += "plate = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 2, 329, 54] }\n";
    t += "[intro]\ntitle = { sheet = \"bitmap/Course2b.bmp\", rect = [2, 176, 486, 239] }\n\n";
    t += "[traffic]  # shoppers with carts, both ways along the front walkway\n";
    t += "cars = [\"XFile/Cart1.x\", \"XFile/Cart2.x\"]\n";
    t += "[[traffic.lanes]]\nentry = " + TomlVector({-(kX1 + kBackstage - 100), 0, kLaneZ[0]}) + "\nspeed = 3\n";
    t += "[[traffic.lanes]]\nentry = " + TomlVector({kX1 + kBackstage - 100, 0, kLaneZ[1]}) + "\nspeed = -4\n";
    return {"supermarket", t};
}

}  // namespace assetgen::mesh
