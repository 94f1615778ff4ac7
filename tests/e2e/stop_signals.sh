#!/usr/bin/env bash
# The script driver with a pad plugged in (SDL's controller subsystem running) stops on
# SIGTERM and on SIGINT: within a second of the signal it has ended, killed by that signal
# (not exiting with status 128 + its number, which a shell cannot tell from it: a Python
# parent waits for it and says which), with its state dump written, pads and all.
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
# Runs the driver as its child and writes how it ended, "signal N" or "exit N", to OUT;
# its process id goes to OUT.pid.
parent() {  # OUT ERR COMMAND...
  python3 -c '
import subprocess, sys
child = subprocess.Popen(sys.argv[3:], stdout=subprocess.DEVNULL, stderr=open(sys.argv[2], "w"))
open(sys.argv[1] + ".pid", "w").write(str(child.pid))
rc = child.wait()
open(sys.argv[1], "w").write("signal %d" % -rc if rc < 0 else "exit %d" % rc)
' "$@"
}
# The pad is plugged at frame 1 and holds A; the dump at frame 30 says the run is under way.
printf '1 pad a down\n30 state %s\n' "$work/running.json" > "$work/pad.script"
failures=0

for sig in TERM INT; do
  rm -f "$work/running.json" "$work/final.json" "$work/how" "$work/how.pid"
  parent "$work/how" "$work/err.txt" \
    "$driver" --assets "$work/run" --frames 100000000 --state "$work/final.json" "$work/pad.script" &
  waiter=$!
  for _ in $(seq 1 100); do
    [ -s "$work/how.pid" ] && break
    sleep 0.05
  done
  pid=$(cat "$work/how.pid" 2>/dev/null)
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
    wait "$waiter" 2>/dev/null
    pid=""
    echo "FAIL $sig: still running a second after the signal"
    failures=$((failures + 1))
    continue
  fi
  wait "$waiter"
  how=$(cat "$work/how" 2>/dev/null)
  pid=""
  want="signal $(kill -l "$sig")"
  ms=$(( (ended - sent) / 1000000 ))
  frame=$(grep -o '"Frame":[0-9]*' "$work/final.json" 2>/dev/null | head -1 | cut -d: -f2)
  problems=""
  [ "$how" = "$want" ] || problems+=" ended by '$how', not by '$want';"
  [ -n "$frame" ] && [ "$frame" -gt 30 ] || problems+=" no final state dump past frame 30 ('${frame}');"
  grep -q '"pads":{"Open":1, "KeysHeld":1' "$work/final.json" 2>/dev/null \
    || problems+=" the dump does not show the pad holding A;"
  if [ -n "$problems" ]; then
    echo "FAIL $sig:$problems"
    failures=$((failures + 1))
  else
    echo "ok   SIG$sig: ended $ms ms after the signal, by $how, state dumped at frame $frame"
  fi
done

echo "$failures failed"
[ $failures -eq 0 ]
