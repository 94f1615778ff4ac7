// The lettering of stages 6 to 8: each stage's name plate (stage select, in-game menu) and its
// intro title, in the first course's style, on a sheet of their own.
#include "pictures/art.h"
#include "pictures/sheet.h"

namespace assetgen::pic {

Sheet BuildCourse2bSheet(const Words& w) {
    Sheet s("bitmap/Course2b.bmp", 512, 512, Key::Magenta);
    struct Stage {
        const char *number, *name, *title;
        Color colour;  // the supermarket's price-tag red, the river's green, the line's blue
    };
    static const Stage stages[3] = {
        {N_("ステージ7"), N_("スーパーの通路"), N_("レジのカゴをねらえ!"), Rgb(0xD0483C)},
        {N_("ステージ8"), N_("河川敷の土手"), N_("土手の自転車をかわせ!"), Rgb(0x4E9A3A)},
        {N_("ステージ9"), N_("駅のホーム"), N_("通過電車に気をつけろ!"), Rgb(0x3A62B8)},
    };
    const TextStyle title = IntroTitleStyle();
    for (int i = 0; i < 3; ++i) {
        const Stage& st = stages[i];
        DrawStageNamePlate(s.Add("stage name " + std::to_string(6 + i), {2, 2 + 55 * i, 329, 54 + 55 * i}), 7 + i,
                           w(st.number), w(st.name), st.colour, w.translating());
        DrawText(s.Add("title stage " + std::to_string(6 + i), {2, 176 + 66 * i, 486, 239 + 66 * i}), 4, 2, 476, 59,
                 w(st.title), title);
    }
    return s;
}

}  // namespace assetgen::pic
