// The stage select's pages: one a course, its stages' previews on the carousel. The first
// course's page is the original screen; a second course is a page below it.
#pragma once

#include <string>
#include <vector>

struct PreviewFile {
    int slot;  // on the page
    std::string file;
};

// The preview models of PAGE's stages.
std::vector<PreviewFile> StagePagePreviews(int page);
// The carousel's places for the stages of title.StagePage.
void SetStagePageAngles();
// The stages on title.StagePage, and where STAGE stands among them (0 when elsewhere).
int PageStages();
int PageSlotOf(int stage);
// Up or down a page (STEP +1 or -1), wrapping: the new page's first stage is chosen and its
// previews are read at once.
void TurnStagePage(int step);
// The page of STAGE's course, its previews read at once if another page was shown; the stage
// stays chosen.
void ShowStagePageOf(int stage);
// "▲ 1 / 2 ▼": which course of how many, up and down to change it.
std::string CoursePicker(int course);
// The carousel angle of preview SLOT with the carousel at ROT: the chosen stage faces front.
float StagePreviewAngle(int slot, int rot);
// How large a preview at carousel ANGLE is drawn: the first course's three always at 7; on a
// page of more stages the one in front at 7 and the others at half that, so that six fit round
// the carousel without piling up. A preview grows as it turns to the front.
float StagePreviewScale(float angle);
