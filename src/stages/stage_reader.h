// Reads stage descriptions and the list of courses from their TOML text. Every problem is
// one line "FILE:LINE: KEY: what is wrong"; a description with any problem is not used.
#pragma once

#include <string>
#include <vector>

#include "stages/stage_description.h"

struct CourseDescription {
    std::string Id;
    std::vector<std::string> Stages;  // stage ids, in order of play
};

// Descriptions are small; anything larger is refused before it is read.
constexpr long kMaxStageFileBytes = 1 << 20;

// TEXT as read from FILE (FILE names it in messages). The id defaults to FILE's name.
bool ReadStageDescription(const std::string& text, const std::string& file, StageDescription* out,
                          std::vector<std::string>* problems);
bool ReadCourses(const std::string& text, const std::string& file, std::vector<CourseDescription>* out,
                 std::vector<std::string>* problems);
// The whole file at PATH, or a problem when it is missing, not a regular file, too large or
// unreadable.
bool ReadStageFile(const std::string& path, std::string* text, std::vector<std::string>* problems);
// Letters, digits, _ and -, 1 to 64 of them.
bool ValidStageId(const std::string& id);
// The line of the dotted KEY ("select.preview") in the description TEXT, or 0 when it has none
// or the text is not TOML.
int StageKeyLine(const std::string& text, const std::string& key);
