// After the last stage: the score overlay and its iris mask, the credits sheet and logo.
#include <string>

#include "pictures/art.h"
#include "pictures/faces.h"
#include "pictures/sheet.h"

namespace assetgen::pic {

namespace {

// A place's two shades: light for the plate and the medal's highlight, dark for the band and the
// medal's outer colour.
struct Medal {
    Color light, dark;
};
// Indexed by place: 0 first, 1 second, 2 third.
const Medal kMedals[3] = {{Rgb(0xFFF2B0), Rgb(0xE0A828)}, {Rgb(0xF4F4F8), Rgb(0xA0A8B8)}, {Rgb(0xFFDCB8), Rgb(0xC07838)}};

// Place indexes both the places labels and kMedals, so it must be 0, 1 or 2.
void ScoreRow(const View& v, const Words& w, int place) {
    static const char* places[3] = {N_("1位"), N_("2位"), N_("3位")};
    const Medal& m = kMedals[place];
    // A light plate: the game writes the stroke count on it in red at row x 220..330, y 10..22,
    // and lays the face icon over x 120..215.
    Panel(v, 2, 4, 503, 73, 12, Mix(m.light, Rgb(0xFFFFFF), 0.3f), m.light, kInk, 3);
    // A band along the plate's lower edge, from y 52 to 70, in the dark shade scaled by 0.95.
    Shape(v, [](P p) { return sdf::Box(p, 5, 52, 500, 70, 6); }, Scale(m.dark, 0.95f));
    // The medal disc spans x 26..90. Its radial highlight sits up and left of the centre, at
    // (50,28) against (58,38).
    Outlined(v, [](P p) { return sdf::Circle(p, {58, 38}, 32); }, Radial{{50, 28}, 40, m.light, m.dark}, kInk, 3);
    TextStyle st = Lettering(40, Rgb(0xFFFFF4), Rgb(0xF4F0E0), 3);
    // The place label's 60×52 box starts at x 28, lining it up with the medal disc beneath it.
    DrawText(v, 28, 12, 60, 52, w(places[place]), st);
    // Stars on the right, one fewer per place.
    for (int i = 0; i < 3 - place; ++i) {
        // Stars are centred at x 470, 430 and 390. First place gets three, second two, third one.
        const std::vector<P> star = Star({470 - 40.0f * i, 32}, 15, 6.5f, 5);
        // Each star's highlight is 2 pixels left of and 6 pixels above its centre.
        Outlined(v, [&](P p) { return sdf::Polygon(p, star); }, Radial{{468 - 40.0f * i, 26}, 18, Rgb(0xFFFBD0), Rgb(0xF8B800)},
                 kInk, 2);
    }
}

}  // namespace

Sheet BuildScoreSheet(const Words& w) {
    Sheet s("bitmap/Score.bmp", 512, 512, Key::White);
    TextStyle head = Lettering(50, Rgb(0xFFF8C0), Rgb(0xF0A020), 4);
    // A 70% black shadow offset 3 pixels right and 3 down.
    head.shadow = Rgb(0x000000, 0.7f);
    head.shadowDx = 3;
    head.shadowDy = 3;
    DrawText(s.Add("heading", {0, 0, 380, 51}), 4, 1, 372, 49, w(N_("結果発表")), head);
    {
        const View v = s.Add("winner", {1, 52, 380, 108});
        // The right notch at (360,28) and left point at (19,28) cut inward, so the ribbon's ends
        // are swallowtails.
        const std::vector<P> ribbon{{8, 6}, {371, 6}, {360, 28}, {371, 50}, {8, 50}, {19, 28}};
        Outlined(v, [&](P p) { return sdf::Polygon(p, ribbon); }, Linear{{0, 6}, {0, 50}, Rgb(0xF05848), Rgb(0xB01C1C)}, kInk, 3);
        TextStyle st = Lettering(40, Rgb(0xFFFCE8), Rgb(0xFFE060), 3);
        DrawText(v, 30, 7, 319, 42, w(N_("優勝おめでとう!")), st);
    }
    // Each row is 77 pixels high with 3-pixel gaps between them: 188 to 191 and 268 to 271.
    ScoreRow(s.Add("row 1", {0, 111, 505, 188}), w, 0);
    ScoreRow(s.Add("row 2", {0, 191, 505, 268}), w, 1);
    ScoreRow(s.Add("row 3", {0, 271, 505, 348}), w, 2);
    // Badges are 63 pixels wide at a 65-pixel pitch. A fourth badge would span x 195..258, just
    // left of the caption at 260.
    for (int c = 0; c < kCharacters; ++c) DrawFaceBadge(s.Add("face " + std::to_string(c), {65 * c, 351, 65 * c + 63, 415}), 0, 0.5f, 63, c);
    TextStyle sad = Lettering(44, Rgb(0xD8E8FF), Rgb(0x6C90D8), 4, Face::Rounded);
    DrawText(s.Add("iris caption", {260, 351, 462, 415}), 4, 4, 194, 56, w(N_("ざんねん…")), sad);
    return s;
}

Sheet BuildIrisMask() {
    // Black outside a disc of radius 50, key white inside it; hard edge, nothing in between.
    Sheet s("bitmap/En.bmp", 512, 512, Key::White);
    // The test is strict, so a point exactly 50 from the centre gets the opaque black value.
    SetPixels(s.Add("iris", {0, 0, 100, 100}), [](P p) { return Len(p - P{50, 50}) < 50 ? Px{} : Px{0, 0, 0, 1}; });
    return s;
}

Sheet BuildLogo(const Words& w) {
    // The studio's mark, drawn upright and saved turned clockwise: the credits' flag shows the
    // bitmap turned back counter-clockwise.
    Canvas up(64, 64);
    // The logo is drawn on its own canvas because the sheet's canvas is later replaced by a turned
    // copy.
    const View v(up);
    Fill(v, Rgb(0x000000));
    Shape(v, [](P p) { return sdf::Circle(p, {32, 32}, 30); }, Rgb(0xF08A24));
    Shape(v, [](P p) { return sdf::Circle(p, {32, 32}, 27); }, Radial{{26, 22}, 36, Rgb(0xFFF0B0), Rgb(0xF8B040)});
    DrawText(v, 8, 10, 48, 28, w(N_("ポメ")), Lettering(28, Rgb(0xE03C20), Rgb(0xA02010), 0, Face::Rounded));
    Shape(v, [](P p) { return sdf::Box(p, 11, 39, 53, 53, 4); }, Rgb(0x2A3A80));
    TextStyle st = Lettering(13, Rgb(0xFFFFFF), Rgb(0xE8ECF8), 0, Face::Rounded);
    st.bold = false;
    DrawText(v, 12, 40, 40, 12, w(N_("工房")), st);
    Sheet s("bitmap/logo.bmp", 64, 64, Key::None);
    // A 64×64 square keeps its size when turned, so the sheet's stated dimensions still hold.
    s.canvas = RotateClockwise(up);
    // The piece is pushed directly, since Add would also return a view that nothing here draws
    // into.
    s.pieces.push_back({"whole (turned)", {0, 0, 64, 64}});
    return s;
}

Sheet BuildCreditSheet(const Words& w) {
    Sheet s("bitmap/Credit.bmp", 1024, 1024, Key::None);
    // With no colour key, the black fill is kept as real colour.
    Fill(s.All(), Rgb(0x000000));
    TextStyle head = Lettering(60, Rgb(0xFFF4C8), Rgb(0xF0B048), 0);
    const struct { const char* name; Rect r; const char* text; } heads[] = {
        {"rcMain", {2, 2, 578, 77}, N_("メインプログラム")}, {"rcSub", {2, 80, 545, 155}, N_("サブプログラム")},
        {"rcSpecial", {2, 158, 494, 232}, N_("スペシャルサンクス")}, {"rc3D", {2, 235, 402, 311}, N_("3Dモデル")},
        {"rcMusic", {2, 314, 206, 382}, N_("音楽")}, {"rcAdviser", {209, 314, 461, 383}, N_("アドバイザー")}};
    for (const auto& h : heads) {
        const View v = s.Add(h.name, h.r);
        // Each heading is fitted inside its rectangle less 4 pixels per side. The piece names are
        // the rectangle names the table gives.
        DrawText(v, 4, 4, v.w - 8.0f, v.h - 8.0f, w(h.text), head);
    }
    // Placeholder staff: invented names, one per credit.
    TextStyle name = Lettering(40, Rgb(0xFFFFFF), Rgb(0xD8E4F4), 0, Face::Rounded);
    const struct { const char* name; Rect r; const char* text; } names[] = {
        {"rcName01", {2, 386, 242, 431}, N_("空野 缶太郎")}, {"rcName02", {2, 434, 280, 480}, N_("傘井 はじめ")},
        {"rcName03", {2, 483, 307, 534}, N_("雨宮 ころも")}, {"rcName04", {2, 537, 214, 588}, N_("駅前 のぼる")},
        {"rcName05", {2, 591, 243, 637}, N_("歩道 わたる")}, {"rcName06", {2, 640, 269, 686}, N_("机 まなぶ")},
        {"rcName07", {2, 689, 322, 735}, N_("多角 ぽり子")}, {"rcName08", {2, 738, 286, 788}, N_("屑籠 すてる")},
        {"rcName09", {2, 791, 119, 840}, N_("鈴 ならす")}, {"rcName10", {122, 791, 291, 840}, N_("鍵盤 ひびき")},
        {"rcName11", {2, 843, 214, 889}, N_("相談 のる")}};
    // The names use the same 4-pixel inset as the headings, but in a smaller rounded style.
    for (const auto& n : names) {
        const View v = s.Add(n.name, n.r);
        DrawText(v, 4, 4, v.w - 8.0f, v.h - 8.0f, w(n.text), name);
    }
    return s;
}

}  // namespace assetgen::pic
