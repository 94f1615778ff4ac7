#!/usr/bin/env bash
# data.txt when things go wrong: the game runs in a small memory file system that is full,
# then one that is read-only, then with a file size limit of 0 (the process is killed by
# SIGXFSZ in the middle of the write), then as a player who may write the folder but not read
# data.txt (and then pomelane.ini beside it). Each time the settings that were there ("1 1": window, music off) must survive
# whole; all but the killed one must still exit cleanly and say why on stderr. Mounting needs
# root: without it the case is skipped and says so. And a plain save is traced: the new bytes
# reach the disk (fsync) before they take data.txt's name, and the name before the run ends.
# usage: data_txt_faults.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$2
work=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
script="$work/quit.script"
printf '30 message escape\n100 tap Z\n' > "$script"

prepare() {  # DIR
  for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$1/$d"; done
  printf '1 1\n' > "$1/data.txt"
}

check() {  # NAME DIR RC WANT-CLEAN-EXIT
  local problems=""
  [ "$(cat "$2/data.txt")" = "1 1" ] || problems+=" data.txt is now '$(cat "$2/data.txt" 2>/dev/null)';"
  if [ "$4" = yes ]; then
    [ "$3" -eq 0 ] || problems+=" driver exit $3;"
    grep -q "cannot" "$work/err.txt" || problems+=" nothing said on stderr;"
  fi
  if [ -n "$problems" ]; then
    echo "FAIL $1:$problems"
    sed 's/^/    /' "$work/err.txt" | tail -5
    failures=$((failures + 1))
  else
    echo "ok   $1: $(grep -m1 'data.txt' "$work/err.txt" || echo "exit status $3")"
  fi
}

run() {  # DIR -> rc
  local rc=0
  "$driver" --assets "$1" "$script" > /dev/null 2> "$work/err.txt" || rc=$?
  echo $rc
}

# Full: 64 KiB, filled to the last block once the settings are in place.
mkdir "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
  mounted="$work/full"
  prepare "$work/full"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null
  check "full folder" "$work/full" "$(run "$work/full")" yes
  compgen -G "$work/full/data.txt.tmp*" > /dev/null && { echo "FAIL full folder: a temporary file left behind"; failures=$((failures + 1)); }
  umount "$work/full" && mounted=""

  # Read-only.
  mkdir "$work/ro"
  mount -t tmpfs -o size=64k tmpfs "$work/ro" && mounted="$work/ro"
  prepare "$work/ro"
  mount -o remount,ro "$work/ro"
  check "read-only folder" "$work/ro" "$(run "$work/ro")" yes
  umount "$work/ro" && mounted=""
else
  echo "skip full and read-only folders: cannot mount a tmpfs here (needs root)"
fi

# Killed during the write: with no file allowed to grow, the first byte written to the
# temporary file kills the driver (SIGXFSZ); the empty temporary file shows where it died.
mkdir "$work/killed"
prepare "$work/killed"
rc=0
(ulimit -f 0; exec "$driver" --assets "$work/killed" "$script" > /dev/null 2> /dev/null) || rc=$?
: > "$work/err.txt"
if [ $rc -ne $((128 + 25)) ] || ! compgen -G "$work/killed/data.txt.tmp-*" > /dev/null; then
  echo "FAIL killed: exit $rc, not killed by the size limit in the write of data.txt.tmp"
  failures=$((failures + 1))
fi
check "killed during the write" "$work/killed" "$rc" no

# Unreadable: data.txt of mode 000 in a folder the player owns. Root reads it all the same, so
# as root the driver runs as nobody (a copy of it, in case the build tree is out of nobody's
# reach; the asset tree may be too, and the game then plays without it).
mkdir "$work/locked"
prepare "$work/locked"
chmod 711 "$work"
cp "$driver" "$work/driver"
chmod 000 "$work/locked/data.txt"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$work/locked"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
rc=0
"${as_player[@]}" "$work/driver" --assets "$work/locked" "$script" > /dev/null 2> "$work/err.txt" || rc=$?
if grep -q "cannot read data.txt: Permission denied" "$work/err.txt"; then
  [ "$(stat -c %a "$work/locked/data.txt")" = 0 ] || { echo "FAIL unreadable: data.txt's mode changed"; failures=$((failures + 1)); }
  check "unreadable data.txt" "$work/locked" "$rc" yes
else
  echo "FAIL unreadable: the driver (as $(id -un) through '${as_player[*]}') did not find data.txt unreadable, exit $rc"
  sed 's/^/    /' "$work/err.txt" | tail -5
  failures=$((failures + 1))
fi

# Unreadable pomelane.ini beside a good data.txt: the player's options are left as they are,
# not replaced by the defaults at exit.
mkdir "$work/locked_ini"
prepare "$work/locked_ini"
printf '[sound]\nmusic = 3\n' > "$work/locked_ini/pomelane.ini"
chmod 000 "$work/locked_ini/pomelane.ini"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work/locked_ini"
rc=0
"${as_player[@]}" "$work/driver" --assets "$work/locked_ini" "$script" > /dev/null 2> "$work/err.txt" || rc=$?
ini_problems=""
grep -q "cannot read .*pomelane.ini: Permission denied" "$work/err.txt" || ini_problems+=" not found unreadable;"
[ "$(stat -c %a "$work/locked_ini/pomelane.ini")" = 0 ] || ini_problems+=" its mode changed;"
[ "$(cat "$work/locked_ini/pomelane.ini")" = "$(printf '[sound]\nmusic = 3')" ] || ini_problems+=" its text changed;"
[ "$rc" -eq 0 ] || ini_problems+=" driver exit $rc;"
if [ -n "$ini_problems" ]; then
  echo "FAIL unreadable pomelane.ini:$ini_problems"
  sed 's/^/    /' "$work/err.txt" | tail -5
  failures=$((failures + 1))
else
  echo "ok   unreadable pomelane.ini: $(grep -m1 'pomelane.ini' "$work/err.txt")"
fi

# Synced: the system calls of a plain save, in order: a new temporary file made with O_EXCL,
# the bytes written to it, fsync of that very file before it is closed, the rename over
# data.txt, then the folder opened and fsync'd before it is closed, with no other save's calls
# in between (a descriptor number is used again once closed: each step is tied to its own).
mkdir "$work/synced"
prepare "$work/synced"
strace -o "$work/trace.txt" -e trace=openat,write,fsync,close,rename,renameat,renameat2 \
  "$driver" --assets "$work/synced" "$script" > /dev/null 2> "$work/err.txt"
step=$(awk '
  done { next }
  step == 0 && /^openat\(.*"data\.txt\.tmp-[^"]*", [^)]*O_EXCL.*= [0-9]+$/ {
    match($0, /"data\.txt\.tmp-[^"]*"/); tmp = substr($0, RSTART, RLENGTH); fd = $NF; step = 1; next }
  step == 1 && index($0, "write(" fd ", \"1 1\\n\", 4)") == 1 && $NF == 4 { step = 2; next }
  step == 2 && $0 ~ "^fsync\\(" fd "\\) += 0$" { step = 3; next }
  (step == 1 || step == 2) && $0 ~ "^close\\(" fd "\\)" { done = 1; next }
  step == 3 && index($0, "rename(" tmp ", \"data.txt\") = 0") == 1 { step = 4; next }
  step == 4 && /^openat\(AT_FDCWD, "\.", .*O_DIRECTORY.*= [0-9]+$/ { dir = $NF; step = 5; next }
  step == 5 && $0 ~ "^fsync\\(" dir "\\) += 0$" { step = 6; done = 1; next }
  step == 5 && $0 ~ "^close\\(" dir "\\)" { done = 1; next }
  step >= 3 && (/^openat\(.*\.tmp-/ || /^rename/) { done = 1 }
  END { print step }' "$work/trace.txt")
steps=("no O_EXCL temporary file" "no write of '1 1' to it" "no fsync of it" "no rename over data.txt"
  "the folder not opened after the rename" "no fsync of the folder")
if [ "$step" = 6 ]; then
  echo "ok   synced: temporary file made with O_EXCL, written, fsync'd, renamed over data.txt, folder fsync'd"
else
  echo "FAIL synced: ${steps[$step]}; the save's calls were:"
  grep -E 'data\.txt|fsync|write|O_DIRECTORY' "$work/trace.txt" | tail -8 | sed 's/^/    /'
  failures=$((failures + 1))
fi

echo "$failures failed"
[ $failures -eq 0 ]
