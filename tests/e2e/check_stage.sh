#!/usr/bin/env bash
# pomelane --check-stage: the sample stage plays (exit 0), a broken copy of it does not (exit
# 1, its problem on a line naming the file, the line and the key), and a missing folder is
# not a stage (exit 1). No display and no asset tree are needed.
# usage: check_stage.sh POMELANE SOURCE_DIR
set -uo pipefail
game=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

out=$("$game" --check-stage "$src/samples/stages/first-green")
[ $? -eq 0 ] || fail "the sample stage does not play: $out"
[ "$out" = "$src/samples/stages/first-green: playable" ] || fail "sample: '$out'"

cp -r "$src/samples/stages/first-green" "$work/broken"
sed -i 's/^mesh = .*/mesh = "gone.obj"/' "$work/broken/stage.toml"
out=$("$game" --check-stage="$work/broken")
[ $? -eq 1 ] || fail "a stage without its mesh plays"
grep -qxF "$work/broken/stage.toml:4: mesh: \"gone.obj\" is missing" <<<"$out" || fail "broken: '$out'"
grep -qxF "$work/broken: not playable" <<<"$out" || fail "broken: no verdict in '$out'"

"$game" --check-stage "$work/nothing" >/dev/null
[ $? -eq 1 ] || fail "a missing folder plays"
exit $status
