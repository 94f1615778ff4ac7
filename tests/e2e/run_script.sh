#!/usr/bin/env bash
# Runs one driver script in a private copy of the asset tree (so each run has its own
# data.txt) and checks the results against the script's check lines:
#   #expect TEXT      TEXT appears in the final state dump, e.g. #expect "FinishFlg":2
#   #absent TEXT      TEXT does not appear in it
#   #expect@FILE TEXT, #absent@FILE TEXT
#                     the same for the dump FILE the script's "state" or "state-on" wrote
#   #match@FILE REGEX the dump FILE has a match for the extended regular expression REGEX
#   #data TEXT        data.txt holds exactly TEXT and a line feed after the run
#   #given-data TEXT  data.txt holds TEXT before the run
#   #given-ini LINE   pomelane.ini holds LINE before the run (one line each, in order)
#   #given-stage ID   the sample stage samples/stages/ID is a player's stage of the run
# usage: run_script.sh DRIVER SCRIPT ASSETS [driver options...]
set -uo pipefail
driver=$1 script=$2 assets=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid; do
  [ -e "$assets/$d" ] && ln -s "$assets/$d" "$out/run/$d"
done
# stages/ holds the built-in descriptions and, as sub-folders, the player's own stages.
mkdir "$out/run/stages"
for f in "$assets"/stages/*; do [ -e "$f" ] && ln -s "$f" "$out/run/stages/"; done
while IFS= read -r id; do
  cp -r "$(dirname "$0")/../../samples/stages/$id" "$out/run/stages/$id"
done < <(sed -n 's/^#given-stage //p' "$script")
given=$(sed -n 's/^#given-data //p' "$script")
[ -n "$given" ] && printf '%s\n' "$given" > "$out/run/data.txt"
grep -q '^#given-ini ' "$script" && sed -n 's/^#given-ini //p' "$script" > "$out/run/pomelane.ini"
"$driver" --assets "$out/run" "$@" --state "$out/state.json" "$script" || { echo "driver failed"; exit 1; }
status=0
while IFS= read -r want; do
  grep -qF -- "$want" "$out/state.json" || { echo "missing in state: $want"; status=1; }
done < <(sed -n 's/^#expect //p' "$script")
while IFS= read -r unwanted; do
  grep -qF -- "$unwanted" "$out/state.json" && { echo "in state, but must not be: $unwanted"; status=1; }
done < <(sed -n 's/^#absent //p' "$script")
# Dumps written on the way, in the run's folder (where the driver runs).
while read -r kind file text; do
  dump="$out/run/$file"
  [ -f "$dump" ] || { echo "no dump $file was written"; status=1; continue; }
  case $kind in
    expect) grep -qF -- "$text" "$dump" || { echo "missing in $file: $text"; status=1; } ;;
    absent) grep -qF -- "$text" "$dump" && { echo "in $file, but must not be: $text"; status=1; } ;;
    match) grep -qE -- "$text" "$dump" || { echo "no match in $file: $text"; status=1; } ;;
  esac
done < <(sed -n 's/^#\(expect\|absent\|match\)@\([^ ]*\) /\1 \2 /p' "$script")
while IFS= read -r want; do
  [ "$(cat "$out/run/data.txt" 2>/dev/null)" = "$want" ] || {
    echo "data.txt is '$(cat "$out/run/data.txt" 2>/dev/null)', wanted '$want'"; status=1; }
done < <(sed -n 's/^#data //p' "$script")
[ $status -eq 0 ] || { echo "state:"; cat "$out/state.json"; echo; }
exit $status
