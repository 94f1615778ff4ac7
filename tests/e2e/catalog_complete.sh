#!/usr/bin/env bash
# Every catalog po/*.po is complete for the texts of the given source folders: the marked
# texts (_("...") and N_("...")) are extracted with xgettext, and each must have a catalog
# entry that is translated and not fuzzy. A string literal with Japanese in it that is not
# marked must be listed in po/not-player-text.txt (font names, scenery), or it fails too.
# usage: catalog_complete.sh SOURCE_DIR FOLDER...
set -uo pipefail
source_dir=$1; shift
cd "$source_dir" || exit 1
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
: > "$run/marked.pot"; : > "$run/all.strings"; : > "$run/marked.strings"; : > "$run/others.strings"
mapfile -t files < <(find "$@" -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "no sources in $*"; exit 1; }
xgettext --keyword=_ --keyword=N_ --from-code=UTF-8 --language=C++ -o "$run/marked.pot" "${files[@]}" ||
  { echo "xgettext failed"; exit 1; }
xgettext --keyword=_ --keyword=N_ --from-code=UTF-8 --language=C++ --stringtable-output \
  -o "$run/marked.strings" "${files[@]}"
status=0

# Each literal once, as the source writes it; with Japanese in it.
japanese() {
  perl -CSD -ne 'if (/^"((?:[^"\\]|\\.)*)" = /) { my $t = $1; print "$t\n" if $t =~ /[\x{3000}-\x{30FF}\x{4E00}-\x{9FFF}\x{FF00}-\x{FFEF}]/ }' "$1" |
    LC_ALL=C sort -u
}
japanese "$run/marked.strings" > "$run/marked.txt"
[ -s "$run/marked.txt" ] || { echo "no marked Japanese text found in $*"; status=1; }

# Unmarked Japanese: every literal of a scenery file, then the listed literals, are allowed.
list=po/not-player-text.txt
scenery=()
while read -r _ path; do scenery+=("$path"); done < <(grep '^file ' "$list")
others=()
for f in "${files[@]}"; do
  [[ " ${scenery[*]-} " == *" $f "* ]] || others+=("$f")
done
xgettext -a --from-code=UTF-8 --language=C++ --stringtable-output -o "$run/others.strings" "${others[@]}" 2> /dev/null
grep -v '^#' "$list" | grep -v '^file ' | grep -v '^$' | LC_ALL=C sort -u > "$run/allowed.txt"
japanese "$run/others.strings" | LC_ALL=C comm -23 - "$run/marked.txt" | LC_ALL=C comm -23 - "$run/allowed.txt" > "$run/unmarked.txt"
if [ -s "$run/unmarked.txt" ]; then
  echo "Japanese texts neither marked with _() or N_() nor listed in $list:"
  sed 's/^/  /' "$run/unmarked.txt"
  status=1
fi

catalogs=(po/*.po)
[ -e "${catalogs[0]}" ] || { echo "no catalogs in po/"; exit 1; }
for po in "${catalogs[@]}"; do
  stats=$(msgfmt --check-format --check-domain --statistics -o /dev/null "$po" 2>&1) ||
    { echo "$po does not compile: $stats"; status=1; continue; }
  case $stats in *fuzzy*|*untranslated*) echo "$po: $stats"; status=1 ;; esac
  # Fuzzy and untranslated entries count as missing.
  if ! msgcmp "$po" "$run/marked.pot" > "$run/cmp.txt" 2>&1; then
    echo "$po lacks texts of $*:"
    sed 's/^/  /' "$run/cmp.txt"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$(wc -l < "$run/marked.txt") marked texts in $*, all in ${catalogs[*]}; unmarked Japanese: only the listed"
exit $status
