#!/usr/bin/env bash
# A player's own stage keeps its record and its replay like a built-in stage, keyed by its id
# and the hash of its files: the record's replay plays back to the same end; once a file of
# the stage changes, that replay is refused with its reason, the old record stays in
# records.txt (nothing is lost) and the changed stage shows no record of its own.
# usage: player_stage_records.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$2
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/run/stages"
for d in XFile bitmap Wave Mid; do ln -s "$assets/$d" "$out/run/$d"; done
for f in "$assets"/stages/*; do ln -s "$f" "$out/run/stages/"; done
cp -r "$here/../../samples/stages/first-green" "$out/run/stages/first-green"
"$driver" --assets "$out/run" --state "$out/first.json" "$here/scripts/player_stage_human.script" ||
  { echo "the round on the player's stage failed"; exit 1; }
status=0
line=$(grep '^stage first-green@' "$out/run/records.txt")
[[ $line =~ ^stage\ first-green@[0-9a-f]+\ 1\ 3\ [0-9-]+$ ]] || { echo "no record of 1 stroke by character 3: '$line'"; exit 1; }
record=$(ls "$out/run/replays/"stage-first-green@*.rpl 2>/dev/null | head -n 1)
[ -s "$record" ] || { echo "the record has no replay"; exit 1; }
"$driver" --assets "$out/run" --replay "$record" || { echo "the record's replay does not play"; status=1; }

echo "# one line more" >> "$out/run/stages/first-green/stage.toml"
err=$("$driver" --assets "$out/run" --replay "$record" 2>&1 >/dev/null)
rc=$?
[ $rc -eq 1 ] || { echo "the changed stage's old replay: exit status $rc, wanted 1"; status=1; }
printf '%s' "$err" | grep -qF 'is refused: it is of stage "first-green" as it was before its files changed' ||
  { echo "the changed stage's old replay: said '$err'"; status=1; }
[ -e "$record" ] || { echo "the refused replay was moved"; status=1; }
printf '1 round first-green c3\n2 state %s\n' "$out/changed.json" > "$out/look.script"
"$driver" --assets "$out/run" --frames 2 "$out/look.script" || { echo "the changed stage does not start"; status=1; }
grep -qxF "$line" "$out/run/records.txt" || { echo "the old record was lost"; status=1; }
[ $status -eq 0 ] && echo "a player's stage keeps its record and replay; changed, it refuses the old replay"
exit $status
