#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb on a display number it finds free itself
# (-displayfd), gone when the command ends. The display tests run side by side (ctest -j2)
# this way, each with its own screen, focus and windows, whether or not a DISPLAY is set.
# usage: own_display.sh COMMAND [ARGS...]
set -uo pipefail
work=$(mktemp -d)
xvfb="" child=""
cleanup() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# -noreset: a client leaving (a probe, a game the test started and ended) must not reset the
# server under the next one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
# The number is written once the server takes connections.
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if ! [ -s "$work/display" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
"$@" &
child=$!
wait "$child"
status=$?
child=""
exit $status
