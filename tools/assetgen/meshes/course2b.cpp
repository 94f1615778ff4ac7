// Stages 6 to 8 together: their meshes and previews for the mesh part of the builder, and their
// descriptions written into stages/.
#include "meshes/course2b.h"

namespace assetgen::mesh {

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
    bool ok = true;
    for (auto describe : {mesh::SupermarketDescription, mesh::RiversideDescription, mesh::PlatformDescription}) {
        const mesh::StageFile f = describe();
        ok = WriteStageText(root, f.id + ".toml", f.toml) && ok;
    }
    return ok;
}

}  // namespace assetgen
