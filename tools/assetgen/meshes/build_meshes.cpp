// The mesh part of the asset builder: every model the game opens, written into XFile/.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "assetgen.h"
#include "meshes/course2.h"
#include "meshes/course2b.h"
#include "meshes/models.h"
#include "meshes/xfile.h"

namespace assetgen {

bool BuildMeshes(const std::string& root) {
    using namespace mesh;
    // Each entry returns one family's meshes, each with its path under ROOT; a new family is
    // written only once it is listed here.
    std::vector<std::vector<NamedMesh> (*)()> families = {
        StageMeshes, CharacterMeshes, CanMeshes, CarMeshes,
        SkyMeshes,   ArrowMeshes,     PreviewMeshes, EndingMeshes,
        CourseTwoMeshes,
        Course2bMeshes,
    };
    bool ok = true;
    for (auto family : families)
        for (const NamedMesh& nm : family()) {
            std::filesystem::path path = std::filesystem::path(root) / nm.file;
            std::error_code ec;
            // The mesh's folder, such as XFile/StageSelect, is made first; if that fails, only
            // this mesh is skipped.
            std::filesystem::create_directories(path.parent_path(), ec);
            if (ec) {
                std::fprintf(stderr, "pomelane-assets: cannot make %s: %s\n",
                             path.parent_path().c_str(), ec.message().c_str());
                ok = false;
                continue;
            }
            // WriteXFile runs before && ok, so an earlier failure never stops later meshes from
            // being written.
            ok = WriteXFile(path.string(), nm.mesh) && ok;
        }
    return ok;
}

}  // namespace assetgen
