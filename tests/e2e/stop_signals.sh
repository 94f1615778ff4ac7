#!/usr/bin/env bash
# The script driver with a pad plugged in (SDL's controller subsystem running) stops on
# SIGTERM and on SIGINT: within a second of the signal it has ended, killed by that signal
# (status 128 + its number), with its state dump written, pads and all.
# usage: stop_signals.sh DRIVER ASSETS
set -uo pipefail
set -m  # a background job of a script would otherwise start with SIGINT ignored
driver=$1 assets=$2
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$work/run/$d"; done
# The pad is plugged at frame 1 and holds A; the dump at frame 30 says the run is under way.
printf '1 pad a down\n30 state %s\n' "$work/running.json" > "$work/pad.script"
failures=0

for sig in TERM INT; do
  rm -f "$work/running.json" "$work/final.json"
  "$driver" --assets "$work/run" --frames 100000000 --state "$work/final.json" "$work/pad.script" \
    > /dev/null 2> "$work/err.txt" &
  pid=$!
  for _ in $(seq 1 600); do
    [ -s "$work/running.json" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/running.json" ]; then
    echo "FAIL $sig: the run never reached frame 30"
    sed 's/^/    /' "$work/err.txt" | tail -5
    failures=$((failures + 1))
    continue
  fi
  sleep 0.2
  sent=$(date +%s%N)
  kill -s "$sig" "$pid"
  ended=""
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { ended=$(date +%s%N); break; }
    sleep 0.01
  done
  if [ -z "$ended" ]; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    echo "FAIL $sig: still running a second after the signal"
    failures=$((failures + 1))
    continue
  fi
  wait "$pid"
  rc=$?
  pid=""
  want=$((128 + $(kill -l "$sig")))
  ms=$(( (ended - sent) / 1000000 ))
  frame=$(grep -o '"Frame":[0-9]*' "$work/final.json" 2>/dev/null | head -1 | cut -d: -f2)
  problems=""
  [ "$rc" -eq "$want" ] || problems+=" exit status $rc, not $want;"
  [ -n "$frame" ] && [ "$frame" -gt 30 ] || problems+=" no final state dump past frame 30 ('${frame}');"
  grep -q '"pads":{"Open":1, "KeysHeld":1' "$work/final.json" 2>/dev/null \
    || problems+=" the dump does not show the pad holding A;"
  if [ -n "$problems" ]; then
    echo "FAIL $sig:$problems"
    failures=$((failures + 1))
  else
    echo "ok   SIG$sig: ended $ms ms after the signal, status $rc, state dumped at frame $frame"
  fi
done

echo "$failures failed"
[ $failures -eq 0 ]
