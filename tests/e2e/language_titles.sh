#!/usr/bin/env bash
# The title in the player's language from LANG alone, with locales this machine need not have:
# under de_DE.UTF-8, fr_FR.UTF-8, ru_RU.UTF-8 and zh_CN.UTF-8 the menu and the notice along the
# foot of the screen differ from the original's and from each other's, and nothing is said on
# stderr about a missing catalog.
# usage: language_titles.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$(cd "$2" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
printf '10 tap Z\n58 shot %s\n' "$run/shot.png" > "$run/title.script"

shoot() {  # NAME VAR=VALUE...
  local name=$1; shift
  (cd "$assets" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" \
    "$driver" --gl "$run/title.script" 2> "$run/$name.err" > /dev/null) ||
    { echo "driver failed for $name:"; cat "$run/$name.err"; exit 1; }
  mv "$run/shot.png" "$run/$name.png"
}
differing() {  # X Y W H A B
  compare -metric AE -crop "$3x$4+$1+$2" "$run/$5.png" "$run/$6.png" null: 2>&1 | cut -d' ' -f1
}

shoot original
langs=(de_DE fr_FR ru_RU zh_CN)
for l in "${langs[@]}"; do shoot "$l" LANG="$l.UTF-8"; done
status=0
summary=""
for l in "${langs[@]}"; do
  if grep -q . "$run/$l.err"; then echo "$l: stderr says:"; cat "$run/$l.err"; status=1; fi
  menu=$(differing 200 240 240 170 original "$l")
  notice=$(differing 60 455 540 18 original "$l")
  [ "$menu" -gt 1500 ] || { echo "$l: the title menu is the original's ($menu pixels differ)"; status=1; }
  [ "$notice" -gt 100 ] || { echo "$l: the notice is the original's ($notice pixels differ)"; status=1; }
  summary+=" $l: menu $menu, notice $notice;"
done
for a in 0 1 2 3; do
  for b in $(seq $((a + 1)) 3); do
    n=$(differing 200 240 240 170 "${langs[$a]}" "${langs[$b]}")
    [ "$n" -gt 1500 ] || { echo "${langs[$a]} and ${langs[$b]} show the same menu"; status=1; }
  done
done
[ $status -eq 0 ] && echo "pixels changed from the original title:$summary"
exit $status
