// Key scripts for the driver: one event a line, "FRAME verb args", '#' starts a comment.
#pragma once

#include <string>
#include <vector>

struct ScriptEvent {
    int frame = 0;                  // pass of the frame loop, from 1
    std::string verb;               // down, up, tap, shot, state, round, mission, results, message,
                                    // device, through-score, pad, state-on
    std::vector<std::string> args;
    int line = 0;                   // for error messages
};

// Parses the script text; on a bad line returns false with *error saying where and why.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error);

// The moments "state-on" can wait for: the first frame of the score screen, of its results
// table, of the credits after it, and back at the title after them.
constexpr const char* kMoments[] = {"score", "table", "credits", "title"};
bool IsMoment(const std::string& name);
