/*
 * Writes a replay as line-based text and reads it back, checking every field against a fixed range
 * before keeping it, and compares two round outcomes. EncodeReplay writes a header, the round's
 * set-up, the inherited latches, the key masks as runs of equal frames, the outcome, and an end
 * line. DecodeReplay reads the same lines in the same order through Line, which demands the
 * expected tag first. A first-course round is written in format 1 with its stage numbered; any
 * other round uses format 2 with the stage's record key.
 */
#include "records/replay.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/system/file_store.h"
#include "records/records_table.h"

namespace {

// %a prints the float's exact binary value in hexadecimal, and strtof reads that back to the same
// float, so a decoded can position compares equal in SameOutcome; a rounded decimal print could
// make a faithful replay look wrong.
std::string HexFloat(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", double(v));
    return buf;
}

// A finite number: a can is never at infinity, and NaN would never compare equal.
bool ReadFloat(const std::string& word, float* v) {
    // The whole word must be consumed: "1.5x" leaves end on 'x' and is refused.
    char* end = nullptr;
    *v = std::strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(*v);
}

// Accepts only a whole decimal word within lo..hi inclusive; on failure *v is left as it was.
// Example: with lo 1 and hi 5, "3" gives 3, while "6", "3a" and "" return false.
bool ReadInt(const std::string& word, long lo, long hi, int* v) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || n < lo || n > hi) return false;
    *v = int(n);
    return true;
}

// strtoull accepts a leading '-' and negates the value, so "-1" would read as the largest value;
// the explicit check refuses it, and anything over 32 bits is refused, not truncated.
bool ReadUnsigned(const std::string& word, int base, uint32_t* v) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(word.c_str(), &end, base);
    if (word.empty() || word[0] == '-' || *end != '\0' || n > 0xFFFFFFFFull) return false;
    *v = uint32_t(n);
    return true;
}

// The words of the next line, which must begin with tag; a line too long to be one is not split.
bool Line(std::istringstream& in, const char* tag, std::vector<std::string>* words) {
    std::string line;
    words->clear();
    // The length check runs before the split, so one line can never produce more words than
    // kReplayMostLine allows; the end of the text also returns false.
    if (!std::getline(in, line) || line.size() > kReplayMostLine) return false;
    std::istringstream ws(line);
    for (std::string w; ws >> w;) words->push_back(w);
    // Words are split on any whitespace. Each caller checks the word count itself.
    return !words->empty() && (*words)[0] == tag;
}

// The first course's stage numbered as format 1 has it, or -1.
int FormatOneStage(const Replay& r) {
    // Format 1 knows only three-slot rounds whose stage key equals one of kFirstCourseStages; any
    // other round gets -1 and is written in format 2.
    if (r.Slots != 3) return -1;
    for (int s = 0; s < 3; ++s)
        if (r.Stage == kFirstCourseStages[s]) return s;
    return -1;
}

}  // namespace

std::string EncodeReplay(const Replay& r) {
    std::ostringstream out;
    // The same value picks both the header's format and how the round line names the stage, so the
    // two match what DecodeReplay expects for that format.
    const int numbered = FormatOneStage(r);
    out << "pomelane-replay " << (numbered >= 0 ? 1 : kReplayFormat) << "\n";
    // An empty version would leave a one-word line, which DecodeReplay refuses.
    out << "game " << (r.gameVersion.empty() ? "unknown" : r.gameVersion) << "\n";
    out << "play " << kPlayVersion << "\n";
    out << "seed " << r.seed << "\n";
    out << "round " << r.SelectStageType << " " << (numbered >= 0 ? std::to_string(numbered) : r.Stage) << " "
        << r.Ninzu << "\n";
    // Only the Ninzu players in play are written, and DecodeReplay reads exactly that many player
    // lines.
    for (int i = 0; i < r.Ninzu; ++i) {
        const ReplayPlayer& p = r.players[i];
        out << "player " << p.No << " " << p.Com << " " << p.Power << " " << p.Control << " " << p.PowerShot
            << " " << p.Luck << "\n";
    }
    const ReplayCarry& c = r.carry;
    out << "carry " << c.KeyFlg << " " << c.EnterKeyFlg << " " << c.SpaceKeyFlg << " " << c.GaugeMove << " "
        << c.AiGaugeMove << " " << c.GetMenuFlg << " " << c.FadeOutCount << " " << c.FadeInCount << " "
        << c.TailScene << "\n";
    out << "frames " << r.keys.size() << "\n";
    // Keys change rarely: one line per run of equal frames.
    for (size_t i = 0; i < r.keys.size();) {
        size_t j = i;
        while (j < r.keys.size() && r.keys[j] == r.keys[i]) ++j;
        char buf[48];
        // Example: masks 0,0,0,5,5 become "k 3 0" and "k 2 5". The counts add up to the frames
        // line, and the hex digits carry no prefix because ReadUnsigned reads them in base 16.
        std::snprintf(buf, sizeof buf, "k %zu %" PRIx32 "\n", j - i, r.keys[i]);
        out << buf;
        i = j;
    }
    out << "outcome " << r.outcome.FinishFlg << " " << r.outcome.RandState << "\n";
    for (int i = 0; i < r.Ninzu; ++i) {
        const ReplayOutcome::Player& p = r.outcome.players[i];
        out << "result ";
        // One stroke count per course slot. The decoder finds the slot count as the words left
        // after the tag and the five trailing fields.
        for (int s = 0; s < r.Slots && s < kCourseSlots; ++s) out << p.Dasu[s] << " ";
        out << p.GoalFlg << " " << p.GiveUpFlg << " " << HexFloat(p.CanPos.x) << " " << HexFloat(p.CanPos.y) << " "
            << HexFloat(p.CanPos.z) << "\n";
    }
    out << "end\n";
    return out.str();
}

ReplayRead DecodeReplay(const std::string& text, Replay* r, std::string* why) {
    std::istringstream in(text);
    std::vector<std::string> w;
    // Every refusal of a malformed file goes through here, so *why is always set when Damaged is
    // returned.
    auto damaged = [&](const std::string& what) {
        *why = what;
        return ReplayRead::Damaged;
    };
    *r = Replay{};
    // The size check comes before any line is read.
    if (text.size() > kReplayMostBytes) return damaged("larger than " + std::to_string(kReplayMostBytes) + " bytes");
    if (!Line(in, "pomelane-replay", &w) || w.size() != 2) return damaged("not a replay");
    if (!ReadInt(w[1], 0, 1000000, &r->format)) return damaged("bad format line");
    // A well-formed but unknown format is Foreign, not Damaged, and the message names both sides'
    // formats.
    if (r->format < 1 || r->format > kReplayFormat) {
        *why = "its file format is " + w[1] + ", this game reads formats 1 to " + std::to_string(kReplayFormat);
        return ReplayRead::Foreign;
    }
    if (!Line(in, "game", &w) || w.size() != 2) return damaged("no game version");
    r->gameVersion = w[1];
    if (!Line(in, "play", &w) || w.size() != 2 || !ReadInt(w[1], 0, 1000000, &r->play))
        return damaged("no play version");
    // A different play version means the same keys could play out differently, so the file is
    // refused as Foreign. The message names the recording game's version.
    if (r->play != kPlayVersion) {
        *why = "it was recorded by game " + plat::Printable(r->gameVersion) + ", which plays version " + w[1] +
               "; this game plays version " + std::to_string(kPlayVersion);
        return ReplayRead::Foreign;
    }
    if (!Line(in, "seed", &w) || w.size() != 2 || !ReadUnsigned(w[1], 10, &r->seed)) return damaged("bad seed");
    int numbered = 0;
    if (!Line(in, "round", &w) || w.size() != 4 || !ReadInt(w[1], 0, 1, &r->SelectStageType) ||
        !(r->format == 1 ? ReadInt(w[2], 0, 2, &numbered) : IsRecordKey(w[2])) || !ReadInt(w[3], 1, 4, &r->Ninzu))
        return damaged("bad round line");
    // Format 1 gives a number 0..2, mapped back through kFirstCourseStages. Format 2 gives the key
    // itself, already checked by IsRecordKey.
    r->Stage = r->format == 1 ? kFirstCourseStages[numbered] : w[2];
    for (int i = 0; i < r->Ninzu; ++i) {
        ReplayPlayer& p = r->players[i];
        if (!Line(in, "player", &w) || w.size() != 7 || !ReadInt(w[1], 0, 3, &p.No) || !ReadInt(w[2], 0, 3, &p.Com) ||
            !ReadInt(w[3], 1, 5, &p.Power) || !ReadInt(w[4], 1, 5, &p.Control) ||
            !ReadInt(w[5], 0, 99, &p.PowerShot) || !ReadInt(w[6], 1, 5, &p.Luck))
            return damaged("bad player line");
    }
    ReplayCarry& c = r->carry;
    if (!Line(in, "carry", &w) || w.size() != 10 || !ReadInt(w[1], 0, 1, &c.KeyFlg) ||
        !ReadInt(w[2], 0, 1, &c.EnterKeyFlg) || !ReadInt(w[3], 0, 1, &c.SpaceKeyFlg) ||
        !ReadInt(w[4], -1, 1, &c.GaugeMove) || !ReadInt(w[5], -1, 1, &c.AiGaugeMove) ||
        !ReadInt(w[6], 0, 3, &c.GetMenuFlg) || !ReadInt(w[7], 0, 255, &c.FadeOutCount) ||
        !ReadInt(w[8], 0, 255, &c.FadeInCount) || !ReadInt(w[9], 0, 1, &c.TailScene))
        return damaged("bad carry line");
    int frames = 0;
    // At least one frame and at most kReplayMostFrames, so the reserve below is bounded before
    // anything is allocated.
    if (!Line(in, "frames", &w) || w.size() != 2 || !ReadInt(w[1], 1, kReplayMostFrames, &frames))
        return damaged("bad frame count (a replay holds 1 to " + std::to_string(kReplayMostFrames) + ")");
    r->keys.reserve(size_t(frames));
    while (int(r->keys.size()) < frames) {
        int count = 0;
        uint32_t mask = 0;
        // A run may hold at most the frames still missing, so the runs cannot overshoot the count.
        // Example: with frames 10 and 7 already read, only counts 1..3 pass. A mask wider than 17
        // bits is refused.
        if (!Line(in, "k", &w) || w.size() != 3 || !ReadInt(w[1], 1, frames - int(r->keys.size()), &count) ||
            !ReadUnsigned(w[2], 16, &mask) || mask >> 17 != 0)
            return damaged("bad or missing keys after frame " + std::to_string(r->keys.size()));
        r->keys.insert(r->keys.end(), size_t(count), mask);
    }
    if (!Line(in, "outcome", &w) || w.size() != 3 || !ReadInt(w[1], 0, 2, &r->outcome.FinishFlg) ||
        !ReadUnsigned(w[2], 10, &r->outcome.RandState))
        return damaged("bad outcome");
    // Strokes for each stage of the course, then the flags and the can: format 1 has three
    // stages, format 2 as many as its first result line, and every player the same.
    for (int i = 0; i < r->Ninzu; ++i) {
        ReplayOutcome::Player& p = r->outcome.players[i];
        if (!Line(in, "result", &w)) return damaged("bad result line");
        // Tag, slots stroke counts, goal, give-up and three coordinates: a 9-word line gives 3
        // slots.
        const int slots = int(w.size()) - 6;
        if (i == 0) r->Slots = slots;
        // A line with too few words gives slots below 1 and is refused here, before any index past
        // its end is read.
        if (slots != r->Slots || slots < 1 || slots > kCourseSlots || (r->format == 1 && slots != 3))
            return damaged("bad result line");
        bool ok = true;
        for (int s = 0; s < slots; ++s) ok = ok && ReadInt(w[size_t(1 + s)], 0, 99999, &p.Dasu[s]);
        const size_t f = size_t(1 + slots);
        if (!ok || !ReadInt(w[f], 0, 1, &p.GoalFlg) || !ReadInt(w[f + 1], 0, 2, &p.GiveUpFlg) ||
            !ReadFloat(w[f + 2], &p.CanPos.x) || !ReadFloat(w[f + 3], &p.CanPos.y) || !ReadFloat(w[f + 4], &p.CanPos.z))
            return damaged("bad result line");
    }
    // A file cut off anywhere before this line fails on some earlier read or here.
    if (!Line(in, "end", &w) || w.size() != 1) return damaged("truncated: no end line");
    return ReplayRead::Ok;
}

// Can positions are compared exactly, which works because the hex encoding keeps them bit for bit.
// RandState catches any extra or missing random draw. Every kCourseSlots stroke entry must match,
// not only the course's.
bool SameOutcome(const ReplayOutcome& a, const ReplayOutcome& b, int ninzu) {
    if (a.FinishFlg != b.FinishFlg || a.RandState != b.RandState) return false;
    for (int i = 0; i < ninzu && i < 4; ++i) {
        const ReplayOutcome::Player &p = a.players[i], &q = b.players[i];
        for (int s = 0; s < kCourseSlots; ++s)
            if (p.Dasu[s] != q.Dasu[s]) return false;
        if (p.GoalFlg != q.GoalFlg ||
            p.GiveUpFlg != q.GiveUpFlg || p.CanPos.x != q.CanPos.x || p.CanPos.y != q.CanPos.y ||
            p.CanPos.z != q.CanPos.z)
            return false;
    }
    return true;
}
