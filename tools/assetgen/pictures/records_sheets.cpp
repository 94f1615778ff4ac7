// The records' lettering: the records screen's heading, rows and prompts' words, the title menu's entry,
// the stage select's best mark and the "New record!" caption.
#include "pictures/art.h"
#include "pictures/sheet.h"

namespace assetgen::pic {

Sheet BuildRecordsSheet(const Words& w) {
    // Rectangles as src/records/records_screen.h names them.
    Sheet s("bitmap/Records.bmp", 512, 256, Key::Magenta);
    DrawText(s.Add("heading", {0, 0, 300, 60}), 4, 2, 292, 56, w(N_("記録")), ShadowedHeading(54));
    {
        // A red ribbon like the winner's banner, bright lettering on it.
        const View v = s.Add("new record", {0, 62, 300, 122});
        RedRibbon(v, 6, 6, 293, 54);
        DrawText(v, 26, 8, 248, 44, w(N_("新記録!")), Lettering(42, Rgb(0xFFFCE8), Rgb(0xFFE060), 3));
    }
    const TextStyle menu = Lettering(34, Rgb(0xFFFFFF), Rgb(0xCDEBFF), 3, Face::Rounded);
    DrawText(s.Add("mission", {0, 124, 300, 174}), 4, 2, 292, 46, w(N_("ミッション")), Lettering(40, Rgb(0xFFFFFF), Rgb(0xCDEBFF), 3, Face::Rounded),
             Align::Left);
    DrawText(s.Add("best", {302, 0, 472, 44}), 2, 2, 166, 40, w(N_("ベスト")), Lettering(32, Rgb(0xFFF4A0), kOrange, 3), Align::Left);
    DrawText(s.Add("none", {302, 46, 472, 90}), 2, 2, 166, 40, w(N_("記録なし")), menu, Align::Left);
    // The prompts' words alone: the game draws the control before each as the player has it.
    const TextStyle hint = Lettering(26, Rgb(0xFFFFFF), Rgb(0xFFF4A0), 2, Face::Rounded);
    DrawText(s.Add("hint watch", {0, 176, 250, 210}), 2, 2, 246, 30, w(N_("リプレイを見る")), hint, Align::Left);
    DrawText(s.Add("hint back", {252, 176, 400, 210}), 2, 2, 144, 30, w(N_("戻る")), hint, Align::Left);
    DrawText(s.Add("replay fast", {302, 92, 510, 130}), 2, 2, 204, 34, w(N_("長押しで早送り")), hint, Align::Left);
    DrawText(s.Add("replay stop", {302, 132, 510, 170}), 2, 2, 204, 34, w(N_("やめる")), hint, Align::Left);
    DrawText(s.Add("race", {164, 214, 510, 250}), 2, 2, 342, 32, w(N_("ゴーストと勝負")),
             Lettering(26, Rgb(0xFFFFFF), Rgb(0xBFD8FF), 2, Face::Rounded), Align::Left);
    const View entry = s.Add("menu entry", {0, 212, 160, 253});
    DrawText(entry, 2, 2, entry.w - 4, entry.h - 4, w(N_("記録")), menu);
    return s;
}

}  // namespace assetgen::pic
