#!/usr/bin/env bash
# The Neverball comparison ends on its own: a stand-in neverball that never quits (and shrugs
# off the interrupt) is stopped after NEVERBALL_SECONDS, the run goes on to its figures, and
# nothing of it is left running. Like Neverball, the stand-in prints through the C library,
# which holds output to a file back in a buffer: its figures must arrive all the same. The
# driver is a stand-in too; the tool needs Xvfb.
# usage: compare_neverball_ends.sh TOOL
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build/assets"
cat > "$work/stand_in.c" <<'STUB'
#include <signal.h>
#include <stdio.h>
#include <unistd.h>
int main(void) {
    signal(SIGINT, SIG_IGN);
    for (;;) {
        printf("60 16.7\n");
        usleep(200000);
    }
}
STUB
cc -o "$work/stand_in" "$work/stand_in.c" || exit 1
cat > "$work/bin/neverball" <<STUB
#!/bin/sh
echo \$\$ > "$work/neverball.pid"
exec "$work/stand_in"
STUB
printf '#!/bin/sh\nexit 0\n' > "$work/build/pomelane-script"
chmod +x "$work/bin/neverball" "$work/build/pomelane-script"

start=$(date +%s)
out=$(PATH="$work/bin:$PATH" NEVERBALL_SECONDS=2 timeout 60 "$tool" "$work/build" 2>&1)
rc=$?
took=$(($(date +%s) - start))
status=0
[ $rc -eq 0 ] || { echo "the tool ended with $rc after $took s (124: it did not end)"; status=1; }
[ "$took" -le 30 ] || { echo "the tool took $took s for a 2 s run"; status=1; }
grep -q 'Neverball, title screen: *60.0 frames per second' <<< "$out" || { echo "no Neverball figure"; status=1; }
pid=$(cat "$work/neverball.pid" 2>/dev/null)
[ -n "$pid" ] || { echo "the stand-in neverball never ran"; status=1; }
running() {  # PID: alive and not merely waiting to be reaped
  [ -r "/proc/$1/stat" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]
}
if [ -n "$pid" ]; then
  for _ in $(seq 30); do running "$pid" || break; sleep 0.1; done
  running "$pid" && { echo "neverball $pid still runs"; kill -9 "$pid"; status=1; }
fi
[ $status -eq 0 ] || sed 's/^/    /' <<< "$out"
exit $status
