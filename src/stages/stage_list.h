// The stages the game knows: the built-in courses' stages in order of play (read from the
// asset tree's stages/ folder), each a description. game.StageNo is an index into this list.
// Reset with stageList = StageListState{}; the next look reads the tree again.
#pragma once

#include <string>
#include <vector>

#include "stages/stage_description.h"

struct Course {
    std::string Id;
    std::vector<int> Stages;  // indexes into the stage list, in order of play
};

struct StageListState {
    bool Loaded = false;
    std::string Root;  // the asset tree it was read from
    std::vector<StageDescription> Stages;
    std::vector<Course> Courses;
    int FirstPlayers = 0;  // the player's own stages follow the built-in ones from here
};
extern StageListState stageList;

// Reads stages/courses.toml and every stage it names from the asset tree ROOT (the current
// folder by default, where the game runs), saying on stderr what cannot be read. The first
// look at the list reads it from the current folder if nobody has. A stage that cannot be read stays in its place
// as an empty stage (no mesh, a goal nobody reaches), as a missing mesh would leave it; with
// no course at all there is one such stage.
void LoadStageList(const std::string& root = ".");

// Adds the player's own stages, the sub-folders of DIR in order of their names, after the
// built-in ones; each that cannot be played is left out after one line on stderr naming it.
void LoadPlayerStages(const std::string& dir);
// How many of the player's own stages there are, and the stage number of the first.
int PlayerStageCount();
int FirstPlayerStage();
// The stage of that id, or -1.
int StageById(const std::string& id);

int StageCount();
// The stage at INDEX; an empty stage for an index out of range.
const StageDescription& StageAt(int index);
// The stage at game.StageNo.
const StageDescription& CurrentStage();
int CourseCount();
// An empty course for an index out of range.
const Course& CourseAt(int index);
// The course whose stages hold STAGE, or -1.
int CourseOf(int stage);
// Where STAGE stands in its course (0 for the first; 0 for a stage of no course): the slot
// of a player's strokes there.
int CourseSlot(int stage);
// The slot of the stage being played.
int StageSlot();
// How many slots the current course fills (1 for a stage of no course).
int SlotsInPlay();
// The stage after STAGE in its course, or -1 after a course's last stage (and for a stage
// of no course).
int NextInCourse(int stage);
// The stage at SLOT of course COURSE, or -1.
int StageOfCourse(int course, int slot);
// A file a description names: in its stage's folder, or in the asset tree.
std::string StageFile(const StageDescription& stage, const std::string& name);
