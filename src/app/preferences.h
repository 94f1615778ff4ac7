// pomelane.ini, beside data.txt: the volumes, the keys and the language. data.txt keeps the
// original's two flags as they are; everything the player may choose beyond them lives here.
//
//   [sound]
//   effects = 10
//   music = 10
//   [keys]
//   ok = Z
//   [general]
//   language = auto
#pragma once

#include <functional>
#include <string>

#include "platform/input/bindings.h"

struct Preferences {
    int effects = 10;                 // sound effects volume, 0..10
    int music = 10;                   // music volume, 0..10
    plat::KeyBindings keys;           // the original keys unless chosen
    std::string language = "auto";    // "auto" (the locale's), "ja" or a catalog's code
    bool ghost = true;                // race the record's ghost
};

// Reads the file's text. Missing lines keep the defaults; an unknown section, name, key name,
// language or a value out of range gets one line on stderr (naming file and line) and keeps
// the default. languageKnown tells which languages other than auto and ja may be chosen.
Preferences ParsePreferences(const std::string& text, const std::string& fileName,
                             const std::function<bool(const std::string&)>& languageKnown);
// The whole file, every setting written out. Written over oldText (the file as it is), each
// setting the game knows takes its line's place, those missing join the end of their section,
// and every other line (comments, blank lines, settings of other sections or names, a
// byte-order mark) stays as it is.
std::string FormatPreferences(const Preferences& prefs, const std::string& oldText = "");

// pomelane.ini in the folder of the settings file (data.txt).
std::string PreferencesPathBeside(const std::string& settingsFile);
// Reads path; a missing file is silent and gives the defaults. A file that is there but cannot
// be read says so on stderr, gives the defaults and sets *unreadable (when given): the caller
// must then never write over it.
Preferences ReadPreferences(const std::string& path, bool* unreadable = nullptr);
// Rewrites path atomically over what it holds now; false (after one line on stderr) when it
// cannot, or when the file now there cannot be read.
bool WritePreferences(const std::string& path, const Preferences& prefs);

// Puts the preferences in force: volumes, bindings and language.
void ApplyPreferences(const Preferences& prefs);
