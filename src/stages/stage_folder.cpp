/*
 * Reads a player's stage folder into a StageDescription and checks the files its description names
 * against the folder. ReadStageFolder reads the description, takes the stage's id from the
 * folder's name and runs each named file through FolderCheck. It then limits the folder's file
 * count and file sizes, and last hashes the whole folder into ContentHash. Problems go into the
 * caller's list as lines; any problem makes it return false and leaves *out untouched. FilesOf
 * gives the size check and the hash the same sorted listing, so the hash does not depend on the
 * order in which files are listed.
 */
#include "stages/stage_folder.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "stages/stage_reader.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char comes first because std::tolower is defined only for unsigned char
    // values and EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The extension with its dot, lowercased: "Stage.X" gives ".x", so the lists below match whatever
// the case.
std::string Extension(const std::string& name) { return Lower(fs::path(name).extension().string()); }

bool OneOf(const std::string& ext, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

// The regular files under DIR by their names relative to it, in order; false past the limit.
bool FilesOf(const std::string& dir, std::vector<std::string>* out) {
    std::error_code ec;
    // Each step reports errors through ec instead of throwing. The loop stops at the first error,
    // and the result is then false.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out->push_back(fs::relative(it->path(), dir, ec).generic_string());
        // Stops as soon as the count passes the limit, so an oversized folder is not walked to its
        // end.
        if (int(out->size()) > kMaxStageFolderFiles) return false;
    }
    // Sorted so the hash sees the files in one order whatever the listing order.
    std::sort(out->begin(), out->end());
    return !ec;
}

class FolderCheck {
public:
    FolderCheck(std::string dir, std::string text, std::vector<std::string>* problems)
        : dir_(std::move(dir)), text_(std::move(text)), problems_(problems) {}

    void Problem(const std::string& key, const std::string& what) {
        std::string line = dir_ + "/" + kStageFolderDescription;
        if (const int at = StageKeyLine(text_, key)) line += ":" + std::to_string(at);
        problems_->push_back(line + ": " + key + ": " + what);
        // Any problem clears ok_. ReadStageFolder reads it only after its folder-wide checks, so
        // every named-file problem is collected first.
        ok_ = false;
    }

    // NAME, given under KEY, is a file inside the folder with one of the extensions EXTS.
    void File(const std::string& key, const std::string& name, std::initializer_list<const char*> exts,
              const char* kinds) {
        // An empty name means the key was not given, which is no problem.
        if (name.empty()) return;
        const fs::path p(name);
        // Absolute paths and any ".." part are refused before the disk is touched: "../x.bmp" and
        // "a/../../x.bmp" both fail here.
        const bool escapes = p.is_absolute() ||
                             std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
        if (escapes) return Problem(key, "\"" + name + "\" must name a file inside the stage's folder");
        // Each test returns at its first problem, so one name gets at most one line.
        if (!OneOf(Extension(name), exts)) return Problem(key, "\"" + name + "\" must be " + kinds);
        std::error_code ec;
        const fs::path full = fs::path(dir_) / p;
        if (!fs::exists(full, ec)) return Problem(key, "\"" + name + "\" is missing");
        if (!fs::is_regular_file(full, ec)) return Problem(key, "\"" + name + "\" is not a regular file");
        // Opening the file is the last test; nothing is read from it.
        std::ifstream in(full, std::ios::binary);
        if (!in) Problem(key, "\"" + name + "\" cannot be read");
    }

    bool Ok() const { return ok_; }

private:
    std::string dir_, text_;
    std::vector<std::string>* problems_;
    bool ok_ = true;
};

}  // namespace

bool IsPicturePreview(const std::string& name) { return OneOf(Extension(name), {".png", ".jpg", ".jpeg"}); }

std::string StageFolderHash(const std::string& dir) {
    std::vector<std::string> files;
    // Any failure (too many files, a listing error, a size or read error) gives an empty string,
    // which ReadStageFolder reports as a problem.
    if (!FilesOf(dir, &files)) return "";
    sha256_ctx ctx;
    sha256_init(&ctx);
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // Name and length first: moving bytes from one file to the next changes the hash.
        std::error_code ec;
        const uintmax_t size = fs::file_size(fs::path(dir) / name, ec);
        if (ec) return "";
        // For "a.x" of 120 bytes, the head is a.x, a zero byte, 120 and another zero byte.
        const std::string head = name + '\0' + std::to_string(size) + '\0';
        sha256_update(&ctx, head.size(), reinterpret_cast<const uint8_t*>(head.data()));
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        if (!in) return "";
        // Reads 64 KiB at a time. The last, short read still hashes its gcount bytes before the
        // stream fails at end of file, and bad() afterwards tells a read error from that end.
        while (in) {
            in.read(buffer.data(), std::streamsize(buffer.size()));
            sha256_update(&ctx, size_t(in.gcount()), reinterpret_cast<const uint8_t*>(buffer.data()));
        }
        if (in.bad()) return "";
    }
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    // The 32 digest bytes become 64 lowercase hex digits, two per byte.
    std::string hex;
    char two[3];
    for (uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

bool ReadStageFolder(const std::string& dir, StageDescription* out, std::vector<std::string>* problems) {
    fs::path named = fs::path(dir).lexically_normal();
    // lexically_normal keeps a trailing slash as an empty filename: "stages/mine/" stays so, and
    // its parent_path, "stages/mine", gives the id "mine".
    if (!named.has_filename()) named = named.parent_path();  // "stages/mine/"
    const std::string id = named.filename().string();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        problems->push_back(dir + ": (folder): not a folder");
        return false;
    }
    const std::string file = dir + "/" + kStageFolderDescription;
    std::string text;
    StageDescription s;
    // A description that cannot be read or parsed fails at once, with the reader's problems.
    if (!ReadStageFile(file, &text, problems) || !ReadStageDescription(text, file, &s, problems)) return false;
    FolderCheck check(dir, text, problems);
    // The folder's name must be a valid id, and an id key in the description, if there is one,
    // must equal it. Either way, s.Id becomes the folder's name.
    if (!ValidStageId(id))
        check.Problem("id", "the folder's name \"" + id + "\" is not an id (letters, digits, _ and -)");
    else if (StageKeyLine(text, "id") && s.Id != id)
        check.Problem("id", "\"" + s.Id + "\" differs from the folder's name \"" + id + "\"");
    s.Id = id;
    s.Folder = dir;
    check.File("mesh", s.Mesh, {".x", ".obj", ".gltf", ".glb"}, "an .x, .obj, .gltf or .glb model");
    check.File("music", s.Music, {".mid", ".midi"}, "a MIDI file (.mid)");
    if (!s.Preview.empty())
        check.File("select.preview", s.Preview, {".png", ".jpg", ".jpeg", ".x", ".obj", ".gltf", ".glb"},
                   "a picture (.png, .jpg) or a model");
    for (const std::string& car : s.Traffic.Cars) check.File("traffic.cars", car, {".x", ".obj", ".gltf", ".glb"}, "a model");
    check.File("select.plate.sheet", s.Plate.Sheet, {".bmp"}, "a .bmp picture");
    check.File("intro.title.sheet", s.IntroTitle.Sheet, {".bmp"}, "a .bmp picture");
    // Without a preview named, a picture of that name beside the description is taken.
    for (const char* name : {"preview.png", "preview.jpg"})
        if (s.Preview.empty() && fs::is_regular_file(fs::path(dir) / name, ec)) s.Preview = name;

    std::vector<std::string> files;
    if (!FilesOf(dir, &files)) {
        problems->push_back(dir + ": (folder): more than " + std::to_string(kMaxStageFolderFiles) +
                            " files, or one that cannot be listed");
        return false;
    }
    for (const std::string& name : files)
        if (fs::file_size(fs::path(dir) / name, ec) > kMaxStageFolderFileBytes || ec) {
            problems->push_back(dir + "/" + name + ": (file): " + (ec ? "cannot be read" : "larger than 64 MB"));
            return false;
        }
    // Problems of the named files make it fail only here, after the folder-wide limits have been
    // checked.
    if (!check.Ok()) return false;
    // The hash is taken only for a folder that has passed every check.
    s.ContentHash = StageFolderHash(dir);
    if (s.ContentHash.empty()) {
        problems->push_back(dir + ": (folder): a file cannot be read");
        return false;
    }
    *out = std::move(s);
    return true;
}
