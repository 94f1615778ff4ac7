/*
 * Finds the asset folder and the settings file at start-up. DataSearchFromEnvironment gathers the
 * executable's folder, the two install locations, XDG_CONFIG_HOME, HOME and the password file's
 * home into a DataSearch. FindDataPaths reads nothing but that struct and the file system, and
 * records every folder it tries. NoAssetTreeMessage and IgnoredFoldersMessage turn the result or
 * the search into text for stderr.
 */
#include "platform/system/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and one set to "" both come back as "", so both count as not given.
    return v ? v : "";
}

bool IsAbsolute(const std::string& dir) { return !dir.empty() && dir[0] == '/'; }

// $XDG_CONFIG_HOME, or .config in the home; only absolute folders count (the XDG rules ignore
// a relative one, and a relative home would land in the data folder). Empty when none is.
std::string ConfigHome(const DataSearch& s) {
    if (IsAbsolute(s.xdgConfigHome)) return s.xdgConfigHome;
    // HOME is tried before the password file's home: HOME="games" with a password home of
    // "/home/a" gives "/home/a/.config".
    for (const std::string& home : {s.home, s.passwdHome})
        if (IsAbsolute(home)) return (fs::path(home) / ".config").string();
    return "";
}

}  // namespace

std::string ExecutableDir() {
    std::error_code err;
    // /proc/self/exe names the running binary; when it cannot be read the result is "" and
    // FindDataPaths skips the executable's folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", err);
    return err ? std::string() : exe.parent_path().string();
}

DataSearch DataSearchFromEnvironment(const std::string& installRelative, const std::string& installCompiledIn) {
    DataSearch s;
    s.exeDir = ExecutableDir();
    s.installRelative = installRelative;
    s.installCompiledIn = installCompiledIn;
    s.xdgConfigHome = Env("XDG_CONFIG_HOME");
    s.home = Env("HOME");
    // pw_dir is checked as well as pw, since either may be null.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) s.passwdHome = pw->pw_dir;
    return s;
}

bool HoldsAssetTree(const std::string& dir) {
    std::error_code err;
    for (const char* sub : {"XFile", "bitmap", "Wave", "Mid"})
        if (!fs::is_directory(fs::path(dir) / sub, err)) return false;
    return true;
}

DataPaths FindDataPaths(const DataSearch& s) {
    DataPaths out;
    auto look = [&](const fs::path& dir) {
        // Each candidate is normalized before it is recorded and tested: "/opt/g/bin" joined with
        // "../share/g" becomes "/opt/g/share/g".
        out.searched.push_back(dir.lexically_normal().string());
        if (!HoldsAssetTree(out.searched.back())) return false;
        out.dataDir = out.searched.back();
        return true;
    };
    if (!s.exeDir.empty()) {
        const fs::path exe(s.exeDir);
        // Found beside the executable: the settings live beside the data and installed stays
        // false.
        if (look(exe) || look(exe / "assets")) {
            out.settingsFile = (fs::path(out.dataDir) / "data.txt").string();
            return out;
        }
        if (!s.installRelative.empty() && look(exe / s.installRelative)) out.installed = true;
    }
    // The compiled-in folder is tried only when the executable-relative install was not found.
    if (!out.installed && !s.installCompiledIn.empty() && look(s.installCompiledIn)) out.installed = true;
    // With no data found, dataDir and settingsFile both stay empty.
    if (!out.installed) return out;
    const std::string config = ConfigHome(s);
    // Without an absolute config home, an installed game gets an empty settingsFile.
    if (!config.empty()) out.settingsFile = (fs::path(config) / "pomelane" / "data.txt").string();
    return out;
}

std::string NoAssetTreeMessage(const DataPaths& paths) {
    std::string text = "pomelane: cannot find the game's data (the folders XFile, bitmap, Wave and Mid); looked in:\n";
    for (const std::string& dir : paths.searched) text += "  " + dir + "\n";
    return text;
}

std::string IgnoredFoldersMessage(const DataSearch& search) {
    std::string text;
    auto check = [&text](const char* name, const std::string& value) {
        // Only values that are set and relative are reported; empty ones are treated as unset.
        if (!value.empty() && !IsAbsolute(value))
            text += std::string("pomelane: ") + name + " is not an absolute path (" + value + "); it is ignored\n";
    };
    check("HOME", search.home);
    check("XDG_CONFIG_HOME", search.xdgConfigHome);
    return text;
}

}  // namespace plat
