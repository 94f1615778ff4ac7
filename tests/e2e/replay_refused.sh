#!/usr/bin/env bash
# The driver's --replay refuses what it cannot play exactly, and a replay cannot lie: exit
# status 1 and one line on stderr each. A file named on the command line is only read, never
# moved, whatever it holds (even the records). A good replay after them still plays, and a
# save's leftover temporary file beside data.txt is gone after a run.
# usage: replay_refused.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$out/run/$d"; done
printf '1 round 1 c3\n' > "$out/cpu.script"
echo half > "$out/run/data.txt.tmp-k1lLed"
printf 'pomelane-records 1\nstage 0 5 3 2026-12-13\n' > "$out/run/records.txt"
"$driver" --assets "$out/run" --frames 3000 "$out/cpu.script" || { echo "recording run failed"; exit 1; }
good="$out/run/replays/last.rpl"
[ -s "$good" ] || { echo "no replay recorded"; exit 1; }
status=0
[ ! -e "$out/run/data.txt.tmp-k1lLed" ] || { echo "a killed save's temporary file was not removed"; status=1; }
frames=$(sed -n 's/^frames //p' "$good")
sed 's/^play 1$/play 2/' "$good" > "$out/play2.rpl"
sed 's/^pomelane-replay 1$/pomelane-replay 3/' "$good" > "$out/format3.rpl"
sed 's/^game .*/game 1\x1b[31m/; s/^play 1$/play 2/' "$good" > "$out/escape.rpl"
head -n 5 "$good" > "$out/truncated.rpl"
sed 's/^seed .*/seed many/' "$good" > "$out/damaged.rpl"
sed 's/^frames .*/frames 100000000/' "$good" > "$out/huge.rpl"
# Lies: keys past the round's end, keys that stop before it, strokes it did not take.
awk -v n="$frames" '/^frames /{print "frames " n + 3000; next} /^outcome /{print "k 3000 0"} {print}' "$good" > "$out/past.rpl"
awk -v n="$frames" '/^frames /{print "frames " n - 1; next} /^k /{if (k) print k; k=$0; next}
  /^outcome /{split(k, w, " "); if (w[2] > 1) print "k " w[2] - 1 " " w[3]; k=""} {print}' "$good" > "$out/short.rpl"
sed 's/^result [0-9]* [0-9]* [0-9]* /result 1 1 1 /' "$good" > "$out/strokes.rpl"
# The stage by its name (the second file format): a stage the game does not have, one whose
# files have changed since (another content hash), a course of another length.
sed 's/^pomelane-replay 1$/pomelane-replay 2/; s/^round 0 1 /round 0 bridge /' "$good" > "$out/named.rpl"
sed 's/^round 0 bridge /round 0 nowhere /' "$out/named.rpl" > "$out/nowhere.rpl"
sed 's/^round 0 bridge /round 0 bridge@0abc /' "$out/named.rpl" > "$out/changed.rpl"
sed 's/^result \([0-9]*\) /result \1 0 0 0 /' "$out/named.rpl" > "$out/six.rpl"
cp "$out/run/records.txt" "$out/records.before"
mkfifo "$out/fifo.rpl"
check() {  # FILE SAID
  local err rc
  err=$(timeout 60 "$driver" --assets "$out/run" --replay "$1" 2>&1 >/dev/null)
  rc=$?
  [ $rc -eq 1 ] || { echo "$1: exit status $rc, wanted 1"; status=1; }
  [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] && printf '%s' "$err" | grep -qF -- "$2" ||
    { echo "$1: said '$err', wanted one line with '$2'"; status=1; }
  [ -e "$1" ] && [ ! -e "$1.bad" ] || { echo "$1: not left as it is"; status=1; }
}
check "$out/play2.rpl" "is refused: it was recorded by game"
check "$out/format3.rpl" "is refused: its file format is 3"
check "$out/escape.rpl" 'recorded by game 1\x1B[31m, which'
check "$out/truncated.rpl" "is damaged"
check "$out/damaged.rpl" "is damaged (bad seed)"
check "$out/huge.rpl" "is damaged (bad frame count"
check "$out/past.rpl" "does not play as recorded: its round was over on frame $frames, but it holds $((frames + 3000)) frames"
check "$out/short.rpl" "does not play as recorded: its keys ran out on frame $((frames - 1)) before its round was over"
check "$out/strokes.rpl" "does not play as recorded: the round it recorded ended otherwise"
check "$out/fifo.rpl" "it is not a regular file"
check "$out/nowhere.rpl" 'is refused: it is of stage "nowhere", which this game does not have'
check "$out/changed.rpl" 'is refused: it is of stage "bridge" as it was before its files changed'
check "$out/six.rpl" 'is refused: it keeps the strokes of 6 stages, and the course of stage "bridge" has 3'
"$driver" --assets "$out/run" --replay "$out/named.rpl" || { echo "the replay naming its stage does not play"; status=1; }
check "$out/run/records.txt" "is damaged (not a replay)"
cmp -s "$out/run/records.txt" "$out/records.before" || { echo "records.txt changed"; status=1; }
"$driver" --assets "$out/run" --replay "$good" || { echo "the good replay no longer plays"; status=1; }
[ $status -eq 0 ] && echo "foreign, damaged and lying replays refused, each left as it is"
exit $status
