#!/usr/bin/env bash
# The ghost: a round sets stage 0's record, then the stage is played again with the same keys
# and seed. The ghost is in the state dump during the first flight, moves, and is where the
# player's can is on the same frame (the record's flight, in step), also in the fifth stroke's
# flight, after the record's can has been exchanged. With the ghost on and off
# the round ends in the same state (the ghost's own field aside) and leaves the same replay.
# --ghost with that replay is raced on stage 0 and refused on stage 1.
# usage: ghost_race.sh DRIVER ASSETS SCRIPT
set -uo pipefail
driver=$1 assets=$2 script=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$out/run/$d"; done
status=0
fail() { echo "$*"; status=1; }

"$driver" --assets "$out/run" --seed 1 --frames 4000 "$script" || { echo "the record's run failed"; exit 1; }
# The record's replay is named after the record (stage0-...).
record=$(ls "$out"/run/replays/stage0*.rpl 2>/dev/null | head -1)
[ -n "$record" ] && [ -s "$record" ] || { echo "no record set on stage 0"; exit 1; }
cp "$record" "$out/record.rpl"

race() {  # on|off
  printf '[general]\nghost = %s\n' "$1" > "$out/run/pomelane.ini"
  { grep -v '^#' "$script"; printf '430 state %s\n460 state %s\n3100 state %s\n' "$out/$1.430.json" "$out/$1.460.json" "$out/$1.3100.json"; } |
    sort -n -s -k1,1 > "$out/$1.script"
  "$driver" --assets "$out/run" --seed 1 --frames 4000 --round-state "$out/$1.round.json" --state "$out/$1.end.json" \
    "$out/$1.script" || fail "the race with the ghost $1 failed"
  cp "$out/run/replays/last.rpl" "$out/$1.rpl"
}
race on
race off

ghost() { grep -o '"ghost":\(null\|{[^}]*}\)' "$1"; }
can() { grep -o '"CanPos":\[[^]]*\]' "$1" | head -1 | sed 's/"CanPos"://'; }
for f in 430 460 3100; do  # 3100: a flight after the record's can exchange
  g=$(ghost "$out/on.$f.json")
  case $g in
    *'"Pos":'*) [ "$(printf '%s' "$g" | grep -o '\[[^]]*\]')" = "$(can "$out/on.$f.json")" ] ||
                  fail "frame $f: the ghost $g is not where the record's can was ($(can "$out/on.$f.json"))" ;;
    *) fail "frame $f: no ghost in the dump ($g)" ;;
  esac
  [ "$(ghost "$out/off.$f.json")" = '"ghost":null' ] || fail "frame $f: a ghost with the ghost off: $(ghost "$out/off.$f.json")"
done
[ "$(ghost "$out/on.430.json")" != "$(ghost "$out/on.460.json")" ] || fail "the ghost does not move: $(ghost "$out/on.460.json")"

strip() { sed 's/"ghost":\(null\|{[^}]*}\)//' "$1"; }
for f in round end; do
  [ -s "$out/on.$f.json" ] || fail "no $f state with the ghost on"
  [ "$(strip "$out/on.$f.json")" = "$(strip "$out/off.$f.json")" ] || fail "the $f state differs with the ghost on and off"
done
cmp -s "$out/on.rpl" "$out/off.rpl" || fail "the replays differ with the ghost on and off"

printf "[general]\nghost = off\n" > "$out/run/pomelane.ini"  # a replay chosen is raced all the same
printf '1 round 0 h0\n' > "$out/stage0.script"
printf '1 round 1 h0\n' > "$out/stage1.script"
# The option is off (the last race): a replay chosen on the command line is raced all the same.
"$driver" --assets "$out/run" --frames 60 --state "$out/chosen.json" --ghost "$out/record.rpl" "$out/stage0.script" \
  2> "$out/err0.txt" || fail "--ghost on its own stage failed: $(cat "$out/err0.txt")"
ghost "$out/chosen.json" | grep -q '"Stroke":0' || fail "--ghost on its own stage: no ghost at the start ($(ghost "$out/chosen.json"))"
"$driver" --assets "$out/run" --frames 60 --ghost "$out/record.rpl" "$out/stage1.script" 2> "$out/err1.txt"
rc=$?
[ $rc -eq 1 ] || fail "--ghost on another stage: exit status $rc, wanted 1"
[ "$(grep -c . "$out/err1.txt")" -eq 1 ] && grep -qF 'is a replay of stage "station", not of "bridge"' "$out/err1.txt" ||
  fail "--ghost on another stage said: $(cat "$out/err1.txt")"
[ $status -eq 0 ] && echo "the ghost races the record ($(ghost "$out/on.460.json")), touches nothing, and is refused on another stage"
exit $status
