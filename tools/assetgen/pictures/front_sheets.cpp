// The title and set-up screens: the front-end sheet, the text box, the two mode boards.
#include <string>

#include "pictures/art.h"
#include "pictures/faces.h"
#include "pictures/sheet.h"

namespace assetgen::pic {

namespace {

void Logo(const View& v, const Words& w) {
    // A sunny oval badge: the can and the umbrella behind the name, a ribbon below.
    const P c{125.5f, 58};
    // Layers in order: an ink oval, a gradient oval 5 units smaller on top, then the white ring.
    Shape(v, [&](P p) { return sdf::Ellipse(p, c, 118, 52); }, kInk);
    Shape(v, [&](P p) { return sdf::Ellipse(p, c, 113, 47); }, Radial{{110, 30}, 130, Rgb(0xFFF2A8), Rgb(0xFFA828)});
    // fabs of the distance minus 1.2 gives a band 2.4 units wide along the outline of the 104 by
    // 39 ellipse.
    Shape(v, [&](P p) { return std::fabs(sdf::Ellipse(p, c, 104, 39)) - 1.2f; }, Rgb(0xFFFFFF, 0.85f));
    DrawUmbrella(v, {46, 15}, 48, -0.5f, Rgb(0x3C8CF0), Rgb(0xF8F8F4));
    DrawCan(v, {208, 42}, 40, 0.35f, Rgb(0xE84030), Rgb(0xF8F4E8));
    TextStyle name = Lettering(60, Rgb(0xFFFFFF), Rgb(0xFFE27A), 4, Face::Latin);
    name.shadow = Rgb(0x7A3000, 0.9f);
    name.shadowDx = 2;
    name.shadowDy = 3;
    // The Latin name is passed as is, not through w, so it stays the same in every language.
    DrawText(v, 20, 22, 211, 64, "Pomelane", name);
    // Ribbon with the game's kind in Japanese.
    const std::vector<P> ribbon{{36, 96}, {215, 96}, {226, 110}, {215, 124}, {36, 124}, {25, 110}};
    Outlined(v, [&](P p) { return sdf::Polygon(p, ribbon); }, Rgb(0xE8402E), kInk, 2.5f);
    DrawText(v, 40, 98, 171, 24, w(N_("空き缶ゴルフ")), Lettering(22, Rgb(0xFFFFFF), Rgb(0xFFE8E0), 2, Face::Rounded));
}

// A musical note, white so that the game's green tint shows.
void Note(const View& v) {
    // The note is the union of a head ellipse, a stem box and a flag polygon.
    auto shape = [](P p) {
        float d = sdf::Ellipse(p, {11, 36}, 8.5f, 6.5f);
        d = std::min(d, sdf::Box(p, 16.5f, 6, 20, 36, 0.5f));
        d = std::min(d, sdf::Polygon(p, {{16.5f, 5}, {30, 16}, {29, 25}, {20, 15}}));
        return d;
    };
    Outlined(v, shape, Rgb(0xF4F4F4), Rgb(0x202020), 2);
}

void Arrow(const View& v) {
    const std::vector<P> tri{{4, 4}, {21, 23.5f}, {4, 43}};
    Outlined(v, [&](P p) { return sdf::Polygon(p, tri); }, Linear{{0, 4}, {0, 43}, Rgb(0xFFF6A0), kOrange}, kInk, 2.5f);
}

// The parameter panel is drawn squashed to 0.7 of its height; its pictures are drawn taller
// by the inverse so that they look right on screen.
constexpr float kSquash = 0.7f;

// The star is stretched vertically by 1 / 0.7: a 14-unit radius becomes 20 units tall, which the
// 0.7 squash brings back to 14.
std::vector<P> PipStar(P c) { return Stretch(Star(c, 14, 6.5f, 5), c, 1, 1 / kSquash); }

void ParameterPanel(const View& v, const Words& w) {
    Panel(v, 0, 0, 403, 175, 10, Rgb(0x20306C, 0.92f), Rgb(0x101838, 0.92f), Rgb(0xCFE6FF), 3);
    static const char* labels[4] = {N_("パワー"), N_("コントロール"), N_("パワーショット"), N_("ラック")};
    for (int k = 0; k < 4; ++k) {
        // Rows are 44 units apart and 32 tall: row 0 spans 6 to 38 and row 3 spans 138 to 170,
        // inside the panel's 175.
        const float top = 6 + 44.0f * k, bottom = 38 + 44.0f * k;
        // A one-unit divider sits 4 units above every row but the first.
        if (k) FillRect(v, 10, top - 4, 393, top - 3, Rgb(0x5070B0));
        TextStyle st = MenuStyle(30);
        st.squeeze = kSquash;
        st.outlineWidth = 2;
        DrawText(v, 8, top, 150, bottom - top, w(labels[k]), st, Align::Left);
        for (int j = 0; j < 5; ++j) {
            // Five empty star slots, centred from x 191 to 363.
            const std::vector<P> star = PipStar({191 + 43.0f * j, (top + bottom) / 2});
            // Subtracting 1 grows the star by a unit, giving a dark base a little larger than the
            // star.
            Shape(v, [&](P p) { return sdf::Polygon(p, star) - 1; }, Rgb(0x080C1C));
            // The 2-unit band is centred half a unit inside the star's edge, which outlines the
            // slot.
            Shape(v, [&](P p) { return std::fabs(sdf::Polygon(p, star) + 0.5f) - 1; }, Rgb(0x6078B0));
        }
    }
}

void Pip(const View& v) {
    const std::vector<P> star = PipStar({28, 16});
    Outlined(v, [&](P p) { return sdf::Polygon(p, star); }, Radial{{25, 10}, 18, Rgb(0xFFFBD0), Rgb(0xFFB400)}, kInk, 2);
}

void Badge(const View& v, float w, float h, const std::string& text, Color color) {
    // The corner radius follows the height, 0.3 of it.
    Panel(v, 1, 1, w - 1, h - 1, h * 0.3f, Mix(color, Rgb(0xFFFFFF), 0.35f), Mix(color, Rgb(0x000000), 0.15f), kInk, 2.5f);
    DrawText(v, 4, 3, w - 8, h - 6, text, Lettering(h, Rgb(0xFFFFFF), Rgb(0xF0F0F0), 2.5f));
}

}  // namespace

Sheet BuildSelectSheet(const Words& w) {
    Sheet s("bitmap/Select.bmp", 1024, 1024, Key::Magenta);
    Logo(s.Add("logo", {221, 151, 472, 282}), w);
    // Title lettering: the mascot icons wobble over the left part of the first line.
    TextStyle title = Lettering(76, Rgb(0xFFFFFF), kGold, 4);
    title.shadow = Rgb(0x602000, 0.9f);
    title.shadowDx = 3;
    title.shadowDy = 3;
    // The text starts 150 units into its rectangle, leaving the left part for the icons.
    DrawText(s.Add("title line 1", {2, 80, 402, 148}), 150, 2, 246, 64, w(N_("ポメレーン")), title, Align::Left);
    TextStyle sub = Lettering(58, Rgb(0xFFFFFF), kSky, 4, Face::Rounded);
    sub.shadow = Rgb(0x002040, 0.9f);
    sub.shadowDx = 3;
    sub.shadowDy = 3;
    DrawText(s.Add("title line 2", {156, 2, 491, 70}), 4, 2, 327, 64, w(N_("～空き缶ゴルフ～")), sub);
    DrawCan(s.Add("icon can", {2, 2, 77, 77}), {37.5f, 38}, 60, 0.3f, Rgb(0xE84030), Rgb(0xF8F4E8));
    DrawUmbrella(s.Add("icon umbrella", {80, 2, 153, 77}), {40, 6}, 58, 0.25f, Rgb(0xF06CA8), Rgb(0xF8F8F4));

    const struct { Rect r; const char* text; } menu[4] = {
        {{2, 151, 130, 191}, N_("スタート")}, {{2, 238, 160, 279}, N_("オプション")},
        {{2, 282, 159, 323}, N_("クレジット")}, {{2, 326, 100, 367}, N_("おわる")}};
    for (int i = 0; i < 4; ++i) {
        // Each Add names a rectangle on the sheet and returns the view that is drawn into.
        const View v = s.Add(std::string("menu ") + std::to_string(i), menu[i].r);
        DrawText(v, 2, 2, v.w - 4, v.h - 4, w(menu[i].text), MenuStyle(34));
    }
    Note(s.Add("note", {988, 16, 1021, 62}));

    const View players = s.Add("players panel", {221, 285, 414, 478});
    static const char* counts[4] = {N_("1人プレイ"), N_("2人プレイ"), N_("3人プレイ"), N_("4人プレイ")};
    for (int n = 0; n < 4; ++n) {
        TextStyle st = MenuStyle(36);
        // Each count is lettered in its player's colour lightened toward white.
        st.fill = Mix(PlayerColor(n), Rgb(0xFFFFFF), 0.75f);
        DrawText(players, 4, 49.0f * n + 2, 185, 42, w(counts[n]), st);
    }

    DrawText(s.Add("option music", {667, 374, 758, 420}), 2, 2, 87, 42, w(N_("音楽")), MenuStyle(36), Align::Left);
    DrawText(s.Add("option full screen", {667, 423, 954, 467}), 2, 2, 283, 40, w(N_("フルスクリーン")), MenuStyle(36), Align::Left);
    {
        // An inward-pointing mark; the game turns it round for the other side.
        const View v = s.Add("value mark", {761, 376, 786, 420});
        // The triangle points right.
        const std::vector<P> tri{{5, 9}, {20, 22}, {5, 35}};
        Outlined(v, [&](P p) { return sdf::Polygon(p, tri); }, Linear{{0, 9}, {0, 35}, Rgb(0xFFF6A0), kOrange}, kInk, 2.5f);
    }
    DrawText(s.Add("value on", {789, 376, 876, 420}), 2, 2, 83, 40, w(N_("オン")), MenuStyle(36));
    DrawText(s.Add("value off", {879, 376, 965, 420}), 2, 2, 82, 40, w(N_("オフ")), MenuStyle(36));

    // Headings: each screen's own word ends short of the shared "セレクト" (screen x 350) by the
    // 20 px its sway carries it right, so the two words never touch.
    DrawText(s.Add("heading select", {689, 2, 830, 64}), 2, 2, 137, 58, w(N_("セレクト")), Lettering(48, Rgb(0xFFFFFF), kSky, 4));
    TextStyle narrow = HeadingStyle(48);
    // A squeeze of 0.62 plus narrowToFit keeps the long word inside the 144-unit box.
    narrow.squeeze = 0.62f;
    narrow.narrowToFit = true;
    // Right alignment makes each heading end at its box's right edge, as the shared word above
    // requires.
    DrawText(s.Add("heading character", {494, 2, 686, 63}), 2, 2, 144, 57, w(N_("キャラクター")), narrow, Align::Right);
    DrawText(s.Add("heading mode", {547, 67, 746, 135}), 2, 2, 154, 64, w(N_("モード")), HeadingStyle(54), Align::Right);
    DrawText(s.Add("heading stage", {749, 67, 1016, 137}), 2, 2, 204, 66, w(N_("ステージ")), HeadingStyle(56), Align::Right);

    ParameterPanel(s.Add("parameter panel", {475, 140, 878, 315}), w);
    Pip(s.Add("pip", {860, 2, 916, 34}));
    static const char* choosing[4] = {N_("1Pのキャラを選択"), N_("2Pのキャラを選択"), N_("3Pのキャラを選択"),
                                      N_("4Pのキャラを選択")};
    for (int p = 0; p < 4; ++p) {
        // The four labels are stacked 42 units apart, each 39 tall.
        const View v = s.Add("choosing " + std::to_string(p + 1) + "P", {475, 374 + 42 * p, 664, 413 + 42 * p});
        TextStyle st = Lettering(30, Mix(PlayerColor(p), Rgb(0xFFFFFF), 0.55f), PlayerColor(p), 3, Face::Rounded);
        DrawText(v, 2, 2, 185, 35, w(choosing[p]), st);
    }
    DrawText(s.Add("human", {881, 197, 975, 237}), 2, 2, 90, 36, w(N_("人間")), MenuStyle(34));
    DrawText(s.Add("computer", {881, 239, 975, 279}), 2, 2, 90, 36, "CPU", Lettering(34, Rgb(0xFFFFFF), Rgb(0xFFD0A0), 3, Face::Rounded));
    {
        // The planning computer's skills: the computer's lettering, warmer the stronger.
        TextStyle good = Lettering(30, Rgb(0xFFFFFF), Rgb(0xFFB070), 3, Face::Rounded);
        good.narrowToFit = true;
        TextStyle expert = Lettering(30, Rgb(0xFFF0C0), Rgb(0xF06040), 3, Face::Rounded);
        expert.narrowToFit = true;
        DrawText(s.Add("computer good", {881, 545, 975, 585}), 2, 2, 90, 36, w(N_("上手なCPU")), good);
        DrawText(s.Add("computer expert", {881, 588, 975, 628}), 2, 2, 90, 36, w(N_("達人CPU")), expert);
    }
    for (int p = 0; p < 4; ++p) {
        // The badges are 29 units wide on a 32-unit pitch: 4P spans x 956 to 985.
        const View v = s.Add(std::to_string(p + 1) + "P", {860 + 32 * p, 37, 889 + 32 * p, 62});
        DrawText(v, 0, 0, 29, 25, std::to_string(p + 1) + "P",
                 Lettering(24, Mix(PlayerColor(p), Rgb(0xFFFFFF), 0.5f), PlayerColor(p), 2));
    }
    // The face plates are 33 units wide and 36 apart, one per character.
    for (int c = 0; c < kCharacters; ++c) DrawFaceBadge(s.Add("face " + std::to_string(c), {771 + 36 * c, 318, 804 + 36 * c, 351}), 0, 0, 33, c);
    for (int p = 0; p < 4; ++p)
        Badge(s.Add("mark " + std::to_string(p + 1) + "P", {475 + 74 * p, 318, 546 + 74 * p, 371}), 71, 53,
              std::to_string(p + 1) + "P", PlayerColor(p));
    // It follows the player's badge on screen: the Japanese particle joins the badge, words in
    // another language keep a space from it.
    const float space = w.translating() ? 10 : 0;
    // The left inset grows by space and the width shrinks by the same amount, so the text's right
    // limit stays at 100 whether or not a gap is added.
    DrawText(s.Add("taken", {881, 140, 983, 194}), 4 + space, 2, 96 - space, 50, w(N_("が使用中")), MenuStyle(30), Align::Left);
    Arrow(s.Add("arrow", {833, 2, 857, 49}));
    return s;
}

Sheet BuildSellBox() {
    // A navy message box; everything else stays pure white, the key.
    Sheet s("bitmap/Sell.bmp", 256, 128, Key::White);
    const View v = s.Add("box", {0, 0, 206, 111});
    Panel(v, 0, 0, 206, 111, 14, Rgb(0x1E3470), Rgb(0x0C1638), Rgb(0xDCEAFF), 3);
    // A thin inner line, 1.2 units wide, inset 6 units from the panel's edge.
    Shape(v, [](P p) { return std::fabs(sdf::Box(p, 6, 6, 200, 105, 9)) - 0.6f; }, Rgb(0x6C88C8));
    return s;
}

Sheet BuildPlayerStagePreview() {
    // A player's stage that brings no preview of its own: a green under a sky, a flag, the can.
    Sheet s("bitmap/MyStage.bmp", 256, 192, Key::None);
    const View v = s.Add("preview", {0, 0, 256, 192});
    // A corner radius of 0 makes the sky a plain rectangle with a 4-unit border.
    Panel(v, 0, 0, 256, 192, 0, Rgb(0x8CD8FF), Rgb(0x3A8CE0), Rgb(0x141826), 4);
    // The ellipse is centred below the image's bottom edge (200 > 192), so only its upper arc
    // shows, as a hill.
    Shape(v, [](P p) { return sdf::Ellipse(p, {128, 200}, 190, 70); }, Linear{{0, 130}, {0, 192}, Rgb(0x78D058), Rgb(0x2E8A30)});
    Shape(v, [](P p) { return sdf::Segment(p, {176, 58}, {176, 150}, 2.5f); }, Rgb(0xF8F8F4));
    Shape(v, [](P p) { return sdf::Polygon(p, {{178, 58}, {214, 70}, {178, 84}}); }, Rgb(0xE84030));
    // A dark oval marks the hole at the foot of the pole.
    Shape(v, [](P p) { return sdf::Ellipse(p, {176, 151}, 14, 4); }, Rgb(0x1E5A22));
    DrawCan(v, {84, 128}, 54, 0.3f, Rgb(0xE84030), Rgb(0xF8F4E8));
    Shape(v, [](P p) { return std::fabs(sdf::Box(p, 8, 8, 248, 184, 10)) - 1.5f; }, Rgb(0xF8F8F4));
    return s;
}

Sheet BuildModeBoard(const Words& w, int mode) {
    // Any nonzero mode gives the round board; 0 gives the stage board.
    Sheet s(mode ? "bitmap/Round.bmp" : "bitmap/Stage.bmp", 512, 256, Key::None);
    // The board shows 300 x 200; two more pixels of its edge colour keep filtering clean.
    const Color edge = Rgb(0x141826);
    Fill(s.All(), Rgb(0x000000));
    // The black fill covers the rest of the texture. The edge colour runs to 302 by 202, two
    // pixels past the board.
    FillRect(s.All(), 0, 0, 302, 202, edge);
    const View v = s.Add("board", {0, 0, 300, 200});
    const Color top = mode ? Rgb(0xFFB45A) : Rgb(0x7CD8FF), bottom = mode ? Rgb(0xD0481E) : Rgb(0x2A70D0);
    // The board's gradient depends on the mode.
    Panel(v, 0, 0, 300, 200, 0, top, bottom, edge, 4);
    Shape(v, [](P p) { return std::fabs(sdf::Box(p, 10, 10, 290, 190, 10)) - 1.5f; }, Rgb(0xF8F8F4));
    TextStyle name = Lettering(58, Rgb(0xFFFFFF), Rgb(0xFFF0B0), 4);
    name.shadow = Rgb(0x000000, 0.5f);
    name.shadowDx = 2;
    name.shadowDy = 3;
    DrawText(v, 18, 96, 264, 60, w(mode ? N_("ミッション") : N_("フリープレイ")), name);
    DrawText(v, 18, 154, 264, 28, w(mode ? N_("全ステージに挑戦!") : N_("好きなステージで遊ぶ")),
             Lettering(24, Rgb(0xFFFFFF), Rgb(0xF0F0F0), 2.5f, Face::Rounded));
    if (mode == 0) {
        DrawCan(v, {150, 54}, 64, 0.25f, Rgb(0xE84030), Rgb(0xF8F4E8));
        Shape(v, [](P p) { return sdf::Ring(p, {150, 54}, 42, 2); }, Rgb(0xFFF6A0));
    } else {
        for (int i = 0; i < 3; ++i) {
            // The circles are centred at x 80, 150 and 220.
            const float x = 80 + 70.0f * i;
            Outlined(v, [&](P p) { return sdf::Circle(p, {x, 54}, 24); }, Rgb(0xFFF6A0), kInk, 3);
            // The digits 1 to 3 are drawn directly, without translation.
            DrawText(v, x - 20, 32, 40, 44, std::to_string(i + 1), Lettering(40, Rgb(0xE84030), Rgb(0xB02010), 0));
            // An arrow is drawn between circles only, so none follows the third.
            if (i < 2) {
                const std::vector<P> tri{{x + 30, 46}, {x + 40, 54}, {x + 30, 62}};
                Outlined(v, [&](P p) { return sdf::Polygon(p, tri); }, Rgb(0xFFFFFF), kInk, 2);
            }
        }
    }
    return s;
}

}  // namespace assetgen::pic
