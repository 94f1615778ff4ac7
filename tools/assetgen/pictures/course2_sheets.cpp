// The lettering of the shrine, the car park and the rooftop: one small sheet each, holding the
// stage intro's title and the name plate of the stage select and the in-game menu, drawn as
// the first course's are on the game-text sheet.
#include "pictures/course2_sheets.h"

#include "pictures/art.h"

namespace assetgen::pic {

namespace {

struct StageLettering {
    const char* file;
    int number;  // as the plate shows it
    const char* numberText;
    const char* name;
    const char* title;
    Color colour;  // shrine vermilion, shop-sign teal, evening sky
};

const StageLettering kStages[] = {
    {"bitmap/Stage4Text.bmp", 4, N_("ステージ4"), N_("神社の石段"), N_("神社の石段をのぼれ!"), Rgb(0xC8402A)},
    {"bitmap/Stage5Text.bmp", 5, N_("ステージ5"), N_("コンビニの駐車場"), N_("駐車場をつっきれ!"), Rgb(0x2C9AA0)},
    {"bitmap/Stage6Text.bmp", 6, N_("ステージ6"), N_("学校の屋上"), N_("屋上の風を読め!"), Rgb(0x6A78D0)},
};

Sheet BuildStageLettering(const StageLettering& st, const Words& w) {
    // Rectangles as the stage's description names them.
    Sheet s(st.file, 512, 128, Key::Magenta);
    DrawText(s.Add("title", {2, 2, 486, 65}), 4, 2, 476, 59, w(st.title), IntroTitleStyle());
    DrawStageNamePlate(s.Add("name", {2, 68, 329, 120}), st.number, w(st.numberText), w(st.name), st.colour, w.translating());
    return s;
}

}  // namespace

std::vector<SheetBuilder> CourseTwoSheets() {
    std::vector<SheetBuilder> out;
    for (const StageLettering& st : kStages) out.push_back([&st](const Words& w) { return BuildStageLettering(st, w); });
    return out;
}

}  // namespace assetgen::pic
