/*
 * Turns the TOML text of a stage description or a course list into their structs, and collects
 * every problem instead of stopping at the first. Parse first makes the text ASCII through
 * MakeTomlAscii and then hands it to toml++. A Reader holds the file name and the caller's problem
 * list; its typed getters check type and range, record one "FILE:LINE: KEY: what" line on failure,
 * and return false without writing the target. ReadStageDescription and ReadCourses fill a local
 * result and copy it out only when the Reader counted no problem. ReadStageFile loads a file's
 * text under a size limit, and StageKeyLine finds the line of a dotted key.
 */
#include "stages/stage_reader.h"

#include "stages/toml.h"
#include "stages/toml_ascii.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <utility>


using plat::Vec3;

namespace {

// Coordinates past this are a mistake (a unit slip, a stray exponent), not a stage.
constexpr double kFarthest = 1e6;

// The whole number a node holds; nothing for any other value. The parser's own conversion
// reads a float too, and is undefined for one past a whole number's range.
std::optional<int64_t> WholeNumber(const toml::node* n) {
    const toml::value<int64_t>* v = n ? n->as_integer() : nullptr;
    return v ? std::optional<int64_t>(v->get()) : std::nullopt;
}

// Reports into the caller's list but counts only its own reports, so Ok reflects this file alone
// even when the list already holds lines from other files.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>* problems) : file_(std::move(file)), problems_(problems) {}

    bool Ok() const { return count_ == 0; }

    void Problem(const toml::source_region& at, const std::string& key, const std::string& what) {
        std::ostringstream line;
        line << file_;
        if (at.begin.line > 0) line << ":" << at.begin.line;
        line << ": " << (key.empty() ? "(file)" : key) << ": " << what;
        problems_->push_back(line.str());
        ++count_;
    }

    // The keys of T not in KNOWN are problems: a typo must not pass silently.
    void OnlyKnown(const toml::table& t, const std::string& prefix, std::initializer_list<const char*> known) {
        // Checks one table level only. Each nested table is checked by whichever reader handles
        // it, with its own list of known keys.
        const std::set<std::string> names(known.begin(), known.end());
        for (auto&& [k, v] : t) {
            if (names.count(std::string(k.str()))) continue;
            // Only a table at the top level counts as a feature: [fog] gives "fog: unknown
            // feature", while goal.colour gives "goal.colour: unknown key".
            const bool table = v.is_table() || v.is_array_of_tables();
            Problem(k.source(), Join(prefix, std::string(k.str())),
                    prefix.empty() && table ? "unknown feature" : "unknown key");
        }
    }

    static std::string Join(const std::string& prefix, const std::string& key) {
        return prefix.empty() ? key : prefix + "." + key;
    }

    const toml::node* Find(const toml::table& t, const char* key) { return t.get(key); }

    // A table under KEY, or null (a problem when KEY holds something else).
    const toml::table* Table(const toml::table& t, const std::string& prefix, const char* key) {
        const toml::node* n = t.get(key);
        // An absent key is not a problem here. Callers that need the table report its absence
        // themselves, as the goal does.
        if (!n) return nullptr;
        if (!n->is_table()) {
            Problem(n->source(), Join(prefix, key), "must be a table");
            return nullptr;
        }
        return n->as_table();
    }

    // The tables of an array of tables under KEY ([[key]]).
    std::vector<const toml::table*> Tables(const toml::table& t, const std::string& prefix, const char* key) {
        std::vector<const toml::table*> out;
        const toml::node* n = t.get(key);
        if (!n) return out;
        if (!n->is_array_of_tables()) {
            Problem(n->source(), Join(prefix, key), "must be a list of tables ([[" + Join(prefix, key) + "]])");
            return out;
        }
        // An array of tables holds only tables, so each as_table here is non-null.
        for (const toml::node& e : *n->as_array()) out.push_back(e.as_table());
        return out;
    }

    bool String(const toml::table& t, const std::string& prefix, const char* key, std::string* out, bool required) {
        const toml::node* n = t.get(key);
        // An optional key that is absent returns false quietly and leaves OUT at its default.
        if (!n) {
            if (required) Problem(t.source(), Join(prefix, key), "missing");
            return false;
        }
        auto v = n->value<std::string>();
        if (!n->is_string() || !v) {
            Problem(n->source(), Join(prefix, key), "must be a string");
            return false;
        }
        // An empty string is accepted only for optional keys, e.g. music = "".
        if (v->empty() && required) {
            Problem(n->source(), Join(prefix, key), "must not be empty");
            return false;
        }
        *out = *v;
        return true;
    }

    bool Int(const toml::table& t, const std::string& prefix, const char* key, long lo, long hi, int* out) {
        const toml::node* n = t.get(key);
        if (!n) return false;
        const std::optional<int64_t> whole = WholeNumber(n);
        if (!whole) {
            Problem(n->source(), Join(prefix, key), "must be a whole number");
            return false;
        }
        const int64_t v = *whole;
        // Bounds are inclusive and are compared as 64-bit values before narrowing to int, so a
        // huge integer is reported rather than cut: level = 3 against 1 to 2 gives "out of range
        // (1 to 2)".
        if (v < lo || v > hi) {
            Problem(n->source(), Join(prefix, key),
                    "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
            return false;
        }
        *out = int(v);
        return true;
    }

    bool Number(const toml::node& n, const std::string& key, double* out) {
        // is_number accepts integers as well as floats, so speed = 5 is read as 5.0.
        if (!n.is_number()) {
            Problem(n.source(), key, "must be a number");
            return false;
        }
        *out = *n.value<double>();
        // NaN is refused here because every later range test against it would be false. Infinities
        // pass on to the callers, which decide what to do with them.
        if (std::isnan(*out)) {
            Problem(n.source(), key, "is not a number (nan)");
            return false;
        }
        return true;
    }

    bool Float(const toml::table& t, const std::string& prefix, const char* key, double lo, double hi, float* out) {
        const toml::node* n = t.get(key);
        if (!n) return false;
        double v = 0;
        if (!Number(*n, Join(prefix, key), &v)) return false;
        // Written as a negated test so that any value outside the range fails, an infinity
        // included: mini_map_scale = 20 gives "out of range (0.001 to 10)".
        if (!(v >= lo && v <= hi)) {
            std::ostringstream range;
            range << "out of range (" << lo << " to " << hi << ")";
            Problem(n->source(), Join(prefix, key), range.str());
            return false;
        }
        *out = float(v);
        return true;
    }

    // [x, y, z]; OPEN_ENDED allows inf and -inf (an open side of a box).
    bool Vector(const toml::table& t, const std::string& prefix, const char* key, Vec3* out, bool required,
                bool openEnded = false) {
        const toml::node* n = t.get(key);
        const std::string name = Join(prefix, key);
        if (!n) {
            if (required) Problem(t.source(), name, "missing");
            return false;
        }
        const toml::array* a = n->as_array();
        // Anything other than a three-element array, such as a table or a string, is one problem
        // at the key.
        if (!a || a->size() != 3) {
            Problem(n->source(), name, "must be three numbers [x, y, z]");
            return false;
        }
        double c[3];
        for (int i = 0; i < 3; ++i) {
            if (!Number(*a->get(size_t(i)), name, &c[i])) return false;
            const bool infinite = std::isinf(c[i]);
            // A finite coordinate beyond kFarthest is refused even in an open-ended box. Only an
            // exact inf or -inf passes, and only when OPEN_ENDED is set.
            if ((infinite && !openEnded) || (!infinite && std::fabs(c[i]) > kFarthest)) {
                Problem(a->get(size_t(i))->source(), name, "coordinate out of range (within 1000000)");
                return false;
            }
        }
        *out = Vec3(float(c[0]), float(c[1]), float(c[2]));
        return true;
    }

    bool Bool(const toml::table& t, const std::string& prefix, const char* key, bool* out) {
        const toml::node* n = t.get(key);
        if (!n) return false;
        if (!n->is_boolean()) {
            Problem(n->source(), Join(prefix, key), "must be true or false");
            return false;
        }
        *out = *n->value<bool>();
        return true;
    }

    // A rectangle of a sheet: { sheet = "bitmap/X.bmp", rect = [left, top, right, bottom] }.
    void Picture(const toml::table& t, const std::string& prefix, const char* key, SheetPicture* out) {
        const toml::table* p = Table(t, prefix, key);
        if (!p) return;
        const std::string name = Join(prefix, key);
        OnlyKnown(*p, name, {"sheet", "rect"});
        String(*p, name, "sheet", &out->Sheet, true);
        const toml::node* r = p->get("rect");
        const toml::array* a = r ? r->as_array() : nullptr;
        long v[4] = {};
        bool ok = a && a->size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            const std::optional<int64_t> n = WholeNumber(a->get(size_t(i)));
            // Each corner must be a whole number from 0 to 8192, and the loop stops at the first
            // one that is not.
            ok = n && *n >= 0 && *n <= 8192;
            if (ok) v[i] = long(*n);
        }
        // Right and bottom must exceed left and top: [0, 0, 64, 32] passes, while [10, 0, 10, 5]
        // is refused as zero wide. An absent rect also lands here and is reported at the picture's
        // table.
        if (!ok || v[2] <= v[0] || v[3] <= v[1]) {
            Problem(r ? r->source() : p->source(), name + ".rect",
                    "must be [left, top, right, bottom] in pixels, right of left and below top");
            // Clearing the sheet leaves the picture naming no sheet, so StageSheet returns null
            // for it.
            out->Sheet.clear();
            return;
        }
        out->Rect = plat::Rect{v[0], v[1], v[2], v[3]};
    }

    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string>* problems_;
    int count_ = 0;
};

// "stages/green.toml" gives "green", the id a description falls back to.
std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace

bool ValidStageId(const std::string& id) {
    // Allows 1 to 64 characters, each a letter or digit as isalnum sees it, or _ or -. The
    // unsigned char cast keeps isalnum defined for bytes above 127.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

namespace {

bool ValidId(const std::string& id) { return ValidStageId(id); }

void ReadZones(Reader& r, const toml::table& t, const char* key, std::vector<OutZone>* out) {
    const std::string prefix = std::string("out_of_bounds.") + key;
    // Each [[out_of_bounds.flight]] or [[out_of_bounds.rest]] entry becomes one zone, and problems
    // name it by the full dotted prefix.
    for (const toml::table* z : r.Tables(t, "out_of_bounds", key)) {
        r.OnlyKnown(*z, prefix, {"min", "max", "open"});
        OutZone zone;
        // Both bounds are open-ended, so min = [-inf, -inf, -inf] makes a zone unbounded below on
        // every axis.
        const bool lo = r.Vector(*z, prefix, "min", &zone.Min, true, true);
        const bool hi = r.Vector(*z, prefix, "max", &zone.Max, true, true);
        r.Bool(*z, prefix, "open", &zone.Open);
        // Checked only when both bounds were read. Equal min and max on an axis is allowed here,
        // unlike in the goal box, and an inverted zone is dropped.
        if (lo && hi && (zone.Min.x > zone.Max.x || zone.Min.y > zone.Max.y || zone.Min.z > zone.Max.z)) {
            r.Problem(z->source(), prefix, "min lies beyond max");
            continue;
        }
        // A zone with a missing bound is still pushed, but its problem is already counted, so the
        // whole description is refused anyway.
        out->push_back(zone);
    }
}

void ReadComputer(Reader& r, const toml::table& t, StageDescription* s) {
    const toml::table* c = r.Table(t, "", "computer");
    if (!c) return;
    r.OnlyKnown(*c, "computer", {"level", "give_up", "waypoints"});
    r.Int(*c, "computer", "level", 1, 2, &s->AiLevel);
    r.Int(*c, "computer", "give_up", 1, 99, &s->GiveUp);
    const auto points = r.Tables(*c, "computer", "waypoints");
    // Too many waypoints is reported as one problem and none are read, instead of one problem per
    // extra entry.
    if (int(points.size()) > kMaxWaypoints) {
        r.Problem(c->source(), "computer.waypoints", "at most " + std::to_string(kMaxWaypoints) + " waypoints");
        return;
    }
    for (const toml::table* p : points) {
        const std::string prefix = "computer.waypoints";
        r.OnlyKnown(*p, prefix, {"pos", "from_goal", "random_x"});
        Waypoint w;
        // pos and from_goal both write w.Pos, and whichever is read last wins, so exactly one of
        // them is required.
        const bool pos = r.Vector(*p, prefix, "pos", &w.Pos, false);
        const bool fromGoal = r.Vector(*p, prefix, "from_goal", &w.Pos, false);
        // pos == fromGoal holds both when both keys are given and when neither is, and both cases
        // are refused.
        if (pos == fromGoal) r.Problem(p->source(), prefix, "give either pos or from_goal");
        w.FromGoal = fromGoal;
        r.Int(*p, prefix, "random_x", 0, 32767, &w.RandomX);
        s->Waypoints.push_back(w);
    }
}

void ReadFeatures(Reader& r, const toml::table& t, StageDescription* s) {
    if (const toml::table* f = r.Table(t, "", "traffic")) {
        // The table's presence alone switches the feature on, even if its contents are refused.
        s->Traffic.On = true;
        r.OnlyKnown(*f, "traffic", {"cars", "lanes"});
        const toml::node* cars = f->get("cars");
        const toml::array* a = cars ? cars->as_array() : nullptr;
        if (!a) {
            r.Problem(cars ? cars->source() : f->source(), "traffic.cars", cars ? "must be a list of model files" : "missing");
        } else {
            for (const toml::node& n : *a) {
                // is_string is tested before v is dereferenced, so a number in the list is
                // reported rather than read. An empty name is refused too.
                if (auto v = n.value<std::string>(); n.is_string() && !v->empty()) s->Traffic.Cars.push_back(*v);
                else r.Problem(n.source(), "traffic.cars", "each must be a model file name");
            }
        }
        for (const toml::table* l : r.Tables(*f, "traffic", "lanes")) {
            r.OnlyKnown(*l, "traffic.lanes", {"entry", "speed", "count"});
            TrafficLane lane;
            r.Vector(*l, "traffic.lanes", "entry", &lane.Entry, true);
            // Float stays quiet about an absent key, so the required speed is checked here.
            if (!l->get("speed")) r.Problem(l->source(), "traffic.lanes.speed", "missing");
            r.Float(*l, "traffic.lanes", "speed", -1000, 1000, &lane.Speed);
            r.Int(*l, "traffic.lanes", "count", 1, 6, &lane.Count);
            s->Traffic.Lanes.push_back(lane);
        }
        const size_t lanes = s->Traffic.Lanes.size();
        // The lane count must be 1 to kMaxTrafficLanes. Only then is the car list matched against
        // it, one model per lane, and only when cars was a list, since a missing list was already
        // reported.
        if (lanes < 1 || lanes > size_t(kMaxTrafficLanes))
            r.Problem(f->source(), "traffic.lanes", "1 to " + std::to_string(kMaxTrafficLanes) + " lanes");
        else if (a && s->Traffic.Cars.size() != lanes)
            r.Problem(f->source(), "traffic.cars", "one car model for each lane");
    }
    if (const toml::table* f = r.Table(t, "", "window")) {
        s->Window.On = true;
        r.OnlyKnown(*f, "window", {"panes"});
        for (const toml::table* p : r.Tables(*f, "window", "panes")) {
            r.OnlyKnown(*p, "window.panes", {"centre", "size"});
            WindowPane pane{};
            r.Vector(*p, "window.panes", "centre", &pane.centre, true);
            const toml::node* size = p->get("size");
            const toml::array* a = size ? size->as_array() : nullptr;
            // Width and height come only from a two-element array. Any other shape gives nothing
            // for both and falls into the problem below.
            const auto w = a && a->size() == 2 ? WholeNumber(a->get(0)) : std::nullopt;
            const auto h = a && a->size() == 2 ? WholeNumber(a->get(1)) : std::nullopt;
            // Bounds are 2 to 100000 inclusive. A refused pane is skipped, so it does not count
            // toward the pane total checked after the loop.
            if (!w || !h || *w < 2 || *h < 2 || *w > 100000 || *h > 100000) {
                r.Problem(size ? size->source() : p->source(), "window.panes.size",
                          "must be [width, height], whole numbers from 2 to 100000");
                continue;
            }
            pane.W = int(*w);
            pane.H = int(*h);
            s->Window.Panes.push_back(pane);
        }
        const size_t panes = s->Window.Panes.size();
        if (panes < 1 || panes > size_t(kMaxWindowPanes))
            r.Problem(f->source(), "window.panes", "1 to " + std::to_string(kMaxWindowPanes) + " panes");
    }
    if (const toml::table* f = r.Table(t, "", "chime")) {
        s->Chime.On = true;
        r.OnlyKnown(*f, "chime", {"seconds"});
        const toml::node* n = f->get("seconds");
        const toml::array* a = n ? n->as_array() : nullptr;
        const auto lo = a && a->size() == 2 ? WholeNumber(a->get(0)) : std::nullopt;
        const auto hi = a && a->size() == 2 ? WholeNumber(a->get(1)) : std::nullopt;
        // Requires 0 <= earliest <= latest <= 32767: [10, 30] passes and [30, 10] is refused. On
        // refusal, MinSeconds and MaxSeconds keep their defaults.
        if (!lo || !hi || *lo < 0 || *hi < *lo || *hi > 32767)
            r.Problem(n ? n->source() : f->source(), "chime.seconds",
                      "must be [earliest, latest], whole seconds from 0 to 32767");
        else {
            s->Chime.MinSeconds = int(*lo);
            s->Chime.MaxSeconds = int(*hi);
        }
    }
}

// The description's table, or nothing when the text is not TOML: its one problem said, in
// the parser's own words where they are the parser's.
std::optional<toml::table> Parse(Reader& r, const std::string& text, const std::string& file) {
    std::string ascii;
    // A nonzero Line means MakeTomlAscii refused the text, so the parser never sees it.
    if (const TomlRefusal refused = MakeTomlAscii(text, &ascii); refused.Line) {
        // The refusal's line and column become a region with no path; Problem takes the file name
        // from the Reader, so the line still reads FILE:LINE.
        const toml::source_position at{toml::source_index(refused.Line), toml::source_index(refused.Column)};
        char where[64];
        std::snprintf(where, sizeof where, " (byte 0x%02X, column %d)", refused.Byte, refused.Column);
        r.Problem(toml::source_region{at, at, nullptr}, "", refused.What + std::string(where));
        return std::nullopt;
    }
    // The file name is passed as the source path so that the parser's error regions carry it.
    toml::parse_result parsed = toml::parse(ascii, file);
    if (!parsed) {
        r.Problem(parsed.error().source(), "", std::string(parsed.error().description()));
        return std::nullopt;
    }
    return std::move(parsed).table();
}

}  // namespace

bool ReadStageDescription(const std::string& text, const std::string& file, StageDescription* out,
                          std::vector<std::string>* problems) {
    // Each description gets its own Reader, so Ok below counts only this file's problems.
    Reader r(file, problems);
    const std::optional<toml::table> parsed = Parse(r, text, file);
    if (!parsed) return false;
    const toml::table& t = *parsed;
    // Filled locally and copied out only when no problem was recorded, so a refused file leaves
    // OUT as the caller had it.
    StageDescription s;
    s.File = file;
    r.OnlyKnown(t, "", {"id", "name", "mesh", "music", "start", "mini_map_scale", "difficulty", "goal",
                        "lens_flare", "wind", "camera", "out_of_bounds", "computer", "select", "intro",
                        "traffic", "window", "chime"});
    // The id defaults to the file's stem, and an id key overrides it if given. Either way the id
    // must pass ValidId.
    s.Id = Stem(file);
    r.String(t, "", "id", &s.Id, false);
    if (!ValidId(s.Id)) r.Problem(t.source(), "id", "\"" + s.Id + "\" is not an id (letters, digits, _ and -)");
    r.String(t, "", "name", &s.Name, true);
    r.String(t, "", "mesh", &s.Mesh, true);
    r.String(t, "", "music", &s.Music, false);
    r.Vector(t, "", "start", &s.Start, false);
    r.Float(t, "", "mini_map_scale", 0.001, 10, &s.MiniMapScale);
    r.Int(t, "", "difficulty", 1, 5, &s.Difficulty);

    if (const toml::table* g = r.Table(t, "", "goal")) {
        r.OnlyKnown(*g, "goal", {"min", "max", "effect"});
        const bool lo = r.Vector(*g, "goal", "min", &s.GoalMin, true);
        const bool hi = r.Vector(*g, "goal", "max", &s.GoalMax, true);
        // The test is strict on every axis: min [0, 0, 0] with max [2, 0, 2] is empty in y and is
        // refused.
        if (lo && hi && !(s.GoalMin.x < s.GoalMax.x && s.GoalMin.y < s.GoalMax.y && s.GoalMin.z < s.GoalMax.z))
            r.Problem(g->source(), "goal", "the box is empty or inverted: min must lie below max on every axis");
        std::string effect;
        if (r.String(*g, "goal", "effect", &effect, false)) {
            // Effect names map to GoalLook. An unknown name is reported at the effect key, which
            // String has just shown to be present.
            if (effect == "panel") s.GoalEffect = GoalLook::Panel;
            else if (effect == "box") s.GoalEffect = GoalLook::Box;
            else if (effect == "beam") s.GoalEffect = GoalLook::Beam;
            else r.Problem(g->get("effect")->source(), "goal.effect", "must be \"panel\", \"box\" or \"beam\"");
        }
    } else if (!t.get("goal")) {
        // Only an absent goal is reported here, because Table has already reported a goal that is
        // not a table.
        r.Problem(t.source(), "goal", "missing");
    }
    if (const toml::table* l = r.Table(t, "", "lens_flare")) {
        r.OnlyKnown(*l, "lens_flare", {"source"});
        // LensFlare is on only when the source vector was read.
        s.LensFlare = r.Vector(*l, "lens_flare", "source", &s.LensSource, true);
    }
    if (const toml::table* w = r.Table(t, "", "wind")) {
        r.OnlyKnown(*w, "wind", {"max"});
        r.Int(*w, "wind", "max", 0, 1000, &s.WindMax);
    }
    if (const toml::table* c = r.Table(t, "", "camera")) {
        r.OnlyKnown(*c, "camera", {"flight"});
        std::string flight;
        if (r.String(*c, "camera", "flight", &flight, false)) {
            // "follow" leaves CloseFlightCamera at its default, and any word other than the two is
            // a problem.
            if (flight == "close") s.CloseFlightCamera = true;
            else if (flight != "follow") r.Problem(c->get("flight")->source(), "camera.flight", "must be \"follow\" or \"close\"");
        }
    }
    if (const toml::table* o = r.Table(t, "", "out_of_bounds")) {
        r.OnlyKnown(*o, "out_of_bounds", {"fall_y", "flight", "rest"});
        // fall_y shares the coordinate limit that vectors use.
        r.Float(*o, "out_of_bounds", "fall_y", -kFarthest, kFarthest, &s.FallY);
        ReadZones(r, *o, "flight", &s.FlightOut);
        ReadZones(r, *o, "rest", &s.RestOut);
    }
    ReadComputer(r, t, &s);
    if (const toml::table* sel = r.Table(t, "", "select")) {
        r.OnlyKnown(*sel, "select", {"preview", "text", "plate"});
        r.String(*sel, "select", "preview", &s.Preview, false);
        r.String(*sel, "select", "text", &s.SelectText, false);
        r.Picture(*sel, "select", "plate", &s.Plate);
    }
    if (const toml::table* in = r.Table(t, "", "intro")) {
        r.OnlyKnown(*in, "intro", {"title"});
        r.Picture(*in, "intro", "title", &s.IntroTitle);
    }
    ReadFeatures(r, t, &s);
    // Every section is read before this test so that all problems are listed, and any one of them
    // refuses the whole description.
    if (!r.Ok()) return false;
    *out = std::move(s);
    return true;
}

bool ReadCourses(const std::string& text, const std::string& file, std::vector<CourseDescription>* out,
                 std::vector<std::string>* problems) {
    Reader r(file, problems);
    const std::optional<toml::table> parsed = Parse(r, text, file);
    if (!parsed) return false;
    const toml::table& t = *parsed;
    r.OnlyKnown(t, "", {"course"});
    std::vector<CourseDescription> courses;
    for (const toml::table* c : r.Tables(t, "", "course")) {
        r.OnlyKnown(*c, "course", {"id", "stages"});
        CourseDescription course;
        // c->get("id") exists here because String succeeded.
        if (r.String(*c, "course", "id", &course.Id, true) && !ValidId(course.Id))
            r.Problem(c->get("id")->source(), "course.id", "\"" + course.Id + "\" is not an id");
        const toml::node* n = c->get("stages");
        const toml::array* a = n ? n->as_array() : nullptr;
        // A course with no stages list, or an empty one, is skipped after one problem.
        if (!a || a->empty()) {
            r.Problem(n ? n->source() : c->source(), "course.stages", "must list the ids of its stages");
            continue;
        }
        // A course with more stages than kCourseSlots is refused whole rather than cut short.
        if (a->size() > size_t(kCourseSlots)) {
            r.Problem(n->source(), "course.stages", "at most " + std::to_string(kCourseSlots) + " stages");
            continue;
        }
        for (const toml::node& e : *a) {
            auto id = e.value<std::string>();
            // is_string is tested first so that id is dereferenced only for strings.
            if (e.is_string() && ValidId(*id)) course.Stages.push_back(*id);
            else r.Problem(e.source(), "course.stages", "each must be a stage id");
        }
        courses.push_back(course);
    }
    // "no course" is added only when nothing else went wrong, so a file whose every course was
    // refused gets no extra line.
    if (courses.empty() && r.Ok()) r.Problem(t.source(), "course", "no course");
    if (!r.Ok()) return false;
    *out = std::move(courses);
    return true;
}

bool ReadStageFile(const std::string& path, std::string* text, std::vector<std::string>* problems) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // A status error is reported as missing, the same as a path that does not exist.
    if (ec || !fs::exists(st)) {
        problems->push_back(path + ": (file): missing");
        return false;
    }
    if (!fs::is_regular_file(st)) {
        problems->push_back(path + ": (file): not a regular file");
        return false;
    }
    const auto size = fs::file_size(path, ec);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (ec || size > uintmax_t(kMaxStageFileBytes)) {
        problems->push_back(path + ": (file): " + (ec ? "cannot be read" : "larger than 1 MB"));
        return false;
    }
    // Binary mode keeps the bytes as stored, so the lines and columns in problems match the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) {
        problems->push_back(path + ": (file): cannot be read");
        return false;
    }
    *text = all.str();
    return true;
}

int StageKeyLine(const std::string& text, const std::string& key) {
    std::string ascii;
    // 0 stands for no answer: text that was refused, text that does not parse, or a key that is
    // not found.
    if (MakeTomlAscii(text, &ascii).Line) return 0;
    toml::parse_result parsed = toml::parse(ascii);
    if (!parsed) return 0;
    // at_path takes a dotted path such as "goal.min". as_const selects the const overload, which
    // matches the node_view<const node> type.
    const toml::node_view<const toml::node> n = std::as_const(parsed.table()).at_path(key);
    return n ? int(n.node()->source().begin.line) : 0;
}
