// data.txt: the two settings, full-screen flag then music flag, as "%d %d\n".
#pragma once

#include <cstdint>
#include <string>

struct Settings {
    uint8_t FullScreenFlg = 0;
    uint8_t PlayMusicFlg = 0;
};

// What a read of data.txt found.
struct SettingsRead {
    Settings settings;
    int numbers = 0;          // how many of the two numbers the text held
    bool unreadable = false;  // the file is there but could not be read: never write over it
};

// The text of data.txt as the game takes it: two decimal integers (each may be signed, of any
// length) after optional white space and a UTF-8 byte-order mark. A flag is 0 when its number
// is 0 and 1 for any other number; a flag whose number is missing or bad stays 0, and so does
// each one after it.
SettingsRead ParseSettings(const std::string& text);

// Reads path. An incomplete or unreadable file says so on stderr (a missing one is silent: it
// is made at exit; so is one whose folder is a file, which the save then reports).
SettingsRead ReadSettings(const char* path);

// Writes the two flags as 0 or 1 through plat::WriteFileAtomically, so a failed write never
// damages the settings already there. Returns false (and says why on stderr) on failure.
bool WriteSettings(const char* path, const Settings& settings);
