#!/usr/bin/env bash
# Pictures of the second course's stages at the tee, made with the script driver on the OpenGL
# device into docs/screenshots/stage-ID.png (640 x 480, English, one human player).
# usage: tools/make-stage-shots.sh [BUILD_DIR]   (needs a display: run under xvfb-run)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out=$(cd "$(dirname "$0")/.." && pwd)/docs/screenshots
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$out"
# The driver keeps records beside the asset tree it runs in: a folder of links keeps them here.
for d in XFile bitmap Wave Mid stages locale; do ln -s "$build/assets/$d" "$run/$d"; done
n=3
for id in shrine carpark rooftop supermarket riverside platform; do
  printf '1 round %d h0\n200 shot %s\n' "$n" "$run/$id.png" > "$run/tee.script"
  (cd "$run" && env -u LC_ALL -u LC_MESSAGES -u LANG LANGUAGE=en \
    "$build/pomelane-script" --gl --seed 3 --frames 205 "$run/tee.script" > /dev/null)
  convert "$run/$id.png" -strip -define png:compression-level=9 -define png:compression-filter=5 \
    "$out/stage-$id.png"
  n=$((n + 1))
done
ls -l "$out"/stage-*.png
