#!/usr/bin/env bash
# Full screen under an X server with no window manager (a bare session, a kiosk): nobody
# carries out the full-screen request, so the window keeps its 640 x 480. The picture must
# follow the window it got: the title menu fills it, whole, just as in a plain 640 x 480
# window. Xvfb at 1920 x 1080 of its own; the game as a new user starts it, from a folder
# with the asset tree and a data.txt of "0 0" (full screen), then "1 0" for the reference.
# usage: fullscreen_without_wm.sh GAME ASSETS
set -uo pipefail
game=$1 assets=$2
work=$(mktemp -d)
xvfb="" running=""
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
display=$((300 + RANDOM % 300))
mkdir "$work/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$assets/$d" "$work/run/$d"; done

# The title menu is on when the window's four corners show its smooth sky (the opening
# before it is black, with bright specks).
menu_shown() {  # FILE
  local w h
  read -r w h < <(identify -format '%w %h' "$1")
  for corner in "+0+0" "+$((w - 64))+0" "+0+$((h - 48))" "+$((w - 64))+$((h - 48))"; do
    convert "$1" -crop "64x48$corner" +repage -colorspace gray -format '%[fx:mean] %[fx:standard_deviation]\n' info: |
      awk '{ exit !($1 > 0.15 && $2 < 0.1) }' || return 1
  done
}


capture() {  # DATA OUT -> geometry: W H X Y
  # A fresh server each time: a new window would show the last one's pixels until it draws.
  display=$((display + 1))
  export DISPLAY=:$display
  # -noreset: the server resets when its last client leaves, and the probe below is one; a
  # game connecting during that reset now and then had no window on it (about one run in ten).
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -noreset > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
  printf '%s\n' "$1" > "$work/run/data.txt"
  (cd "$work/run" && exec "$game") > "$work/game.log" 2>&1 &
  running=$!
  local id="" deadline=$((SECONDS + 90))
  window() { xdotool search --onlyvisible --name '^Pomelane$' 2>/dev/null | tail -1; }
  while [ $SECONDS -lt $deadline ]; do
    id=$(window)
    [ -n "$id" ] && timeout 10 import -window "$id" "$2" 2>/dev/null && menu_shown "$2" && break
    sleep 0.5
  done
  if [ $SECONDS -ge $deadline ]; then
    echo "no title menu filling the window in 90 s (the last look: ${TMPDIR:-/tmp}/$(basename "$2"))"
    cp "$2" "${TMPDIR:-/tmp}/" 2>/dev/null
    cat "$work/game.log"
    return 1
  fi
  sleep 2  # the menu's fade-in settles
  id=$(window)
  timeout 10 import -window "$id" "$2" || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  geometry="$WIDTH $HEIGHT $X $Y"
  kill "$running"; wait "$running" 2>/dev/null; running=""
  kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=""
}

status=0
geometry=""
capture "0 0" "$work/full.png" || exit 1
read -r w h x y <<< "$geometry"
echo "full screen asked for, window got ${w} x ${h} at ${x}, ${y}"
[ "$w" -lt 1920 ] || { echo "the window did become full screen: this case needs no window manager"; exit 1; }
capture "1 0" "$work/reference.png" || exit 1
read -r rw rh _ _ <<< "$geometry"
[ "$rw" = 640 ] && [ "$rh" = 480 ] || { echo "the reference window is ${rw} x ${rh}"; exit 1; }

# The picture reaches every edge of the window: no letterbox bar inside it.
for edge in "8x${h}+0+0" "8x${h}+$((w - 8))+0" "${w}x8+0+0" "${w}x8+0+$((h - 8))"; do
  m=$(convert "$work/full.png" -crop "$edge" +repage -colorspace gray -format '%[fx:mean]' info:)
  awk -v m="$m" 'BEGIN { exit !(m > 0.05) }' || { echo "edge $edge of the window is black ($m)"; status=1; }
done
# And it is the whole title, at the window's scale: as in the plain 640 x 480 window (the
# two runs differ a little in the sky's drift and the specks).
if [ "$w" = 640 ] && [ "$h" = 480 ]; then
  rmse=$(compare -metric RMSE "$work/full.png" "$work/reference.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  echo "difference from the 640 x 480 window: $rmse"
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.2) }' || { echo "the window shows another picture"; status=1; }
fi
[ $status -eq 0 ] || cp "$work/full.png" "$work/reference.png" "${TMPDIR:-/tmp}/"
exit $status
