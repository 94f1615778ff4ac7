#!/usr/bin/env bash
# Records a round with a driver script, plays back the replay the game saved for it, and
# checks that the replay ends exactly as the round did: every player's strokes, flags and
# can position, the stage, FinishFlg, the out-of-bounds sign, the traffic and the sounds the
# round made. Each extra TEXT must appear in the recorded round's state.
# usage: replay_matches.sh DRIVER ASSETS SCRIPT FRAMES SEED [TEXT...]
# PLAYBACK_OPTIONS (e.g. --gl) go to the playback run alone.
set -uo pipefail
driver=$1 assets=$2 script=$3 frames=$4 seed=$5
shift 5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$out/run/$d"; done
"$driver" --assets "$out/run" --seed "$seed" --frames "$frames" --round-state "$out/round.json" "$script" ||
  { echo "recording run failed"; exit 1; }
[ -s "$out/round.json" ] || { echo "the round did not finish within $frames frames"; exit 1; }
[ -s "$out/run/replays/last.rpl" ] || { echo "no replays/last.rpl"; exit 1; }
# Another seed for the driver: the replay must bring its own.
"$driver" --assets "$out/run" ${PLAYBACK_OPTIONS:-} --seed $((seed + 7919)) --state "$out/replay.json" --replay "$out/run/replays/last.rpl" ||
  { echo "replay run failed"; exit 1; }
status=0
for pattern in '"players":.*' '"roundSounds":{[^}]*}' '"FinishFlg":[0-9]*' '"StageNo":[0-9]*' '"LaneX":\[[^]]*\]' \
               '"ob":{[^}]*}' '"stageEnd":{[^}]*}'; do
  want=$(grep -o "$pattern" "$out/round.json") got=$(grep -o "$pattern" "$out/replay.json")
  [ -n "$want" ] && [ "$want" = "$got" ] || { echo "recorded: $want"; echo "replayed: $got"; status=1; }
done
for text in "$@"; do
  grep -qF -- "$text" "$out/round.json" || { echo "not in the recorded round: $text"; status=1; }
done
[ $status -eq 0 ] && echo "replay of $(basename "$script") matches ($(grep -c '' "$out/run/replays/last.rpl") lines)"
exit $status
