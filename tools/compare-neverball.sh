#!/usr/bin/env bash
# Pomelane beside Neverball, a different game of the same kind on the same SDL2 + OpenGL
# stack, as a measuring stick: both under one Xvfb with Mesa's llvmpipe, 640 x 480 in a
# window, vsync off, one after the other in the same run, rendering as fast as they can.
#   Neverball: its title screen (a recorded ball run plays behind the menu), with `stats 1`
#              printing frames per second once a second; the mean of the seconds after the
#              first two.
#   Pomelane:  the script driver on the OpenGL device playing the stairs round from the start
#              point into the goal (tests/e2e/scripts/round_stage0.script: aiming, gauges,
#              five shots with their effects), every pass a frame (the fake clock lets each
#              one run): frames / wall seconds.
# Prints both figures and their ratio. Neverball is not a dependency of the game: install it
# for this comparison only (apt-get install neverball).
# usage: tools/compare-neverball.sh [BUILD-DIR]      (NEVERBALL_SECONDS=20 for Neverball's run)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
# Not SECONDS: that is bash's own count since the shell started, 0 here, and "timeout 0"
# would never stop Neverball.
seconds=${NEVERBALL_SECONDS:-20}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "NEVERBALL_SECONDS must be a whole number of seconds above 0"; exit 2; }
neverball=$(command -v neverball || echo /usr/games/neverball)
[ -x "$neverball" ] || { echo "neverball is not installed (apt-get install neverball)"; exit 2; }
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Neverball, with a settings file of its own in a private home.
mkdir -p "$work/home/.neverball"
printf 'fullscreen 0\nwidth 640\nheight 480\nvsync 0\nstats 1\n' > "$work/home/.neverball/neverballrc"
# Its figures go to a file, where the C library would hold them back in a buffer that a
# Neverball killed after the interrupt never writes: line buffering keeps every second's.
HOME="$work/home" timeout -s INT -k 5 "$seconds" stdbuf -oL -eL "$neverball" > "$work/neverball.txt" 2>&1 || true
nb=$(awk 'NF == 2 && $1 ~ /^[0-9]+$/ && $2 ~ /^[0-9.]+$/ { if (++n > 2) { sum += $1; k++ } }
          END { if (k) printf "%.1f", sum / k; else print "none" }' "$work/neverball.txt")

# Pomelane through the script driver, in a private copy of the asset tree.
mkdir "$work/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$build/assets/$d" "$work/run/$d"; done
printf '1 1\n' > "$work/run/data.txt"  # a 640 x 480 window, as Neverball's
script=tests/e2e/scripts/round_stage0.script
frames=$(awk '$1 ~ /^[0-9]+$/ { last = $1 } END { print last }' "$script")
t0=$(date +%s.%N)
"$build/pomelane-script" --gl --assets "$work/run" --state "$work/state.json" "$script" > /dev/null 2>&1
t1=$(date +%s.%N)
while IFS= read -r want; do  # the round went as the script has it
  grep -qF -- "$want" "$work/state.json" || echo "(the round did not go as scripted: no $want)"
done < <(sed -n 's/^#expect //p' "$script")
pm=$(awk -v f="$frames" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", f / (b - a) }')

echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Neverball, title screen:      $nb frames per second"
echo "Pomelane, a round on stage 0: $pm frames per second ($frames frames)"
awk -v p="$pm" -v n="$nb" 'BEGIN { if (n + 0 > 0) printf "ratio Pomelane / Neverball: %.2f\n", p / n }'
