/*
 * Checks a player's stage folder beyond what reading its description checks: the model's triangle
 * count, coordinate range and textures, whether the start has ground below and is out of solid
 * geometry, and whether the goal box can be reached. CheckStageFolder reads the folder first and
 * stops at the problems that reading finds, so only a folder that reads gets its mesh loaded.
 * Every problem goes through Report, which appends a line to the shared list, giving the
 * description's line for the key where one is found. RunStageCheck prints the lines and turns the
 * result into an exit code.
 */
#include "stages/stage_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/geometry/mesh.h"
#include "platform/video/image_file.h"
#include "stages/stage_folder.h"
#include "stages/stage_list.h"
#include "stages/stage_reader.h"

using plat::Vec3;

namespace {

// The goal box may stand this far off the mesh's bounds and still be reached (a can lying on
// an edge, a box drawn a little wide).
constexpr float kGoalSlack = 100;

// Lets unique_ptr hand the loaded mesh to the platform's release call on every return path of
// CheckMesh.
struct MeshFree {
    void operator()(plat::Mesh* m) const { plat::ReleaseMeshObject(m); }
};

class Report {
public:
    // The description's text is read again only to look up key lines; problems met while reading
    // it go to a list that is dropped.
    Report(const StageDescription& s, std::vector<std::string>* problems) : s_(s), problems_(problems) {
        std::string text;
        std::vector<std::string> ignored;
        ReadStageFile(s.File, &text, &ignored);
        text_ = text;
    }
    // A problem of the description: its file, the key's line.
    void Key(const std::string& key, const std::string& what) {
        std::string line = s_.File;
        // StageKeyLine gives 0 when the key is not in the text, and the message then carries the
        // file name alone.
        if (const int at = StageKeyLine(text_, key)) line += ":" + std::to_string(at);
        problems_->push_back(line + ": " + key + ": " + what);
    }
    // A problem of another file, the key of the description that names it.
    void File(const std::string& file, const std::string& key, const std::string& what) {
        problems_->push_back(file + ": " + key + ": " + what);
    }

private:
    // A reference to the caller's description, so a Report must not outlive it.
    const StageDescription& s_;
    std::string text_;
    std::vector<std::string>* problems_;
};

Vec3 FaceNormal(const plat::Mesh& m, unsigned face) {
    const Vec3& p0 = m.vertices[m.indices[3 * face]].pos;
    const Vec3& p1 = m.vertices[m.indices[3 * face + 1]].pos;
    const Vec3& p2 = m.vertices[m.indices[3 * face + 2]].pos;
    // The result is not normalised, and its direction follows the triangle's winding; only its
    // sign against a ray is used.
    return plat::Vec3Cross(p1 - p0, p2 - p0);
}

// Inside solid geometry: most ways out meet the back of a face first. From a room, a street or
// a ledge, the faces seen are front faces, or nothing at all.
bool InsideSolid(const plat::Mesh& m, const Vec3& p) {
    // One ray is cast each way along each axis, and hits whose face normal points along the ray,
    // the back of a face, are counted. A point in a closed box gives 6. A point above an open
    // floor sees the floor's front below and gives 0. Four of six makes it solid.
    const Vec3 ways[6] = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    int behind = 0;
    for (const Vec3& d : ways) {
        bool hit = false;
        float dist = 0;
        unsigned face = 0;
        if (plat::IntersectMesh(&m, p, d, &hit, &dist, &face) && hit && plat::Vec3Dot(FaceNormal(m, face), d) > 0)
            ++behind;
    }
    return behind >= 4;
}

// Closed intervals on every axis, so boxes that only touch still overlap.
bool Overlaps(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

// True when the whole box lies within the zone, edges included.
bool Contains(const OutZone& z, const Vec3& min, const Vec3& max) {
    return z.Min.x <= min.x && z.Min.y <= min.y && z.Min.z <= min.z && max.x <= z.Max.x && max.y <= z.Max.y &&
           max.z <= z.Max.z;
}

void CheckMesh(const StageDescription& s, Report& report) {
    const std::string file = StageFile(s, s.Mesh);
    std::string why;
    std::unique_ptr<plat::Mesh, MeshFree> mesh(plat::LoadXMesh(file, &why));
    if (!mesh) {
        // Points and lines alone leave the reader no mesh at all: as good as no triangles.
        const bool empty = why == "damaged: no triangles" || why.find("No meshes remaining") != std::string::npos;
        report.File(file, "mesh", empty ? "no triangles" : "cannot be read as a model: " + why);
        return;
    }
    // Three indices make one triangle.
    const size_t triangles = mesh->indices.size() / 3;
    if (triangles > kMaxStageTriangles)
        report.File(file, "mesh", std::to_string(triangles) + " triangles, over " + std::to_string(kMaxStageTriangles));
    Vec3 lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    for (const plat::MeshVertex& v : mesh->vertices) {
        const float c[3] = {v.pos.x, v.pos.y, v.pos.z};
        for (float x : c)
            if (!(std::fabs(x) <= kMaxStageCoordinate)) {
                report.File(file, "mesh", std::isnan(x) ? "a coordinate is not a number (nan)"
                                                          : "a coordinate lies beyond 1000000 (a unit slip?)");
                return;  // the rest would only repeat it
            }
        // lo and hi grow into the mesh's bounding box, which the goal check below uses.
        lo = Vec3(std::fmin(lo.x, v.pos.x), std::fmin(lo.y, v.pos.y), std::fmin(lo.z, v.pos.z));
        hi = Vec3(std::fmax(hi.x, v.pos.x), std::fmax(hi.y, v.pos.y), std::fmax(hi.z, v.pos.z));
    }
    for (const plat::MeshMaterial& m : mesh->materials) {
        if (m.textureFile.empty()) continue;
        std::string texture = m.textureFile;
        std::error_code ec;
        if (!plat::IsOtherMeshFile(file)) texture = StageFile(s, texture);  // an .x names it beside itself
        // Named as the player wrote it: within the stage's folder.
        const std::string named = std::filesystem::path(texture).lexically_relative(s.Folder).generic_string();
        if (!std::filesystem::exists(texture, ec)) {
            report.File(file, "mesh", "its texture \"" + named + "\" is missing");
            continue;
        }
        int w = 0, h = 0;
        // Only PNG and JPEG pictures are measured. A .bmp, or a name without an extension, passes
        // unmeasured; any other extension is reported.
        if (!IsPicturePreview(texture)) {
            if (!std::filesystem::path(texture).extension().string().empty() &&
                std::filesystem::path(texture).extension() != ".bmp")
                report.File(file, "mesh", "its texture \"" + named + "\" is not a PNG, JPEG or BMP picture");
            continue;
        }
        // The size is checked only for a picture whose header could be read.
        if (!plat::ReadPictureSize(texture, &w, &h))
            report.File(file, "mesh", "its texture \"" + named + "\" cannot be read");
        else if (w > kMaxStageTextureSide || h > kMaxStageTextureSide)
            report.File(file, "mesh", "its texture \"" + named + "\" is " + std::to_string(w) + " x " +
                                          std::to_string(h) + ", over 4096 x 4096");
    }

    // A start inside solid geometry is reported alone. Only otherwise is a ray cast straight down
    // from it to look for ground.
    if (InsideSolid(*mesh, s.Start)) {
        report.Key("start", "inside solid geometry: the can would start within the mesh");
    } else {
        bool hit = false;
        float dist = 0;
        if (!plat::IntersectMesh(mesh.get(), s.Start, Vec3(0, -1, 0), &hit, &dist) || !hit)
            report.Key("start", "nothing below the start: the can would fall out of bounds");
    }
    const Vec3 slack(kGoalSlack, kGoalSlack, kGoalSlack);
    // The goal checks stop at the first that fails. First, the whole box lies below FallY
    // (GoalMax.y is under it). Next, it lies apart from the mesh's bounds widened by kGoalSlack on
    // every side. Last, it lies wholly within some FlightOut zone, which is reported once.
    if (s.GoalMax.y < s.FallY)
        report.Key("goal", "out of every reach: the goal box lies below out_of_bounds.fall_y");
    else if (!Overlaps(s.GoalMin, s.GoalMax, lo - slack, hi + slack))
        report.Key("goal", "out of every reach: the goal box lies away from the whole mesh");
    else
        for (const OutZone& z : s.FlightOut)
            if (Contains(z, s.GoalMin, s.GoalMax)) {
                report.Key("goal", "out of every reach: the goal box lies in an out-of-bounds zone");
                break;
            }
}

}  // namespace

bool CheckStageFolder(const std::string& dir, std::vector<std::string>* problems) {
    StageDescription s;
    // Playable means this call added no problem, so entries already in the list do not count
    // against it.
    const size_t before = problems->size();
    // A folder that cannot be read returns with its own problems and gets no mesh check.
    if (!ReadStageFolder(dir, &s, problems)) return false;
    Report report(s, problems);
    CheckMesh(s, report);
    return problems->size() == before;
}

int RunStageCheck(const std::string& dir) {
    std::vector<std::string> problems;
    const bool ok = CheckStageFolder(dir, &problems);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%s: %s\n", dir.c_str(), ok ? "playable" : "not playable");
    // Exit code 0 when playable, 1 otherwise.
    return ok ? 0 : 1;
}
