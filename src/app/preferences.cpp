/*
 * Reads, checks, rewrites and applies the player's pomelane.ini. ParsePreferences walks the text
 * line by line under the sections sound, keys and general. It reports every bad line on stderr and
 * keeps that setting's default. FormatPreferences rebuilds the old text with current values,
 * keeping the player's comments and unknown lines, and adds settings and sections the file lacks.
 * WritePreferences feeds it the file as it is now and replaces the file atomically.
 * ApplyPreferences pushes the values to sound, key bindings, language and ghost.
 */
#include "app/preferences.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/audio/sound.h"
#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"
#include "platform/system/translate.h"
#include "records/ghost.h"

namespace {

// A pomelane.ini holds about twenty short lines; anything much larger is not one.
constexpr size_t kPrefsMostBytes = 64 * 1024;
// Matched only at the very start of the text.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Trim(const std::string& s) {
    // Strips only spaces, tabs and carriage returns, so lines ending in CRLF read the same; an
    // all-blank line becomes empty.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A whole number 0..10 written in digits; false for anything else.
bool ParseVolume(const std::string& v, int* out) {
    // At most two digits, so signs, spaces and values stoi could overflow never reach it; a value
    // above plat::kVolumeSteps is refused and *out keeps its old value.
    if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(v);
    if (n > plat::kVolumeSteps) return false;
    *out = n;
    return true;
}

}  // namespace

Preferences ParsePreferences(const std::string& text, const std::string& fileName,
                             const std::function<bool(const std::string&)>& languageKnown) {
    // Starts from the Preferences defaults; every setting that is absent or refused keeps its
    // default.
    Preferences p;
    // A byte-order mark some editors put first is not part of the first line.
    std::istringstream in(text.compare(0, 3, kByteOrderMark) == 0 ? text.substr(3) : text);
    std::string section;
    bool sectionKnown = true;
    // Counts blank and comment lines too, so complaints name the line an editor shows.
    int lineNo = 0;
    // What is quoted from the file is made safe for a terminal.
    auto complain = [&](const std::string& what) {
        std::fprintf(stderr, "pomelane: %s line %d: %s\n", plat::Printable(fileName).c_str(), lineNo,
                     plat::Printable(what).c_str());
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            // A header without its closing bracket keeps its whole text as the name, e.g. "[keys"
            // stays "[keys" and matches no known section.
            section = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : line;
            sectionKnown = section == "sound" || section == "keys" || section == "general";
            if (!sectionKnown) complain("unknown section " + line + "; its lines are ignored");
            continue;
        }
        // Lines under an unknown section are dropped silently; only its header was reported.
        if (!sectionKnown) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            complain("'" + line + "' is not a setting (name = value); ignored");
            continue;
        }
        // Splits at the first '=', so a value may itself contain '='.
        const std::string name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (section == "sound" && (name == "effects" || name == "music")) {
            // A reference into p, so a refused value leaves the default in place and the complaint
            // can quote it.
            int& target = name == "effects" ? p.effects : p.music;
            if (!ParseVolume(value, &target))
                complain(name + " = " + value + " is not a volume from 0 to 10; it stays at " + std::to_string(target));
        } else if (section == "keys") {
            plat::Action action;
            if (!plat::ActionOfName(name, &action)) {
                complain("no action is called '" + name + "'; ignored");
                continue;
            }
            // A key of 0 is treated as no key.
            int32_t key = plat::KeyOfName(value);
            // SDL makes a key of some names no key sends (a bad byte before "W" gives a 'W'
            // that is not the W key); such a key would not read back as itself once written.
            if (key != 0 && plat::KeyOfName(plat::KeyName(key)) != key) key = 0;
            // Escape is refused before Bind is tried, so it never replaces a binding.
            if (key == plat::kEscapeKey) complain("Escape cannot be bound (it quits); " + name + " keeps its key");
            else if (key == 0 || !plat::Bind(&p.keys, action, key))
                complain("no key is called '" + value + "'; " + name + " keeps its key");
        } else if (section == "general" && name == "ghost") {
            if (value == "on" || value == "off") p.ghost = value == "on";
            else complain("ghost = " + value + " is neither on nor off; it stays " + (p.ghost ? "on" : "off"));
        } else if (section == "general" && name == "language") {
            // "auto" and "ja" are accepted without asking languageKnown.
            if (value == "auto" || value == "ja" || languageKnown(value)) p.language = value;
            else complain("no language '" + value + "' is installed; the language stays automatic");
        } else {
            // Also catches known names placed in the wrong section, e.g. ghost under [sound].
            complain("unknown setting '" + name + "' in [" + section + "]; ignored");
        }
    }
    return p;
}

namespace {

// written marks a setting already put out, so it is not added again when its section ends.
struct Setting {
    std::string name, value;
    bool written = false;
};
struct Section {
    const char* name;
    std::vector<Setting> settings;
};

// Sections are kept in the order sound, keys, general; index 1 is keys, filled with one line per
// action in action order.
std::vector<Section> SectionsOf(const Preferences& p) {
    std::vector<Section> sections = {{"sound", {{"effects", std::to_string(p.effects)}, {"music", std::to_string(p.music)}}},
                                     {"keys", {}},
                                     {"general", {{"language", p.language}, {"ghost", p.ghost ? "on" : "off"}}}};
    for (int i = 0; i < plat::kActionCount; ++i)
        sections[1].settings.push_back({plat::InfoOf(plat::Action(i)).name, plat::KeyName(p.keys.key[i])});
    return sections;
}

// Adds what is not yet written, then marks everything written, so a second call on the same
// section adds nothing.
void PutUnwritten(Section& section, std::string* out) {
    for (Setting& s : section.settings)
        if (!s.written) *out += s.name + " = " + s.value + "\n";
    for (Setting& s : section.settings) s.written = true;
}

}  // namespace

std::string FormatPreferences(const Preferences& p, const std::string& oldText) {
    std::vector<Section> sections = SectionsOf(p);
    std::string out;
    Section* current = nullptr;
    std::istringstream in(oldText);
    for (std::string raw; std::getline(in, raw);) {
        // Only the first line can carry the mark; it is ignored for matching but kept when the raw
        // line is copied.
        const bool bom = out.empty() && raw.compare(0, 3, kByteOrderMark) == 0;
        const std::string line = Trim(bom ? raw.substr(3) : raw);
        if (!line.empty() && line[0] == '[') {
            // The section ending gets the settings it lacked.
            if (current) PutUnwritten(*current, &out);
            const std::string name = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : line;
            current = nullptr;
            // An unknown section leaves current null, so its lines are copied unchanged and
            // nothing is added to it.
            for (Section& s : sections)
                if (name == s.name) current = &s;
        } else if (current && !line.empty() && line[0] != '#' && line[0] != ';' && line.find('=') != std::string::npos) {
            const std::string name = Trim(line.substr(0, line.find('=')));
            bool known = false;
            // If a known setting appears twice, each occurrence is rewritten with the current
            // value.
            for (Setting& s : current->settings)
                if (s.name == name) {
                    out += s.name + " = " + s.value + "\n";
                    s.written = known = true;
                }
            if (known) continue;
        }
        // Comments, blank lines, unknown sections and settings stay as the player wrote them.
        out += raw + "\n";
    }
    // The file's last section gets its missing settings at the end of the text.
    if (current) PutUnwritten(*current, &out);
    // The sections the file lacks.
    for (Section& s : sections) {
        // A section met in the file was closed by PutUnwritten, which marks every setting written,
        // so the first setting shows whether the section appeared.
        if (s.settings.empty() || s.settings[0].written) continue;
        out += std::string("[") + s.name + "]\n";
        PutUnwritten(s, &out);
    }
    return out;
}

std::string PreferencesPathBeside(const std::string& settingsFile) {
    // For example, "save/data.txt" gives "save/pomelane.ini"; a name with no slash gives just
    // "pomelane.ini".
    const size_t slash = settingsFile.rfind('/');
    return (slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1)) + "pomelane.ini";
}

Preferences ReadPreferences(const std::string& path, bool* unreadable) {
    std::string text;
    const plat::ReadResult read = plat::ReadWholeFile(path, &text, kPrefsMostBytes);
    // Only Failed sets the flag; any other result that is not Ok still returns defaults.
    if (unreadable) *unreadable = read == plat::ReadResult::Failed;
    if (read != plat::ReadResult::Ok) return Preferences{};
    return ParsePreferences(text, path, plat::LanguageInstalled);
}

bool WritePreferences(const std::string& path, const Preferences& prefs) {
    // The file as it is now: what the game does not set in it stays.
    std::string text;
    // Any result other than Failed goes on with the text as read; empty text makes
    // FormatPreferences write every section from scratch.
    if (plat::ReadWholeFile(path, &text, kPrefsMostBytes) == plat::ReadResult::Failed) return false;
    return plat::WriteFileAtomically(path, FormatPreferences(prefs, text));
}

void ApplyPreferences(const Preferences& prefs) {
    plat::SetPlayerVolumes(prefs.effects, prefs.music);
    // Replaces the global bindings wholesale with the parsed set.
    plat::bindings = prefs.keys;
    plat::ChooseLanguageSetting(prefs.language);
    SetGhostOn(prefs.ghost);
}
