/*
 * Turns a script's text into events ordered by frame. Each line is checked against a table of
 * verbs and their argument counts, and keys, pad arguments and moments are checked as well, so a
 * bad line fails the whole load with its line number before the driver runs anything.
 */
#include "script.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "pad_verb.h"
#include "platform/input/keys.h"

namespace {

struct VerbRule {
    const char* verb;
    size_t minArgs, maxArgs;
};
// Each entry gives the allowed argument count: round takes a stage and one to four players, so 2
// to 5 words.
constexpr VerbRule kVerbs[] = {
    {"down", 1, 1}, {"up", 1, 1}, {"tap", 1, 1}, {"shot", 1, 1}, {"state", 1, 1},
    {"round", 2, 5}, {"mission", 2, 5}, {"results", 1, 4}, {"message", 1, 1}, {"device", 1, 1},
    {"through-score", 0, 0}, {"pad", 1, 2}, {"state-on", 2, 2},
};

}  // namespace

bool IsMoment(const std::string& name) {
    for (const char* m : kMoments)
        if (name == m) return true;
    return false;
}

bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t hash = line.find('#');
        // A '#' anywhere ends the line, so no key name or argument can contain one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText;
        // Blank and comment-only lines are skipped but still counted, so error numbers match the
        // file.
        if (!(words >> frameText)) continue;
        auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        char* end = nullptr;
        const long frame = std::strtol(frameText.c_str(), &end, 10);
        // end must reach the terminator, so "12a" is refused; "0" and "-3" fall below 1, and the
        // upper bound keeps the value inside int.
        if (*end != '\0' || frame < 1 || frame > 100000000) return fail("frame must be a number from 1");
        ScriptEvent ev;
        ev.frame = int(frame);
        ev.line = lineNo;
        if (!(words >> ev.verb)) return fail("missing verb");
        for (std::string w; words >> w;) ev.args.push_back(w);
        const auto rule = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                       [&](const VerbRule& r) { return ev.verb == r.verb; });
        if (rule == std::end(kVerbs)) return fail("unknown verb '" + ev.verb + "'");
        if (ev.args.size() < rule->minArgs || ev.args.size() > rule->maxArgs)
            return fail("wrong number of arguments for '" + ev.verb + "'");
        // Unknown key names fail here at load time, because KeyFromName gives 0 for them.
        if ((ev.verb == "down" || ev.verb == "up" || ev.verb == "tap") &&
            plat::KeyFromName(ev.args[0].c_str()) == 0)
            return fail("unknown key '" + ev.args[0] + "'");
        std::string why;
        if (ev.verb == "pad" && !CheckPadArgs(ev.args, &why)) return fail(why);
        if (ev.verb == "state-on" && !IsMoment(ev.args[0])) return fail("unknown moment '" + ev.args[0] + "'");
        events->push_back(ev);
    }
    // Lines may come in any frame order. stable_sort keeps file order among the events of one
    // frame, and the driver applies them in that order. On a failure, events may already hold
    // earlier lines, unsorted.
    std::stable_sort(events->begin(), events->end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}
