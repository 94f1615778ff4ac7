// pomelane-assets ROOT: builds the asset tree into ROOT, with the picture sheets lettered once
// more in the language of each catalog the build compiled into ROOT/locale.
// pomelane-assets --icons DIR: draws the desktop icons into DIR.
#include <cstdio>

#include "assetgen.h"
#include "meshes/course2.h"
#include "meshes/course2b.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") return assetgen::BuildIcons(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: pomelane-assets ROOT | --icons DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = assetgen::BuildMeshes(root);
    ok = assetgen::BuildPictures(root) && ok;
    ok = assetgen::BuildSounds(root) && ok;
    ok = assetgen::BuildMusic(root) && ok;
    ok = assetgen::BuildStages(root) && ok;
    ok = assetgen::BuildCourseTwoStages(root) && ok;
    ok = assetgen::BuildCourse2bStages(root) && ok;
    return ok ? 0 : 1;
}
