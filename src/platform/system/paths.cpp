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
    return v ? v : "";
}

// ~/.config, or $XDG_CONFIG_HOME when it is set to an absolute path (the XDG rules ignore a
// relative one); empty when there is no home either.
std::string ConfigHome(const DataSearch& s) {
    if (!s.xdgConfigHome.empty() && s.xdgConfigHome[0] == '/') return s.xdgConfigHome;
    if (s.home.empty()) return "";
    return (fs::path(s.home) / ".config").string();
}

// ~/.local/share, or $XDG_DATA_HOME when absolute; empty without a home.
std::string DataHome(const DataSearch& s) {
    if (!s.xdgDataHome.empty() && s.xdgDataHome[0] == '/') return s.xdgDataHome;
    if (s.home.empty()) return "";
    return (fs::path(s.home) / ".local" / "share").string();
}

}  // namespace

std::string ExecutableDir() {
    std::error_code err;
    const fs::path exe = fs::read_symlink("/proc/self/exe", err);
    return err ? std::string() : exe.parent_path().string();
}

DataSearch DataSearchFromEnvironment(const std::string& installRelative, const std::string& installCompiledIn) {
    DataSearch s;
    s.exeDir = ExecutableDir();
    s.installRelative = installRelative;
    s.installCompiledIn = installCompiledIn;
    s.xdgConfigHome = Env("XDG_CONFIG_HOME");
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    if (s.home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) s.home = pw->pw_dir;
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
        out.searched.push_back(dir.lexically_normal().string());
        if (!HoldsAssetTree(out.searched.back())) return false;
        out.dataDir = out.searched.back();
        return true;
    };
    if (!s.exeDir.empty()) {
        const fs::path exe(s.exeDir);
        if (look(exe) || look(exe / "assets")) {
            out.settingsFile = (fs::path(out.dataDir) / "data.txt").string();
            out.recordsDir = out.dataDir;
            return out;
        }
        if (!s.installRelative.empty() && look(exe / s.installRelative)) out.installed = true;
    }
    if (!out.installed && !s.installCompiledIn.empty() && look(s.installCompiledIn)) out.installed = true;
    if (!out.installed) return out;
    const std::string config = ConfigHome(s);
    if (!config.empty()) out.settingsFile = (fs::path(config) / "pomelane" / "data.txt").string();
    const std::string data = DataHome(s);
    if (!data.empty()) out.recordsDir = (fs::path(data) / "pomelane").string();
    return out;
}

std::string NoAssetTreeMessage(const DataPaths& paths) {
    std::string text = "pomelane: cannot find the game's data (the folders XFile, bitmap, Wave and Mid); looked in:\n";
    for (const std::string& dir : paths.searched) text += "  " + dir + "\n";
    return text;
}

bool MakeSettingsFolder(const std::string& settingsFile) {
    const fs::path folder = fs::path(settingsFile).parent_path();
    if (folder.empty()) return true;
    std::error_code err;
    fs::create_directories(folder, err);
    if (!err && fs::is_directory(folder, err)) return true;
    std::fprintf(stderr, "pomelane: cannot create the settings folder %s: %s; the settings are not saved\n",
                 folder.c_str(), (err ? err : std::make_error_code(std::errc::not_a_directory)).message().c_str());
    return false;
}

}  // namespace plat
