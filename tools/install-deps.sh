#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its asset builder and its tests need, if missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libassimp-dev libfluidsynth-dev libfontconfig-dev zlib1g-dev libpng-dev libwebp-dev
  libjpeg-dev nettle-dev
  libtomlplusplus-dev
  libx11-dev libgl-dev libgl1-mesa-dri timgm6mb-soundfont fonts-vlgothic fonts-motoya-l-maruberi
  fonts-dejavu-core fonts-comfortaa fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev gettext libtomlplusplus-dev
  xvfb xauth imagemagick xdotool sox valgrind strace
  clang libclang-rt-14-dev
  dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
