#!/usr/bin/env bash
# A records.txt the player cannot read is left as it is: a finished round that would set a
# record is not merged into an empty table and written over the records already there.
# Root reads a mode-000 file all the same, so as root the driver runs as nobody (with copies
# of it, the script and the asset tree, in case the build tree is out of nobody's reach).
# usage: records_unreadable.sh DRIVER ASSETS SCRIPT
set -uo pipefail
driver=$1 assets=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 711 "$work"
mkdir "$work/run"
for d in XFile bitmap Wave Mid stages; do cp -r "$assets/$d" "$work/run/$d"; done
cp "$driver" "$work/driver"
cp "$script" "$work/round.script"
# A better stage 0 and a stage 1 the round cannot touch.
records=$'pomelane-records 1\nstage 0 4 1 2001-01-01\nstage 1 7 2 2001-01-02'
printf '%s\n' "$records" > "$work/run/records.txt"
chmod 000 "$work/run/records.txt"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work/run"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as_player[@]}" "$work/driver" --assets "$work/run" --seed 1 --frames 4000 "$work/round.script" > /dev/null 2> "$work/err.txt"
rc=$?
status=0
grep -q "cannot read .*records.txt: Permission denied" "$work/err.txt" ||
  { echo "records.txt was not found unreadable (as $(id -un) through '${as_player[*]}')"; status=1; }
[ "$(cat "$work/run/records.txt")" = "$records" ] || { echo "records.txt changed to: $(cat "$work/run/records.txt")"; status=1; }
[ "$(stat -c %a "$work/run/records.txt")" = 0 ] || { echo "records.txt's mode changed"; status=1; }
[ -s "$work/run/replays/last.rpl" ] || { echo "the round's replay was not kept as replays/last.rpl"; status=1; }
[ $rc -eq 0 ] || { echo "driver exit $rc"; status=1; }
[ $status -eq 0 ] && echo "an unreadable records.txt is left as it is; the round's replay is still kept"
[ $status -ne 0 ] && sed 's/^/    /' "$work/err.txt" | grep -v "stays silent\|cannot open bitmap" | tail -5
exit $status
