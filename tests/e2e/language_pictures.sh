#!/usr/bin/env bash
# The language on screen, end to end on the OpenGL device: the options screen is shot in a
# copy of the asset tree that holds English words for its sheet (the whole sheet negated, so
# it shows) and the English catalog. Nothing set and LANG=C give the very same picture (the original sheet
# and texts); LANG=en_US.UTF-8 (a locale this machine need not have) gives the English sheet
# and text; a damaged catalog gives one line on stderr and the original picture.
# usage: language_pictures.sh DRIVER ASSETS
set -uo pipefail
driver=$1 assets=$(cd "$2" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
tree=$run/tree
mkdir -p "$tree/bitmap/en" "$tree/locale/en/LC_MESSAGES"
for d in XFile Wave Mid stages; do ln -s "$assets/$d" "$tree/$d"; done
for f in "$assets"/bitmap/*.bmp; do ln -s "$f" "$tree/bitmap/"; done
convert "$assets/bitmap/Select.bmp" -negate -define webp:lossless=true "$tree/bitmap/en/Select.webp" ||
  { echo "cannot make the sheet"; exit 1; }
cp "$assets/locale/en/LC_MESSAGES/pomelane.mo" "$tree/locale/en/LC_MESSAGES/" || { echo "no English catalog"; exit 1; }
printf '300 tap Z\n380 tap Down\n420 tap Z\n480 shot %s\n' "$run/shot.png" > "$run/options.script"

# shoot NAME VAR=VALUE...: the options screen with only these locale variables set.
shoot() {
  local name=$1; shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" \
    "$driver" --gl --assets "$tree" "$run/options.script" 2> "$run/$name.err" > /dev/null ||
    { echo "driver failed for $name:"; cat "$run/$name.err"; exit 1; }
  mv "$run/shot.png" "$run/$name.png"
}
# differing X Y W H A B: how many pixels of the region differ between shots A and B.
differing() {
  compare -metric AE -crop "$3x$4+$1+$2" "$run/$5.png" "$run/$6.png" null: 2>&1 | cut -d' ' -f1
}

shoot unset
shoot c LANG=C
shoot english LANG=en_US.UTF-8
status=0
n=$(differing 0 0 640 480 unset c)
[ "$n" = 0 ] || { echo "LANG=C changed $n pixels of the options screen"; status=1; }
grep -q "bitmap/en" "$run/c.err" && { echo "LANG=C looked at the English sheets"; status=1; }
# The option captions come from the sheet; the notice under them is drawn with a font.
sheet=$(differing 40 270 400 130 unset english)
notice=$(differing 40 408 560 16 unset english)
[ "$sheet" -gt 1000 ] || { echo "English: the option captions did not change ($sheet pixels)"; status=1; }
[ "$notice" -gt 200 ] || { echo "English: the notice did not change ($notice pixels)"; status=1; }

printf 'not a catalog' > "$tree/locale/en/LC_MESSAGES/pomelane.mo"
rm "$tree/bitmap/en/Select.webp"
shoot damaged LANG=en_US.UTF-8
n=$(differing 0 0 640 480 unset damaged)
[ "$n" = 0 ] || { echo "a damaged catalog changed $n pixels"; status=1; }
[ "$(grep -c 'pomelane.mo' "$run/damaged.err")" = 1 ] ||
  { echo "a damaged catalog wants one line on stderr:"; cat "$run/damaged.err"; status=1; }

[ $status -eq 0 ] && echo "LANG=C as nothing set; English: $sheet sheet pixels and $notice notice pixels changed; damaged catalog: $(grep pomelane.mo "$run/damaged.err")"
exit $status
