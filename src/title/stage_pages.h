// The stage select's pages: one a course, its stages' previews on the carousel. The first
// course's page is the original screen; a second course is a page below it. The player's own
// stages follow on pages of their own, six a page, each shown by a picture.
#pragma once

#include <string>
#include <vector>

struct PreviewFile {
    int slot;  // on the page
    std::string file;
};

// The preview models of PAGE's stages.
std::vector<PreviewFile> StagePagePreviews(int page);
// The pictures of PAGE's stages that show one instead of a model (a player's stage): its own,
// or the game's picture for a stage that brings none.
std::vector<PreviewFile> StagePagePictures(int page);
// The courses' pages, then the player's stages' pages.
int StagePageCount();
// The stage at SLOT of PAGE, or -1.
int StageOnPage(int page, int slot);
// The page STAGE is on, or -1.
int PageOf(int stage);
// The carousel's places for the stages of title.StagePage.
void SetStagePageAngles();
// The stages on title.StagePage, and where STAGE stands among them (0 when elsewhere).
int PageStages();
int PageSlotOf(int stage);
// Up or down a page (STEP +1 or -1), wrapping: the new page's first stage is chosen and its
// previews are read at once.
void TurnStagePage(int step);
// The page of STAGE, its previews read at once if another page was shown; the stage stays
// chosen.
void ShowStagePageOf(int stage);
// Lets go of the page's pictures.
void ReleaseStagePictures();
// The stage select's description of STAGE, translated: its own, or for a player's stage that
// writes none, its level and its name (a built-in stage without one has none).
std::string StageSelectText(int stage);
// "▲ 1 / 2 ▼": which one (a course, a page) of how many, up and down to change it.
std::string CoursePicker(int index, int count);
// The carousel angle of preview SLOT with the carousel at ROT: the chosen stage faces front.
float StagePreviewAngle(int slot, int rot);
// How large a preview at carousel ANGLE is drawn: the first course's three always at 7; on a
// page of more stages the one in front at 7 and the others at half that, so that six fit round
// the carousel without piling up. A preview grows as it turns to the front.
float StagePreviewScale(float angle);
