#!/usr/bin/env bash
# The game as a player gets it: the Debian package is built from the build tree, checked by
# lintian, desktop-file-validate, appstreamcli and man, and unpacked into a temporary root.
# From an unrelated folder, with a temporary HOME and under the display, the game starts
# through the Exec line of its desktop entry, reaches the title and on Escape writes
# $HOME/.config/pomelane/data.txt, its new folders private (0700); nothing under the unpacked
# root changes. Then bad input: no asset tree anywhere, a config folder that cannot be made, a
# damaged data.txt, a relative HOME and XDG_CONFIG_HOME (needs root: the password file's home
# is stood in for by a folder of the test's, mounted over it in a namespace of the run's own).
# usage: install_test.sh BUILD_DIR   (needs DISPLAY: run under xvfb-run)
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
ok() { echo "ok   $*"; }

[ -n "${DISPLAY:-}" ] || { echo "FAIL no DISPLAY: run this test under xvfb-run"; exit 1; }

# The package, written outside the build tree.
if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$work/pkg" > "$work/cpack.txt" 2>&1); then
  cat "$work/cpack.txt"
  echo "FAIL cpack"
  exit 1
fi
deb=$(ls "$work"/pkg/pomelane_*_amd64.deb 2>/dev/null | head -1)
[ -f "$deb" ] || { echo "FAIL no pomelane_<version>_amd64.deb written"; exit 1; }
ok "package $(basename "$deb"), $(stat -c %s "$deb") bytes"

root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL dpkg-deb -x"; exit 1; }
desktop="$root/usr/share/applications/pomelane.desktop"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)

# The checkers: an error from any of them fails the test.
lintian --fail-on error "$deb" > "$work/lintian.txt" 2>&1 && ok "lintian: no error" \
  || { sed 's/^/    /' "$work/lintian.txt"; fail "lintian"; }
grep -E '^[EW]: ' "$work/lintian.txt" | sed 's/^/    /'
desktop-file-validate "$desktop" > "$work/dfv.txt" 2>&1 && ok "desktop-file-validate" \
  || { sed 's/^/    /' "$work/dfv.txt"; fail "desktop-file-validate"; }
appstreamcli validate --no-net "$metainfo" > "$work/as.txt" 2>&1 && ok "appstreamcli validate --no-net" \
  || { sed 's/^/    /' "$work/as.txt"; fail "appstreamcli validate"; }
man_page="$root/usr/share/man/man6/pomelane.6.gz"
if [ -f "$man_page" ] && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" > "$work/man.txt" 2> "$work/man-err.txt" \
  && grep -q "^FILES" "$work/man.txt" && grep -q "XDG_CONFIG_HOME/pomelane/data.txt" "$work/man.txt"; then
  ok "man -l renders the page"
else
  fail "man -l $man_page"
fi
sed 's/^/    man: /' "$work/man-err.txt" 2>/dev/null
# One version everywhere: the package, the metainfo's release, --version.
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
"$root/usr/games/pomelane" --version | grep -qx "pomelane $version" || fail "--version does not say $version"
"$root/usr/games/pomelane" --version | grep -q "GPL-3.0-or-later" || fail "--version does not name the licence"
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/pomelane.png"
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$icon")"
done

# Every catalog of po/ with its lettered sheets, and the faces its language needs.
for po in "$(dirname "$0")"/../../po/*.po; do
  lang=$(basename "$po" .po)
  [ -f "$root/usr/share/locale/$lang/LC_MESSAGES/pomelane.mo" ] || fail "no $lang catalog in the package"
  for words in Select.webp 2x/Select.webp; do
    [ -f "$root/usr/share/games/pomelane/bitmap/$lang/$words" ] || fail "no $lang words ($words) in the package"
  done
done
size=$(stat -c %s "$deb")
[ "$size" -lt 25000000 ] || fail "the package is $size bytes, not under 25 MB"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libwebp* ]] || fail "the package does not depend on libwebp"
for font in fonts-vlgothic fonts-motoya-l-maruberi fonts-comfortaa fonts-wqy-microhei; do
  [[ "$depends" == *"$font"* ]] || fail "the package does not depend on $font"
done

# What the unpacked root holds, to be compared after the runs.
snapshot() { (cd "$root" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 md5sum); }
snapshot > "$work/before.txt"

# The Exec line's command, looked up on a PATH that holds the unpacked games folder.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a exec_words <<< "$exec_line"

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"

# Starts the game (GAME_ENV and the Exec line), waits for the title, presses Escape, waits for
# the exit. Sets rc; stderr lands in $work/err.txt. A command in the array wrap runs the game.
wrap=()
run_to_title() {  # ENV...
  rc=""
  (cd "$elsewhere" && exec "${wrap[@]}" env -u XDG_CONFIG_HOME PATH="$root/usr/games:$PATH" "$@" "${exec_words[@]}") \
    > /dev/null 2> "$work/err.txt" &
  game_pid=$!
  local wid="" title=0
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pomelane$' 2>/dev/null | head -1)
  if [ -z "$wid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid"
    game_pid=""
    echo "    no window; stderr:" && sed 's/^/    /' "$work/err.txt"
    rc=window
    return
  fi
  # The title's sky is bright where the loading text and the opening are mostly dark.
  for _ in $(seq 1 120); do
    import -window root "$work/shot.png" 2>/dev/null
    if [ "$(convert "$work/shot.png" -format '%[fx:mean>0.25]' info: 2>/dev/null)" = 1 ]; then
      title=$((title + 1))
      [ $title -ge 2 ] && break
    else
      title=0
    fi
    sleep 0.5
  done
  if [ $title -lt 2 ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid"
    game_pid=""
    rc=title
    return
  fi
  xdotool windowfocus --sync "$wid" key Escape
  for _ in $(seq 1 60); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    wait "$game_pid"
    game_pid=""
    rc=hang
    return
  fi
  wait "$game_pid"
  rc=$?
  game_pid=""
}

# 1. A first start from an unrelated folder with an empty HOME.
home="$work/home"
mkdir -p "$home"
run_to_title HOME="$home"
settings="$home/.config/pomelane/data.txt"
modes="$(stat -c %a "$home/.config" "$home/.config/pomelane" 2>/dev/null | tr '\n' ' ')"
if [ "$rc" = 0 ] && [ "$(od -An -c "$settings" 2>/dev/null | tr -s ' ')" = " 0 0 \n" ] && [ "$modes" = "700 700 " ]; then
  ok "started through Exec=$exec_line, reached the title, Escape wrote $settings, its folders 0700"
elif [ "$rc" = 0 ] && [ "$modes" != "700 700 " ]; then
  fail "first start: the new folders .config and .config/pomelane have modes $modes, not 700 700"
else
  fail "first start: exit '$rc', data.txt '$(cat "$settings" 2>/dev/null)'"
  sed 's/^/    /' "$work/err.txt"
fi

# 2. A damaged data.txt in the config folder: said on stderr, both settings 0, rewritten.
printf 'window please\n' > "$settings"
run_to_title HOME="$home"
if [ "$rc" = 0 ] && grep -q "of its two numbers" "$work/err.txt" && [ "$(cat "$settings")" = "0 0" ]; then
  ok "damaged data.txt: $(grep -m1 'of its two numbers' "$work/err.txt")"
else
  fail "damaged data.txt: exit '$rc', data.txt now '$(cat "$settings")'"
  sed 's/^/    /' "$work/err.txt"
fi

# 3. A config folder that cannot be made (a file stands where it goes): one message, the game
# plays on to an orderly exit, the file in the way is untouched.
blocked="$work/blocked-config"
mkdir -p "$blocked"
printf 'not a folder\n' > "$blocked/pomelane"
run_to_title HOME="$home" XDG_CONFIG_HOME="$blocked"
said=$(grep -c "cannot create the folder $blocked/pomelane: Not a directory" "$work/err.txt")
if [ "$rc" = 0 ] && [ "$said" = 1 ] && [ "$(cat "$blocked/pomelane")" = "not a folder" ]; then
  ok "config folder cannot be made: $(grep -m1 'cannot create the folder' "$work/err.txt")"
else
  fail "config folder cannot be made: exit '$rc', said $said times, file now '$(cat "$blocked/pomelane")'"
  sed 's/^/    /' "$work/err.txt"
fi

# 4. A relative HOME, and an empty one with a relative XDG_CONFIG_HOME: the game runs inside
# its data folder, so a relative folder would land there. Both count as unset: the settings
# go to the password file's home (here a folder of the test's bound over it), and the game
# says which variable it ignored.
pw_home=$(getent passwd "$(id -u)" | cut -d: -f6)
n_stand_in=0
for case in "HOME=relhome" "HOME= XDG_CONFIG_HOME=relcfg"; do
  stand_in="$work/pw-home-$((++n_stand_in))"
  mkdir -p "$stand_in"
  wrap=(unshare -m -- sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$stand_in" "$pw_home")
  read -r -a assignments <<< "$case"
  run_to_title "${assignments[@]}"
  wrap=()
  ignored=HOME
  [ "$case" = "HOME=relhome" ] || ignored=XDG_CONFIG_HOME
  if [ "$rc" = 0 ] && [ "$(cat "$stand_in/.config/pomelane/data.txt" 2>/dev/null)" = "0 0" ] \
    && grep -q "$ignored is not an absolute path" "$work/err.txt"; then
    ok "$case: $(grep -m1 'is not an absolute path' "$work/err.txt"); saved in the password file's home"
  else
    fail "$case (password file's home $pw_home bound over by $stand_in, needs root): exit '$rc'," \
      "$(find "$stand_in" -name data.txt | grep -q . && echo "data.txt there" || echo "no data.txt there")"
    sed 's/^/    /' "$work/err.txt" | head -5
  fi
done

# 5. No asset tree anywhere: the program alone in a folder of its own.
lonely="$work/lonely"
mkdir -p "$lonely"
cp "$root/usr/games/pomelane" "$lonely/"
rc=0
(cd "$elsewhere" && HOME="$home" "$lonely/pomelane") > /dev/null 2> "$work/err.txt" || rc=$?
missing=""
for dir in "$lonely" "$lonely/assets" "$work/share/games/pomelane"; do
  grep -qxF "  $dir" "$work/err.txt" || missing+=" $dir"
done
if [ "$rc" = 1 ] && grep -q "cannot find the game's data" "$work/err.txt" && [ -z "$missing" ]; then
  ok "no asset tree: exit 1, every folder named"
else
  fail "no asset tree: exit $rc, folders not named:$missing"
  sed 's/^/    /' "$work/err.txt"
fi

snapshot > "$work/after.txt"
if cmp -s "$work/before.txt" "$work/after.txt"; then
  ok "nothing under the unpacked root changed"
else
  fail "the unpacked root changed:"
  diff "$work/before.txt" "$work/after.txt" | head -10 | sed 's/^/    /'
fi

[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all install checks passed"
