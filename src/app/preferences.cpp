#include "app/preferences.h"

#include <cstdio>
#include <sstream>

#include "platform/audio/sound.h"
#include "platform/system/atomic_file.h"
#include "platform/system/file_store.h"
#include "platform/system/translate.h"
#include "records/ghost.h"

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A whole number 0..10 written in digits; false for anything else.
bool ParseVolume(const std::string& v, int* out) {
    if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(v);
    if (n > plat::kVolumeSteps) return false;
    *out = n;
    return true;
}

}  // namespace

Preferences ParsePreferences(const std::string& text, const std::string& fileName,
                             const std::function<bool(const std::string&)>& languageKnown) {
    Preferences p;
    std::istringstream in(text);
    std::string section;
    bool sectionKnown = true;
    int lineNo = 0;
    auto complain = [&](const std::string& what) {
        std::fprintf(stderr, "pomelane: %s line %d: %s\n", fileName.c_str(), lineNo, what.c_str());
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : line;
            sectionKnown = section == "sound" || section == "keys" || section == "general";
            if (!sectionKnown) complain("unknown section " + line + "; its lines are ignored");
            continue;
        }
        if (!sectionKnown) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            complain("'" + line + "' is not a setting (name = value); ignored");
            continue;
        }
        const std::string name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (section == "sound" && (name == "effects" || name == "music")) {
            int& target = name == "effects" ? p.effects : p.music;
            if (!ParseVolume(value, &target))
                complain(name + " = " + value + " is not a volume from 0 to 10; it stays at " + std::to_string(target));
        } else if (section == "keys") {
            plat::Action action;
            if (!plat::ActionOfName(name, &action)) {
                complain("no action is called '" + name + "'; ignored");
                continue;
            }
            const int32_t key = plat::KeyOfName(value);
            if (key == plat::kEscapeKey) complain("Escape cannot be bound (it quits); " + name + " keeps its key");
            else if (key == 0 || !plat::Bind(&p.keys, action, key))
                complain("no key is called '" + value + "'; " + name + " keeps its key");
        } else if (section == "general" && name == "ghost") {
            if (value == "on" || value == "off") p.ghost = value == "on";
            else complain("ghost = " + value + " is neither on nor off; it stays " + (p.ghost ? "on" : "off"));
        } else if (section == "general" && name == "language") {
            if (value == "auto" || value == "ja" || languageKnown(value)) p.language = value;
            else complain("no language '" + value + "' is installed; the language stays automatic");
        } else {
            complain("unknown setting '" + name + "' in [" + section + "]; ignored");
        }
    }
    return p;
}

std::string FormatPreferences(const Preferences& p) {
    std::string out = "[sound]\neffects = " + std::to_string(p.effects) + "\nmusic = " + std::to_string(p.music) + "\n";
    out += "[keys]\n";
    for (int i = 0; i < plat::kActionCount; ++i)
        out += std::string(plat::InfoOf(plat::Action(i)).name) + " = " + plat::KeyName(p.keys.key[i]) + "\n";
    out += "[general]\nlanguage = " + p.language + "\n";
    out += std::string("ghost = ") + (p.ghost ? "on" : "off") + "\n";
    return out;
}

std::string PreferencesPathBeside(const std::string& settingsFile) {
    const size_t slash = settingsFile.rfind('/');
    return (slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1)) + "pomelane.ini";
}

Preferences ReadPreferences(const std::string& path, bool* unreadable) {
    std::string text;
    const plat::ReadResult read = plat::ReadWholeFile(path, &text);
    if (unreadable) *unreadable = read == plat::ReadResult::Failed;
    if (read != plat::ReadResult::Ok) return Preferences{};
    return ParsePreferences(text, path, plat::LanguageInstalled);
}

bool WritePreferences(const std::string& path, const Preferences& prefs) {
    return plat::WriteFileAtomically(path, FormatPreferences(prefs));
}

void ApplyPreferences(const Preferences& prefs) {
    plat::SetPlayerVolumes(prefs.effects, prefs.music);
    plat::bindings = prefs.keys;
    plat::ChooseLanguageSetting(prefs.language);
    SetGhostOn(prefs.ghost);
}
