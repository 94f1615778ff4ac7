#!/usr/bin/env bash
# `pomelane --ghost FILE` as a player starts it: the game itself, in a window of its own X
# server, from a folder with the asset tree beside it.
#   - A replay from another version of the game, and one of a stage this game lacks: exit
#     status 1 and one line on stderr naming the file; no round, no settings written.
#   - A good replay of stage 1 (the station): the game opens at that stage and waits for the
#     player's shot. Its window, once still, looks like the driver's picture of that stage's
#     round start and not like those of the other two stages.
# usage: ghost_command_line.sh GAME DRIVER ASSETS REPLAY (a human's replay of stage 0)
set -uo pipefail
game=$(realpath "$1") driver=$(realpath "$2") assets=$(realpath "$3") replay=$(realpath "$4")
work=$(mktemp -d)
running=""
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
mkdir "$work/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$work/run/$d"; done
# A copy of the program: it looks for its data beside itself, and keeps its settings there.
cp "$game" "$work/run/pomelane"
status=0
fail() { echo "$*"; status=1; }

grep -q '^play 1$' "$replay" && grep -q '^round ' "$replay" || { echo "$replay is not the replay this test knows"; exit 1; }
sed 's/^play 1$/play 2/' "$replay" > "$work/other-version.rpl"
awk '$1 == "round" { $3 = "no-such-stage" } { print }' "$replay" > "$work/other-stage.rpl"
refused() {  # FILE SAID
  local rc
  timeout 120 "$work/run/pomelane" --ghost "$1" > /dev/null 2> "$work/err.txt"
  rc=$?
  [ $rc -eq 1 ] || fail "--ghost $(basename "$1"): exit status $rc, wanted 1"
  [ "$(grep -c . "$work/err.txt")" -eq 1 ] && grep -qF -- "$1" "$work/err.txt" && grep -qF -- "$2" "$work/err.txt" ||
    fail "--ghost $(basename "$1") said '$(cat "$work/err.txt")', wanted one line naming the file and '$2'"
}
refused "$work/other-version.rpl" "is refused: it was recorded by game"
refused "$work/other-stage.rpl" "replay"
[ ! -e "$work/run/replays" ] || fail "a refused --ghost left replays behind: $(ls "$work/run/replays")"

# The driver's pictures of each stage's round start with the player waiting, at 640 x 480.
# Stage 1's with the same ghost at the start beside the can.
for stage in 0 1 2; do
  printf '1 round %d h0\n900 shot %s\n' "$stage" "$work/stage$stage.png" > "$work/stage$stage.script"
  ghost=()
  [ $stage -eq 0 ] && ghost=(--ghost "$replay")
  "$driver" --gl --assets "$work/run" --frames 901 "${ghost[@]}" "$work/stage$stage.script" > /dev/null 2>&1 ||
    { echo "the driver did not draw stage $((stage + 1))"; exit 1; }
done

# --scale 1: every frame whole, as the driver's pictures are; at its default a loaded machine
# would draw some frames smaller, and two looks would differ by that alone.
(cd / && exec "$work/run/pomelane" --scale 1 --ghost "$replay") > /dev/null 2> "$work/game.err" &
running=$!
window() { xdotool search --onlyvisible --name '^Pomelane$' 2>/dev/null | tail -1; }
# The round is open and waiting once two looks two seconds apart are all but the same (the
# gauge and the player's swing move a little).
deadline=$((SECONDS + 180)) still=""
while [ $SECONDS -lt $deadline ] && kill -0 "$running" 2>/dev/null; do
  id=$(window)
  if [ -n "$id" ] && timeout 10 import -window "$id" "$work/now.png" 2>/dev/null; then
    if [ -s "$work/before.png" ]; then
      d=$(compare -metric RMSE "$work/now.png" "$work/before.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
      awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' && { still=yes; break; }
    fi
    cp "$work/now.png" "$work/before.png"
  fi
  sleep 2
done
kill -0 "$running" 2>/dev/null || fail "the game with a good --ghost ended: $(cat "$work/game.err")"
[ -n "$still" ] || fail "the game's window never settled in 180 s"
if [ -n "$still" ]; then
  best="" bestd=""
  for stage in 0 1 2; do
    d=$(compare -metric RMSE "$work/now.png" "$work/stage$stage.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    echo "difference from stage $((stage + 1))'s round start: $d"
    if [ -z "$bestd" ] || awk -v d="$d" -v b="$bestd" 'BEGIN { exit !(d < b) }'; then best=$stage bestd=$d; fi
  done
  [ "$best" = 0 ] || fail "the game opened at stage $((best + 1)), not at the replay's stage 1"
  awk -v d="$bestd" 'BEGIN { exit !(d < 0.1) }' || fail "the game's window is far from the stage's round start ($bestd)"
fi
grep -q '^pomelane:' "$work/game.err" && fail "the game said: $(cat "$work/game.err")"
[ $status -eq 0 ] || { cp "$work/now.png" "$work"/stage?.png "${TMPDIR:-/tmp}/" 2>/dev/null &&
  echo "the last look and the stages' pictures: ${TMPDIR:-/tmp}/now.png, stage0.png to stage2.png"; }
[ $status -eq 0 ] && echo "--ghost refuses another version and a stage it lacks, and opens a good replay at its stage"
exit $status
