// The asset builder: writes the whole asset tree (XFile/, bitmap/, Wave/, Mid/) from code,
// deterministically. Each part returns false (after saying why on stderr) when it failed.
#pragma once

#include <string>

namespace assetgen {

bool BuildMeshes(const std::string& root);    // XFile/
// bitmap/, and bitmap/<lang>/ for each catalog in ROOT/locale (none: the originals only).
bool BuildPictures(const std::string& root);
bool BuildSounds(const std::string& root);    // Wave/
bool BuildMusic(const std::string& root);     // Mid/
bool BuildStages(const std::string& root);    // stages/: the built-in courses' descriptions
// The desktop icons, ROOT/<size>x<size>/pomelane.png: not part of the asset tree.
bool BuildIcons(const std::string& root);

}  // namespace assetgen
