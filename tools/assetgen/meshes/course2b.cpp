// Stages 6 to 8 together: their meshes and previews for the mesh part of the builder, and their
// descriptions written into stages/.
#include "meshes/course2b.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "file_out.h"

namespace assetgen::mesh {

namespace {

std::string Number(float f) {
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[32];
    if (f == std::floor(f) && std::fabs(f) < 1e7f)
        std::snprintf(buf, sizeof buf, "%d", int(f));
    else
        std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

}  // namespace

std::string TomlVec(Vec3 v) { return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]"; }

std::string TomlString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::vector<NamedMesh> Course2bMeshes() {
    std::vector<NamedMesh> all;
    for (auto family : {SupermarketMeshes, RiversideMeshes, PlatformMeshes})
        for (NamedMesh& nm : family()) all.push_back(std::move(nm));
    // The previews, each with its movers out on their lanes: the supermarket cut under its
    // ceiling, the riverside from the lane to the water, the platforms under their canopies.
    auto withMovers = [](std::vector<NamedMesh> meshes, const std::vector<std::pair<int, Vec3>>& at) {
        Mesh stage = meshes[0].mesh;
        for (const auto& [which, pos] : at) stage.Append(meshes[size_t(which)].mesh, Xform::Translate(pos));
        return stage;
    };
    all.push_back({"XFile/StageSelect/supermarket.x",
                   Miniature(withMovers(SupermarketMeshes(), {{1, {-500, 0, 1620}}, {1, {300, 0, 1620}}, {2, {-100, 0, 1830}}}),
                             {-1000, -1, -450}, {1000, 360, 2800}, 1.8f)});
    all.push_back({"XFile/StageSelect/riverside.x",
                   Miniature(withMovers(RiversideMeshes(), {{1, {-600, 300, 1030}}, {2, {700, 300, 1130}}}),
                             {-1400, -90, -600}, {1400, 700, 2600}, 1.6f)});
    all.push_back({"XFile/StageSelect/platform.x",
                   Miniature(withMovers(PlatformMeshes(), {{1, {2200, 0, 380}}}), {-700, -111, -380}, {3400, 440, 1360}, 1.6f)});
    return all;
}

}  // namespace assetgen::mesh

namespace assetgen {

bool BuildCourse2bStages(const std::string& root) {
    const std::filesystem::path dir = std::filesystem::path(root) / "stages";
    if (!MakeFolder(dir)) return false;
    bool ok = true;
    for (auto describe : {mesh::SupermarketDescription, mesh::RiversideDescription, mesh::PlatformDescription}) {
        const mesh::StageFile f = describe();
        ok = WriteFile((dir / (f.id + ".toml")).string(), std::vector<uint8_t>(f.toml.begin(), f.toml.end())) && ok;
    }
    return ok;
}

}  // namespace assetgen
