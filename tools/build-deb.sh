#!/usr/bin/env bash
# Builds the Debian package build/pomelane_<version>_amd64.deb from a fresh clone: installs
# what is missing, builds the game, its data and its icons for the /usr prefix, runs cpack.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build
cd build
cpack -G DEB
