// The options' second page, the controls screen, the how-to pages and the first start's
// offer: Option2.bmp, lettered like the original option rows and headings.
#include <algorithm>
#include <string>
#include <tuple>

#include "pictures/art.h"
#include "pictures/sheet.h"
#include "title/option_sheet.h"

namespace assetgen::pic {

namespace {

// Copies a layout box into the sheet's Rect with its fields in the same order: left, top, right,
// bottom.
Rect RectOf(const option_sheet::Box& b) { return Rect{b.l, b.t, b.r, b.b}; }

// Words in a piece, inset by two pixels all round.
void Words2(Sheet& s, const std::string& name, const option_sheet::Box& b, const std::string& text, const TextStyle& st,
            Align align = Align::Left) {
    // The piece is recorded under its name before drawing, so the named source rectangle and its
    // lettering share one box. The text gets the box minus two pixels per side: a 100×40 box
    // leaves 96×36.
    const View v = s.Add(name, RectOf(b));
    DrawText(v, 2, 2, v.w - 4, v.h - 4, text, st, align);
}

}  // namespace

Sheet BuildOptionSheet(const Words& w) {
    namespace os = option_sheet;
    Sheet s("bitmap/Option2.bmp", os::kSize, os::kSize, Key::Magenta);
    {
        const View v = s.Add("backdrop", RectOf(os::kBackdrop));
        Panel(v, 0, 0, v.w, v.h, 14, Rgb(0x1E3470, 0.9f), Rgb(0x0C1638, 0.9f), Rgb(0xDCEAFF), 3);
        // Taking |distance| to a rounded box inset 6 pixels (radius 9), minus 0.6, is negative
        // only within 0.6 of that box's edge. That draws a line about 1.2 pixels wide inside the
        // panel's own rim.
        Shape(v, [&](P p) { return std::fabs(sdf::Box(p, 6, 6, v.w - 6, v.h - 6, 9)) - 0.6f; }, Rgb(0x6C88C8));
    }
    static const char* const rows[os::kRowCount] = {N_("効果音の音量"), N_("音楽の音量"), N_("言語"), N_("キー設定"),
                                                    N_("遊び方"), N_("ゴースト")};
    // Pieces are named from the index, "row 0" to "row 5", in the order the rows array lists them.
    for (int i = 0; i < os::kRowCount; ++i) Words2(s, "row " + std::to_string(i), os::kRowLabel[i], w(rows[i]), MenuStyle(36));
    Words2(s, "automatic", os::kAutomatic, w(N_("自動")), MenuStyle(34), Align::Center);
    // Headings keep to the left 340 pixels: the page titles stand right of them.
    for (const auto& [name, box, text] : {std::tuple{"heading controls", os::kHeadingControls, N_("キー設定")},
                                          std::tuple{"heading how to", os::kHeadingHowTo, N_("遊び方")}}) {
        const View v = s.Add(name, RectOf(box));
        // 336 is the 340-pixel limit minus the 2-pixel inset on each side, so the heading stops at
        // x 338 however wide its box is.
        DrawText(v, 2, 2, 336, v.h - 4, w(text), HeadingStyle(54), Align::Left);
    }
    Words2(s, "reset", os::kReset, w(N_("初期設定に戻す")), MenuStyle(34));
    Words2(s, "press a key", os::kPressKey, w(N_("新しいキーを押してください")),
           Lettering(28, Rgb(0xFFF6A0), kOrange, 3, Face::Rounded));
    static const char* const pages[os::kPageCount] = {N_("操作方法"), N_("3つのゲージ"), N_("コースのきまり")};
    // Page pieces count from 1 ("page 1" to "page 3") while the titles and boxes are indexed from
    // 0.
    for (int i = 0; i < os::kPageCount; ++i)
        Words2(s, "page " + std::to_string(i + 1), os::kPageTitle[i], w(pages[i]), Lettering(36, Rgb(0xFFFFFF), kSky, 3),
               Align::Right);
    static const char* const actions[17] = {
        N_("左"),           N_("右"),          N_("上"),           N_("下"),
        N_("決定"),         N_("キャンセル"),  N_("パワーショット"), N_("ゲーム中メニュー"),
        N_("カメラ切替"),   N_("ズームイン"),  N_("ズームアウト"),   N_("カメラ前進"),
        N_("カメラ後退"),   N_("カメラ左"),    N_("カメラ右"),       N_("カメラ上昇"),
        N_("カメラ下降"),
    };
    // One size for all the names, the largest at which every one fits.
    TextStyle name = MenuStyle(26);
    // FitSize starts from the current size and only shrinks it, so the minimum keeps falling. If
    // most names fit at 26 but one only fits at 20, every name is drawn at 20. The minus 4 matches
    // Words2's inset.
    for (const char* a : actions)
        name.size = std::min(name.size, float(FitSize(w(a), name, os::kActionNameW - 4, os::kActionNameH - 4)));
    for (int i = 0; i < 17; ++i) Words2(s, std::string("action ") + std::to_string(i), os::ActionName(i), w(actions[i]), name);
    Words2(s, "offer", os::kOfferQuestion, w(N_("遊び方を見ますか?")), MenuStyle(34), Align::Center);
    Words2(s, "yes", os::kYes, w(N_("はい")), MenuStyle(34), Align::Center);
    Words2(s, "no", os::kNo, w(N_("いいえ")), MenuStyle(34), Align::Center);
    {
        const View v = s.Add("more mark", RectOf(os::kMoreMark));
        // A downward triangle in the piece's own pixels. The gradient runs from its top edge at y
        // 6 to its tip at y 26.
        const std::vector<P> tri{{6, 6}, {34, 6}, {20, 26}};
        Outlined(v, [&](P p) { return sdf::Polygon(p, tri); }, Linear{{0, 6}, {0, 26}, Rgb(0xFFF6A0), kOrange}, kInk, 2.5f);
    }
    return s;
}

}  // namespace assetgen::pic
