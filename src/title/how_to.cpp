// How to play: three pages over the menus (the keys as they are bound now, the three gauges
// with their pictures, what the course does to the can), and the offer of them on the title
// at the first start. Left and right turn the pages, Z turns on and closes the last, X closes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "audio/audio_state.h"
#include "audio/sounds.h"
#include "gfx/gfx.h"
#include "gfx/prompt_draw.h"
#include "platform/input/bindings.h"
#include "platform/input/keys.h"
#include "platform/input/pads.h"
#include "platform/input/prompts.h"
#include "platform/system/translate.h"
#include "round/round_state.h"
#include "title/key_get.h"
#include "title/title_extras.h"
#include "title/title_sprites.h"

using namespace title_draw;
namespace sheet = option_sheet;
using plat::Action;

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00;

// One line of the keys page: what it does and the actions whose keys do it.
struct KeyLine {
    const char* text;
    Action actions[6];
    int count;
};
const KeyLine kKeyLines[] = {
    {N_("メニューで選ぶ"), {Action::up, Action::down, Action::left, Action::right}, 4},
    {N_("決定 / 戻る"), {Action::ok, Action::cancel}, 2},
    {N_("狙う方向を変える"), {Action::left, Action::right}, 2},
    {N_("カメラを傾ける"), {Action::up, Action::down}, 2},
    {N_("ズーム"), {Action::zoom_in, Action::zoom_out}, 2},
    {N_("ゲージを止める"), {Action::ok}, 1},
    {N_("パワーショット切替"), {Action::power}, 1},
    {N_("ゲージをやめる"), {Action::cancel}, 1},
    {N_("フリーカメラ切替"), {Action::camera}, 1},
    {N_("フリーカメラで飛ぶ"),
     {Action::fly_forward, Action::fly_back, Action::fly_left, Action::fly_right, Action::fly_up, Action::fly_down}, 6},
    {N_("ゲーム中メニュー"), {Action::menu}, 1},
};

std::string KeysOf(const KeyLine& line) {
    std::string out;
    for (int i = 0; i < line.count; ++i) out += (i ? " / " : "") + plat::KeyDisplayName(plat::bindings[line.actions[i]]);
    return out;
}

// The pad's first control for each action of the line, right-aligned at x; returns where they begin.
float DrawPadOf(const KeyLine& line, float right, float y) {
    constexpr float kGlyph = 22;
    const plat::PadFamily family = plat::PromptsPadFamily();
    std::vector<plat::ControlPrompt> controls;
    for (int i = 0; i < line.count && i < 4; ++i) controls.push_back(plat::PadPromptFor(line.actions[i], family));
    float x = right - (kGlyph + 2) * float(controls.size());
    for (const plat::ControlPrompt& c : controls) x += DrawControl(c, app.lpFont2, x, y, kOpaque, kGlyph) + 2;
    return right - (kGlyph + 2) * float(controls.size());
}

// Draws text wrapped to width; returns the y below its last line.
float Para(const char* text, float x, float y, long width, uint32_t color) {
    plat::Font* font = app.lpFont2;
    if (!font) return y;
    const std::string lines = font->Wrap(text, width);
    Text(font, lines.c_str(), long(x), long(y), color);
    return y + float(font->LineHeight()) * float(1 + std::count(lines.begin(), lines.end(), '\n'));
}

void DrawKeysPage() {
    float y = 86;
    for (const KeyLine& line : kKeyLines) {
        Text(app.lpFont2, _(line.text), 36, long(y), kOpaque);
        const float pad = DrawPadOf(line, 612, y);
        // Keys too long for the room left of the pad's glyphs go in the small face.
        const std::string keys = KeysOf(line);
        plat::Font* font = app.lpFont2 && float(app.lpFont2->TextWidth(keys)) > pad - 8 - 310 ? app.lpFont : app.lpFont2;
        Text(font, keys.c_str(), 310, long(y + (font == app.lpFont2 ? 0 : 5)), kYellow);
        for (int i = 0; i < line.count; ++i) plat::NotePromptDrawn(plat::KeyPromptFor(line.actions[i]));
        y += 29;
    }
    Text(app.lpFont2, _("ゲームを終わる"), 36, long(y), kOpaque);
    Text(app.lpFont2, plat::KeyDisplayName(plat::kEscapeKey).c_str(), 310, long(y), kYellow);
}

void DrawGaugesPage() {
    plat::Texture* g = titleExtras.lpGauge;
    float y = DrawControlText(app.lpFont2, _("%s でゲージが動き出し、\n押すたびに止まって次へ進む。"),
                              plat::PromptFor(Action::ok), 36, 80, 570, kYellow);
    // Power: the strip fills from the marker to the weak end.
    y += 4;
    Spr(g, R(1, 43, 36, 53), 45, y, kOpaque, plat::Vec2(1, 1.5f));
    y += 16;
    Spr(g, R(0, 0, 123, 15), 40, y, kOpaque, plat::Vec2(3, 2));
    Spr(g, R(30, 16, 100, 24), 55 + 90, y + 6, 0xAAFFFFFF, plat::Vec2(3, 2));
    Spr(g, R(5, 2, 6, 11), 55 + 90, y + 4, 0xFFFF0000, plat::Vec2(3, 2));
    y = Para(_("パワー: 左で止めるほど強く打つ。"), 36, y + 32, 570, kOpaque) + 6;
    // Control: the same strip, straight at its right end.
    Spr(g, R(0, 0, 123, 15), 40, y, kOpaque, plat::Vec2(3, 2));
    Spr(g, R(5, 2, 6, 11), 55 + 3 * 97, y + 4, 0xFFFF0000, plat::Vec2(3, 2));
    y = Para(_("コントロール: 右端の近くで止めるとまっすぐ。\n外れるとミスショット。"), 36, y + 32, 570, kOpaque) + 8;
    // Impact angle: the dial and its needle, 45 degrees up.
    Spr(g, R(7, 80, 79, 152), 40, y, kOpaque, plat::Vec2(1.2f, 1.2f));
    {
        const plat::Vec2 centre(4.8f, 8);
        Spr(g, R(7, 152, 69, 162), 42, y + 76, 0xFFFF0000, plat::Vec2(1.2f, 1.2f), &centre, 0.7854f);
    }
    const float below = Para(_("打点: 缶を打ち出す角度。\n大きいほど高く上がる。"), 150, y, 370, kOpaque) + 4;
    DrawControlText(app.lpFont2, _("%s でパワーショット。\n使える回数はキャラクターごと。"), plat::PromptFor(Action::power),
                    150, below, 370, kYellow);
}

void DrawCoursePage() {
    // The wind as the round shows it, and the out-of-bounds sign, beside their lines.
    Spr(game.lpGameText, R(2, 458, 52, 478), 500, 92, kOpaque);
    Spr(game.lpGameText, R(55 + 19 * 0, 458, 71 + 19 * 0, 478), 550, 92, kOpaque);
    Spr(game.lpGameText, R(245, 475, 253, 483), 563, 104, kOpaque);
    Spr(game.lpGameText, R(55 + 19 * 5, 458, 71 + 19 * 5, 478), 570, 92, kOpaque);
    Spr(game.lpGameText, R(245, 458, 263, 472), 585, 97, kOpaque);
    float y = Para(_("風: 右上の矢印と数字が風の向きと強さ。\n缶は風に流される。"), 36, 84, 450, kOpaque) + 16;
    Spr(game.lpGameText, R(2, 265, 196, 409), 500, y - 6, kOpaque, plat::Vec2(0.55f, 0.55f));
    y = Para(_("OB: 缶がコースの外に出ると1打加えて、\n打った場所からやり直し。"), 36, y, 450, kOpaque) + 16;
    y = Para(_("缶のへこみ: 強く当たるほど缶がへこむ。へこみ過ぎた\n缶は1打加えて新しい缶と交換。"), 36, y, 570, kOpaque) + 16;
    Para(_("パワー: 飛ぶ距離。コントロール: まっすぐ飛ぶ。\nパワーショット: 使える回数。\nラック: 車が少なく、缶がへこみにくい。"), 36, y,
         570, kOpaque);
}

void CloseHowTo() {
    titleExtras.Screen = kExtraNone;
    ReleaseText(&titleExtras.lpGauge);
}

void HowToKeys(int KeyNo) {
    int& page = titleExtras.HowToPage;
    switch (KeyNo) {
    case kKeyLeft: page = page > 0 ? page - 1 : 0; break;
    case kKeyRight: page = page < sheet::kPageCount - 1 ? page + 1 : page; break;
    case kKeyDecide:
        if (page < sheet::kPageCount - 1) page += 1;
        else CloseHowTo();
        break;
    case kKeyBack: CloseHowTo(); break;
    default: break;
    }
}

void DrawHowTo() {
    const TitleExtras& x = titleExtras;
    plat::Texture* tx = x.lpOption2;
    Spr(tx, R(sheet::kBackdrop), 10, 30, kOpaque);
    Spr(tx, R(sheet::kHeadingHowTo), 20, 0, kOpaque);
    Spr(tx, R(sheet::kPageTitle[x.HowToPage]), 610 - 0.8f * float(sheet::kPageTitle[0].r - sheet::kPageTitle[0].l), 44,
        kOpaque, plat::Vec2(0.8f, 0.8f));
    switch (x.HowToPage) {
    case 0: DrawKeysPage(); break;
    case 1: DrawGaugesPage(); break;
    default: DrawCoursePage(); break;
    }
    const std::string page = std::to_string(x.HowToPage + 1) + " / " + std::to_string(sheet::kPageCount);
    Text(app.lpFont2, page.c_str(), 540, 440, kOpaque);
    // The turn is about the middle of the arrow as drawn, at 0.6 of its 24 x 47 texels.
    const plat::Vec2 centre(12 * 0.6f, 23.5f * 0.6f);
    if (x.HowToPage > 0) Spr(title.lpText, R(833, 2, 857, 49), 480, 436, kOpaque, plat::Vec2(0.6f, 0.6f), &centre, 3.14159265f);
    if (x.HowToPage < sheet::kPageCount - 1) Spr(title.lpText, R(833, 2, 857, 49), 610, 436, kOpaque, plat::Vec2(0.6f, 0.6f));
}

}  // namespace

void OpenHowTo() {
    titleExtras.Screen = kExtraHowTo;
    titleExtras.HowToPage = 0;
    app.OfferHowTo = false;
    ReleaseText(&titleExtras.lpGauge);
    LoadText(&titleExtras.lpGauge, "bitmap/Gauge.bmp", 256, 256, 0xFFFF00FF);
}

bool ExtraScreenShown() { return titleExtras.Screen != kExtraNone; }

void ExtraScreenKeys() {
    if (titleExtras.Screen == kExtraControls) ControlsScreenKeys();
    else HowToKeys(KeyGet());
}

void DrawExtraScreen() {
    titleExtras.Blink += 1;
    if (titleExtras.Screen == kExtraControls) DrawControlsScreen();
    else DrawHowTo();
}

bool OfferShown() {
    return app.OfferHowTo && title.SceneFlg == 1 && title.Slide.Now == title.Slide.Target && !ExtraScreenShown();
}

void OfferKey(int KeyNo) {
    int& c = titleExtras.OfferCursor;
    switch (KeyNo) {
    case kKeyLeft:
    case kKeyUp: c = 0; break;
    case kKeyRight:
    case kKeyDown: c = 1; break;
    case kKeyDecide:
        if (c == 0) OpenHowTo();
        else app.OfferHowTo = false;
        break;
    case kKeyBack: app.OfferHowTo = false; break;
    default: break;
    }
}

void DrawOffer() {
    plat::Texture* tx = titleExtras.lpOption2;
    // The box covers the title menu, which waits for the answer.
    if (title.lpSell) Spr(title.lpSell, R(0, 0, 206, 111), 110, 232, kOpaque, plat::Vec2(2.03f, 1.62f));
    Spr(tx, R(sheet::kOfferQuestion), 130, 266, kOpaque);
    Spr(tx, R(sheet::kYes), 190, 330, kOpaque);
    Spr(tx, R(sheet::kNo), 350, 330, kOpaque);
    Spr(game.lpGameText, R(307, 265, 336, 293), titleExtras.OfferCursor == 0 ? 160.0f : 320.0f, 336, kOpaque);
    // How to answer, with the player's own controls and the controls page's names for them.
    float x = 150;
    for (Action a : {Action::ok, Action::cancel}) {
        x += DrawControl(plat::PromptFor(a), app.lpFont2, x, 379, kYellow) + 6;
        Spr(tx, R(sheet::ActionName(int(a))), x, 377, kOpaque, plat::Vec2(0.8f, 0.8f));
        x = 330;
    }
}
