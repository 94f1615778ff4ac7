#include "title/stage_pages.h"

#include <algorithm>
#include <cmath>

#include "gfx/xfile.h"
#include "round/round_state.h"
#include "stages/stage_list.h"
#include "title/title_state.h"

std::vector<PreviewFile> StagePagePreviews(int page) {
    std::vector<PreviewFile> files;
    const Course& course = CourseAt(page);
    for (int slot = 0; slot < int(course.Stages.size()) && slot < kCourseSlots; ++slot) {
        const StageDescription& stage = StageAt(course.Stages[size_t(slot)]);
        if (!stage.Preview.empty()) files.push_back({slot, StageFile(stage, stage.Preview)});
    }
    return files;
}

int PageStages() {
    const int n = int(CourseAt(title.StagePage).Stages.size());
    return n < 1 ? 1 : n > kCourseSlots ? kCourseSlots : n;
}

int PageSlotOf(int stage) { return CourseOf(stage) == title.StagePage ? CourseSlot(stage) : 0; }

// Three stages stand at 120, 0 and 240 degrees, and each step of the carousel turns it by the
// gap between two of them.
void SetStagePageAngles() {
    const int n = PageStages();
    for (int i = 0; i < kCourseSlots; ++i) title.StageSetRot[i] = ((120 - 360 * i / n) % 360 + 360) % 360;
}

float StagePreviewAngle(int slot, int rot) { return float(title.StageSetRot[slot]) + float(rot * 4 / PageStages()); }

float StagePreviewScale(float angle) {
    constexpr float kFull = 7, kFront = 120;
    const int n = PageStages();
    if (n <= 3) return kFull;
    // Degrees from the front, 0 to 180; the full size comes over the last gap between two stages.
    const float off = std::fabs(std::remainder(angle - kFront, 360.0f));
    const float t = std::max(0.0f, 1.0f - off * float(n) / 360.0f);
    return kFull * (0.5f + 0.5f * t);
}

namespace {

void ShowPage(int page) {
    title.StagePage = page;
    for (XFILE& m : title.StageMesh) ReleaseMesh(&m);
    for (const PreviewFile& p : StagePagePreviews(page)) LoadMesh(&title.StageMesh[p.slot], p.file.c_str());
    SetStagePageAngles();
}

}  // namespace

std::string CoursePicker(int course) {
    return "▲  " + std::to_string(course + 1) + " / " + std::to_string(CourseCount()) + "  ▼";
}

void ShowStagePageOf(int stage) {
    const int page = CourseOf(stage);
    if (page >= 0 && page != title.StagePage) ShowPage(page);
}

void TurnStagePage(int step) {
    const int pages = CourseCount();
    if (pages < 2) return;
    ShowPage(((title.StagePage + step) % pages + pages) % pages);
    const int first = StageOfCourse(title.StagePage, 0);
    game.StageNo = first < 0 ? 0 : first;
    title.Rot = 0;
}
