#!/usr/bin/env bash
# The catalog test itself catches what it claims: on small source trees it passes a complete
# catalog and fails a missing, untranslated or fuzzy entry and an unmarked Japanese text.
# usage: catalog_checker.sh CATALOG_COMPLETE_SH
set -uo pipefail
checker=$1
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
status=0

# case NAME EXPECT(pass|fail) SOURCE PO [NOT_PLAYER_TEXT]
case_() {
  local name=$1 expect=$2 dir=$run/$1
  mkdir -p "$dir/src" "$dir/po"
  printf '%s\n' "$3" > "$dir/src/a.cpp"
  printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n%s\n' "$4" > "$dir/po/en.po"
  printf '%s\n' "${5-}" > "$dir/po/not-player-text.txt"
  local got=pass
  "$checker" "$dir" src > "$dir/out.txt" 2>&1 || got=fail
  [ "$got" = "$expect" ] || { echo "$name: wanted $expect, got $got:"; cat "$dir/out.txt"; status=1; }
}

src='const char* t[] = {N_("いち")}; void f() { g(_("に\n")); h("Ver.1"); }'
both=$'msgid "いち"\nmsgstr "one"\n\nmsgid "に\\n"\nmsgstr "two\\n"'
case_ complete pass "$src" "$both"
case_ missing fail "$src" $'msgid "いち"\nmsgstr "one"'
case_ untranslated fail "$src" $'msgid "いち"\nmsgstr ""\n\nmsgid "に\\n"\nmsgstr "two\\n"'
case_ fuzzy fail "$src" $'#, fuzzy\nmsgid "いち"\nmsgstr "one"\n\nmsgid "に\\n"\nmsgstr "two\\n"'
case_ unmarked fail "$src void k() { h(\"さん\"); }" "$both"
case_ listed pass "$src void k() { h(\"さん\"); }" "$both" "さん"
case_ scenery_file pass "$src void k() { h(\"さん\"); }" "$both" "file src/a.cpp"
[ $status -eq 0 ] && echo "the catalog test passes a complete catalog and fails each fault"
exit $status
