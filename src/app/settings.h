// data.txt: the two settings, full-screen flag then music flag, as "%d %d\n".
#pragma once

#include <cstdint>

struct Settings {
    uint8_t FullScreenFlg = 0;
    uint8_t PlayMusicFlg = 0;
};

// Each flag takes the number that parses in its place and stays 0 otherwise; an incomplete or
// unreadable file says so on stderr (a missing one is silent: it is made at exit).
Settings ReadSettings(const char* path);
// Writes a temporary file beside path and renames it over path, so a failed write never
// damages the settings already there. Returns false (and says why on stderr) on failure.
bool WriteSettings(const char* path, const Settings& settings);
