/*
 * Maps carousel pages and slots to stage indices. Pages below CourseCount() are courses, resolved
 * through StageOfCourse. Later pages hold the player's stages, kCourseSlots at a time, counted
 * from FirstPlayerStage(). ShowPage is reached through TurnStagePage or ShowStagePageOf. It writes
 * title.StagePage, releases the old meshes and pictures, loads the new page's models and pictures
 * by slot, then recomputes the carousel angles. PageStages, PageSlotOf, StagePreviewAngle and
 * StagePreviewScale all read title.StagePage, so they follow whichever page ShowPage set last.
 */
#include "title/stage_pages.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"
#include "gfx/xfile.h"
#include "platform/system/translate.h"
#include "platform/video/texture.h"
#include "round/round_state.h"
#include "stages/stage_folder.h"
#include "stages/stage_list.h"
#include "title/title_state.h"

namespace {

const char* const kDefaultPicture = "bitmap/MyStage.bmp";

// Any page at or past CourseCount() counts as a player page, even one beyond the last; StageOnPage
// then yields -1 for its slots.
bool PlayersPage(int page) { return page >= CourseCount(); }

}  // namespace

// Rounds the player pages up: with six slots, 7 player stages give (7 + 5) / 6 = 2 extra pages,
// and no player stages give none.
int StagePageCount() { return CourseCount() + (PlayerStageCount() + kCourseSlots - 1) / kCourseSlots; }

int StageOnPage(int page, int slot) {
    if (slot < 0 || slot >= kCourseSlots) return -1;
    if (!PlayersPage(page)) return StageOfCourse(page, slot);
    // Example with 2 courses and 6 slots: page 3, slot 1 gives at = 1 * 6 + 1 = 7, the eighth
    // player stage.
    const int at = (page - CourseCount()) * kCourseSlots + slot;
    return at >= 0 && at < PlayerStageCount() ? FirstPlayerStage() + at : -1;
}

int PageOf(int stage) {
    const int course = CourseOf(stage);
    if (course >= 0) return course;
    const int at = stage - FirstPlayerStage();
    // Integer division puts player stages 0 to kCourseSlots - 1 on the first page after the
    // courses, the next kCourseSlots on the one after.
    return at >= 0 && at < PlayerStageCount() ? CourseCount() + at / kCourseSlots : -1;
}

std::vector<PreviewFile> StagePagePreviews(int page) {
    std::vector<PreviewFile> files;
    for (int slot = 0; slot < kCourseSlots; ++slot) {
        const int at = StageOnPage(page, slot);
        // Slots fill from 0 with no gaps, so the first -1 ends the page.
        if (at < 0) break;
        const StageDescription& stage = StageAt(at);
        // On a player page a picture preview is left out here because StagePagePictures loads it
        // as a texture instead of a mesh.
        if (!stage.Preview.empty() && !(PlayersPage(page) && IsPicturePreview(stage.Preview)))
            files.push_back({slot, StageFile(stage, stage.Preview)});
    }
    return files;
}

std::vector<PreviewFile> StagePagePictures(int page) {
    std::vector<PreviewFile> files;
    if (!PlayersPage(page)) return files;
    for (int slot = 0; slot < kCourseSlots; ++slot) {
        const int at = StageOnPage(page, slot);
        if (at < 0) break;
        const StageDescription& stage = StageAt(at);
        // A player stage with no preview gets the default bitmap. One whose preview is a model
        // gets nothing here and loads as a mesh.
        if (stage.Preview.empty()) files.push_back({slot, kDefaultPicture});
        else if (IsPicturePreview(stage.Preview)) files.push_back({slot, StageFile(stage, stage.Preview)});
    }
    return files;
}

int PageStages() {
    int n = 0;
    while (n < kCourseSlots && StageOnPage(title.StagePage, n) >= 0) ++n;
    // Held at 1 or more, so the divisions in SetStagePageAngles, StagePreviewAngle and
    // StagePreviewScale never see zero on an empty page.
    return n < 1 ? 1 : n;
}

int PageSlotOf(int stage) {
    // Falls back to slot 0 when the stage is on another page or is not found on this one.
    if (PageOf(stage) != title.StagePage) return 0;
    for (int slot = 0; slot < kCourseSlots; ++slot)
        if (StageOnPage(title.StagePage, slot) == stage) return slot;
    return 0;
}

// Three stages stand at 120, 0 and 240 degrees, and each step of the carousel turns it by the
// gap between two of them.
void SetStagePageAngles() {
    const int n = PageStages();
    // The double modulo keeps C++'s negative remainders in 0..359. Example with n = 3: slots get
    // 120, 0 and 240 (120 - 240 = -120 becomes 240). Slots past n repeat the same places.
    for (int i = 0; i < kCourseSlots; ++i) title.StageSetRot[i] = ((120 - 360 * i / n) % 360 + 360) % 360;
}

// The integer division comes before the float conversion. Each 90 of Rot is one gap of 360 / n:
// with n = 3, Rot 90 adds 120 degrees; with n = 6, it adds 60.
float StagePreviewAngle(int slot, int rot) { return float(title.StageSetRot[slot]) + float(rot * 4 / PageStages()); }

void ReleaseStagePictures() {
    for (plat::Texture*& t : title.StagePicture) {
        plat::ReleaseTexture(t);
        t = nullptr;
    }
}

float StagePreviewScale(float angle) {
    constexpr float kFull = 7, kFront = 120;
    const int n = PageStages();
    if (n <= 3) return kFull;
    // Degrees from the front, 0 to 180; the full size comes over the last gap between two stages.
    const float off = std::fabs(std::remainder(angle - kFront, 360.0f));
    // Example with n = 6: off 30 gives t = 0.5 and scale 5.25. Off at or beyond 60 gives t = 0 and
    // scale 3.5.
    const float t = std::max(0.0f, 1.0f - off * float(n) / 360.0f);
    return kFull * (0.5f + 0.5f * t);
}

namespace {

void ShowPage(int page) {
    // Set first, because SetStagePageAngles counts the stages of title.StagePage.
    title.StagePage = page;
    // Every slot is cleared, not only those the new page fills, so a shorter page keeps no models
    // from the last one.
    for (XFILE& m : title.StageMesh) ReleaseMesh(&m);
    ReleaseStagePictures();
    for (const PreviewFile& p : StagePagePreviews(page)) LoadMesh(&title.StageMesh[p.slot], p.file.c_str());
    for (const PreviewFile& p : StagePagePictures(page))
        title.StagePicture[p.slot] = plat::LoadMeshTextureFromBmp(p.file);
    SetStagePageAngles();
}

}  // namespace

std::string StageSelectText(int stage) {
    const StageDescription& s = StageAt(stage);
    if (!s.SelectText.empty()) return _(s.SelectText.c_str());
    // A stage index outside the player range without its own text, including any built-in stage,
    // yields an empty description.
    if (stage < FirstPlayerStage() || stage >= StageCount()) return "";
    // As the built-in descriptions begin: "Level. ★★★", then the name where their words go.
    std::string text = _("Level.");
    text += ' ';
    // One star per point of Difficulty; zero or less gives none.
    for (int i = 0; i < s.Difficulty; ++i) text += "★";
    return text + "\n" + s.Name;
}

std::string CoursePicker(int index, int count) {
    return "▲  " + std::to_string(index + 1) + " / " + std::to_string(count) + "  ▼";
}

void ShowStagePageOf(int stage) {
    const int page = PageOf(stage);
    if (page >= 0 && page != title.StagePage) ShowPage(page);
}

void TurnStagePage(int step) {
    const int pages = StagePageCount();
    if (pages < 2) return;
    // Example with 3 pages: page 0 and step -1 give (-1 % 3 + 3) % 3 = 2, the last page.
    ShowPage(((title.StagePage + step) % pages + pages) % pages);
    const int first = StageOnPage(title.StagePage, 0);
    // An empty first slot falls back to stage 0.
    game.StageNo = first < 0 ? 0 : first;
    // Resets the carousel so the new page's first stage faces front.
    title.Rot = 0;
}
