/*
 * Builds and queries the one stage list that every stage number refers to. LoadStageList reads an
 * asset tree's course file and each stage it names, gives each distinct id one slot in first-seen
 * order, and puts an empty stage in place of any stage that cannot be read. LoadPlayerStages then
 * appends the player's folders after the built-in slots counted by FirstPlayers. Each query that
 * reads the list goes through Ensure, so the first query loads from the current folder if nothing
 * has loaded yet. Courses hold indexes into Stages, so the built-in part must keep its order once
 * courses refer to it.
 */
#include "stages/stage_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "round/round_state.h"
#include "stages/stage_folder.h"
#include "stages/stage_reader.h"

// LoadStageList replaces this state whole, so references into its vectors do not outlive a reload.
StageListState stageList;

namespace {

const char* const kCourseFile = "stages/courses.toml";

// A file of the tree as messages name it: relative, as the tree's own files are named.
std::string InTree(const std::string& root, const std::string& file) {
    // Root "." or empty keeps the name bare, e.g. "stages/courses.toml", while root "/data" gives
    // "/data/stages/courses.toml".
    return root == "." || root.empty() ? file : root + "/" + file;
}

void Say(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "pomelane: %s\n", p.c_str());
}

// Nothing to stand on and a goal out of every reach: a round on it plays, and the can falls.
StageDescription EmptyStage(const std::string& id) {
    StageDescription s;
    s.Id = id;
    s.Name = id;
    s.GoalMin = plat::Vec3(1e6f, 1e6f, 1e6f);
    s.GoalMax = s.GoalMin;
    return s;
}

// Linear search by id, where the first match wins. It sees the whole list, player stages included.
int Index(const std::string& id) {
    for (size_t i = 0; i < stageList.Stages.size(); ++i)
        if (stageList.Stages[i].Id == id) return int(i);
    return -1;
}

// Loads only while Loaded is false. LoadStageList sets Loaded before reading, so a failed read is
// not tried again.
void Ensure() {
    if (!stageList.Loaded) LoadStageList();
}

}  // namespace

void LoadStageList(const std::string& root) {
    // Starting from a fresh state also drops any player stages, so LoadPlayerStages has to run
    // again afterwards.
    stageList = StageListState{};
    stageList.Loaded = true;
    stageList.Root = root;
    std::vector<std::string> problems;
    std::string text;
    std::vector<CourseDescription> courses;
    const std::string courseFile = InTree(root, kCourseFile);
    // When the course file is missing or refused, courses stays empty and the list falls back to
    // the single "none" stage below.
    if (!ReadStageFile(courseFile, &text, &problems) || !ReadCourses(text, courseFile, &courses, &problems))
        Say(problems);
    for (const CourseDescription& c : courses) {
        Course course{c.Id, {}};
        for (const std::string& id : c.Stages) {
            // A stage listed by several courses, or listed twice, is read once and shares one
            // index.
            int at = Index(id);
            if (at < 0) {
                const std::string file = InTree(root, "stages/" + id + ".toml");
                // Cleared per stage so that Say prints only this stage's lines, not the course
                // file's lines again.
                problems.clear();
                StageDescription s;
                if (!ReadStageFile(file, &text, &problems) || !ReadStageDescription(text, file, &s, &problems)) {
                    Say(problems);
                    s = EmptyStage(id);
                } else if (s.Id != id) {
                    std::fprintf(stderr, "pomelane: %s: id: \"%s\" is listed as \"%s\" in %s\n", file.c_str(),
                                 s.Id.c_str(), id.c_str(), courseFile.c_str());
                    s = EmptyStage(id);
                }
                // The stage takes the next slot, so indexes follow first appearance across courses
                // in file order: courses [a, b] and [b, c] give a=0, b=1, c=2.
                at = int(stageList.Stages.size());
                stageList.Stages.push_back(std::move(s));
            }
            course.Stages.push_back(at);
        }
        stageList.Courses.push_back(std::move(course));
    }
    // Guarantees at least one stage and one course, so index 0 is valid after any load.
    if (stageList.Stages.empty()) {
        stageList.Stages.push_back(EmptyStage("none"));
        stageList.Courses.push_back(Course{"none", {0}});
    }
    // Player stages start here, and LoadPlayerStages trims the list back to this count before
    // adding its own.
    stageList.FirstPlayers = int(stageList.Stages.size());
}

void LoadPlayerStages(const std::string& dir) {
    Ensure();
    namespace fs = std::filesystem;
    // Loaded again: the ones read before make way.
    stageList.Stages.resize(size_t(stageList.FirstPlayers));
    std::error_code ec;
    std::vector<std::string> folders;
    // A listing error ends the loop quietly with the folders found so far. Entries that are not
    // directories are skipped.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path().string());
    // Sorting by full path gives player stages, and so their stage numbers, the same order on
    // every load.
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        std::vector<std::string> problems;
        StageDescription s;
        if (!ReadStageFolder(folder, &s, &problems)) {
            std::fprintf(stderr, "pomelane: %s: stage left out: %s%s\n", folder.c_str(),
                         problems.empty() ? "cannot be read" : problems[0].c_str(),
                         problems.size() > 1 ? " (pomelane --check-stage tells the rest)" : "");
        } else if (Index(s.Id) >= 0) {
            std::fprintf(stderr, "pomelane: %s: stage left out: its id \"%s\" is a stage's of the game\n",
                         folder.c_str(), s.Id.c_str());
        } else {
            stageList.Stages.push_back(std::move(s));
        }
    }
}

int PlayerStageCount() {
    Ensure();
    return int(stageList.Stages.size()) - stageList.FirstPlayers;
}

int FirstPlayerStage() {
    Ensure();
    return stageList.FirstPlayers;
}

int StageById(const std::string& id) {
    Ensure();
    return Index(id);
}

int StageCount() {
    Ensure();
    return int(stageList.Stages.size());
}

const StageDescription& StageAt(int index) {
    Ensure();
    // One shared empty stage, built once, stands in for bad indexes so that callers always get a
    // reference.
    static const StageDescription kNone = EmptyStage("none");
    if (index < 0 || index >= int(stageList.Stages.size())) return kNone;
    return stageList.Stages[size_t(index)];
}

const StageDescription& CurrentStage() { return StageAt(game.StageNo); }

int CourseCount() {
    Ensure();
    return int(stageList.Courses.size());
}

const Course& CourseAt(int index) {
    Ensure();
    static const Course kNone;
    if (index < 0 || index >= int(stageList.Courses.size())) return kNone;
    return stageList.Courses[size_t(index)];
}

int CourseOf(int stage) {
    Ensure();
    // Returns the first course that holds the stage, so a stage in several courses counts as the
    // first one's.
    for (size_t c = 0; c < stageList.Courses.size(); ++c)
        for (int s : stageList.Courses[c].Stages)
            if (s == stage) return int(c);
    return -1;
}

int CourseSlot(int stage) {
    const int c = CourseOf(stage);
    if (c < 0) return 0;
    const std::vector<int>& order = stageList.Courses[size_t(c)].Stages;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == stage) return int(i);
    return 0;
}

int StageSlot() { return CourseSlot(game.StageNo); }

int SlotsInPlay() {
    const int c = CourseOf(game.StageNo);
    return c < 0 ? 1 : int(stageList.Courses[size_t(c)].Stages.size());
}

int NextInCourse(int stage) {
    const int c = CourseOf(stage);
    if (c < 0) return -1;
    const std::vector<int>& order = stageList.Courses[size_t(c)].Stages;
    // Stopping one short of the end makes the last stage return -1: for the order [3, 5, 7], 5
    // gives 7 and 7 gives -1.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i] == stage) return order[i + 1];
    return -1;
}

int StageOfCourse(int course, int slot) {
    const Course& c = CourseAt(course);
    return slot >= 0 && slot < int(c.Stages.size()) ? c.Stages[size_t(slot)] : -1;
}

std::string StageFile(const StageDescription& stage, const std::string& name) {
    // Built-in stages have no Folder, so their names pass through unchanged, while a player
    // stage's names are joined to its folder.
    return stage.Folder.empty() ? name : stage.Folder + "/" + name;
}
