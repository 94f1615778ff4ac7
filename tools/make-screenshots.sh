#!/usr/bin/env bash
# The store listing's screenshots, made with the script driver on the OpenGL device into
# docs/screenshots/: the title, aiming, the flight and the score table in English, and the
# same in Japanese (NAME-ja.png) where there are words on screen (the flight has none); and each
# stage of the second course at the tee in English (stage-ID.png).
# usage: tools/make-screenshots.sh [BUILD_DIR]   (needs a display: run under xvfb-run)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out=$(cd "$(dirname "$0")/.." && pwd)/docs/screenshots
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$out"

# shoot LANG SUFFIX: the four screens under LANGUAGE=LANG, written as NAME$SUFFIX.png.
shoot() {
  local lang=$1 suffix=$2
  cat > "$run/title.script" <<SCRIPT
10 tap Z
58 shot $out/title$suffix.png
SCRIPT
  cat > "$run/round.script" <<SCRIPT
1 round 1 h0 c3
200 shot $out/aiming$suffix.png
210 tap Z
250 tap Z
290 tap Z
330 tap Z
380 shot $run/flight.png
SCRIPT
  cat > "$run/score.script" <<SCRIPT
1 round 0 c0 c1 c2 c3
5 results 30 12 12 40
1290 shot $out/score$suffix.png
SCRIPT
  for s in title round score; do
    (cd "$build/assets" && env -u LC_ALL -u LC_MESSAGES -u LANG LANGUAGE="$lang" \
      "$build/pomelane-script" --gl --seed 3 "$run/$s.script" > /dev/null)
  done
}
shoot en ""
cp "$run/flight.png" "$out/flight.png"
shoot ja "-ja"
n=3
for id in shrine carpark rooftop supermarket riverside platform; do
  printf '1 round %d h0\n200 shot %s\n' "$n" "$run/$id.png" > "$run/tee.script"
  (cd "$build/assets" && env -u LC_ALL -u LC_MESSAGES -u LANG LANGUAGE=en \
    "$build/pomelane-script" --gl --seed 3 --frames 205 "$run/tee.script" > /dev/null)
  convert "$run/$id.png" -strip -define png:compression-level=9 -define png:compression-filter=5 "$out/stage-$id.png"
  n=$((n + 1))
done
ls "$out"
