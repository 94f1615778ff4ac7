#!/usr/bin/env bash
# The driver's --replay refuses what it cannot play exactly: exit status 1 and one line on
# stderr each; a damaged or truncated file is moved aside as NAME.bad, one of another format or
# play version is left as it is. A good replay after them still plays.
# usage: replay_refused.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$out/run/$d"; done
printf '1 round 1 c3\n' > "$out/cpu.script"
"$driver" --assets "$out/run" --frames 3000 "$out/cpu.script" || { echo "recording run failed"; exit 1; }
good="$out/run/replays/last.rpl"
[ -s "$good" ] || { echo "no replay recorded"; exit 1; }
sed 's/^play 1$/play 2/' "$good" > "$out/play2.rpl"
sed 's/^pomelane-replay 1$/pomelane-replay 3/' "$good" > "$out/format3.rpl"
head -n 5 "$good" > "$out/truncated.rpl"
sed 's/^seed .*/seed many/' "$good" > "$out/damaged.rpl"
status=0
check() {  # NAME SAID MOVED
  local err
  err=$("$driver" --assets "$out/run" --replay "$out/$1.rpl" 2>&1 >/dev/null)
  local rc=$?
  [ $rc -eq 1 ] || { echo "$1: exit status $rc, wanted 1"; status=1; }
  [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] && printf '%s' "$err" | grep -qF -- "$2" ||
    { echo "$1: said '$err', wanted one line with '$2'"; status=1; }
  if [ "$3" = moved ]; then
    [ -e "$out/$1.rpl.bad" ] && [ ! -e "$out/$1.rpl" ] || { echo "$1: not moved aside"; status=1; }
  else
    [ -e "$out/$1.rpl" ] && [ ! -e "$out/$1.rpl.bad" ] || { echo "$1: not left alone"; status=1; }
  fi
}
check play2 "is refused: it was recorded by game" kept
check format3 "is refused: its file format is 3" kept
check truncated "is damaged" moved
check damaged "is damaged (bad seed)" moved
"$driver" --assets "$out/run" --replay "$good" || { echo "the good replay no longer plays"; status=1; }
[ $status -eq 0 ] && echo "foreign replays refused, damaged ones moved aside"
exit $status
