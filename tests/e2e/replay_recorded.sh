#!/usr/bin/env bash
# Plays a replay file kept from an earlier build: it must end exactly as the round it
# recorded (the driver compares every player's strokes, flags and can at the end).
# usage: replay_recorded.sh DRIVER ASSETS REPLAY
set -uo pipefail
driver=$1 assets=$2 replay=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$out/run/$d"; done
"$driver" --assets "$out/run" --state "$out/state.json" --replay "$replay" 2> "$out/err.txt"
rc=$?
cat "$out/err.txt"
[ $rc -eq 0 ] || { echo "the replay did not end as it was recorded (exit $rc)"; exit 1; }
grep -q '"Playing":0' "$out/state.json" || { echo "the replay was still playing at the end"; exit 1; }
echo "$(basename "$replay") ends as recorded"
