#!/usr/bin/env bash

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# A full-screen program in a window on a real X server with a window manager: its picture
# comes back after being covered; Alt+Enter switches mode twice and Alt+F4 closes the window
# without a key reaching the program; Alt alone does reach it.
#   desktop_manners.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
pids=()
finish() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ $status -eq 0 ]; then rm -rf "$work"; else echo "kept $work" >&2; fi
}
trap finish EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
# A window manager, as on every desktop: full screen and focus are its to give.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

# From 5 s on nothing is presented, so whatever the window shows then is the platform's own
# copy of the last frame.
TMPDIR=$work "$program" --window --lose-surface 5000ms-600000ms --trace "$work/trace" 2>/dev/null &
app=$!
pids+=($app)
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "ZiRKoLa" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; exit 1; }
sleep 6
info=$(xwininfo -id "$window")
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
X=$(field "Absolute upper-left X") Y=$(field "Absolute upper-left Y") WIDTH=$(field Width) HEIGHT=$(field Height)
area="${WIDTH}x${HEIGHT}+${X}+${Y}"
shot() { import -window root -crop "$area" +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }

shot before
[ "$(convert "$work/before.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" != "0" ] || { echo "black picture"; exit 1; }
xmessage -geometry "${WIDTH}x${HEIGHT}+${X}+${Y}" -bg white "a window over the picture" 2>/dev/null &
cover=$!
pids+=($cover)
sleep 1
shot covered
same before covered && { echo "the cover did not cover"; exit 1; }
kill $cover
sleep 1
shot uncovered
same before uncovered || { echo "picture not shown again after being uncovered"; exit 1; }

timeout 5 xdotool windowactivate --sync "$window"
xdotool key alt+Return
sleep 1
[ "$(xdotool getwindowgeometry "$window" | grep -c 1280x720)" = 1 ] || { echo "Alt+Enter: not full screen"; exit 1; }
xdotool key alt+Return
sleep 1
timeout 5 xdotool windowactivate --sync "$window"
shot back
same before back || { echo "picture not shown again after two mode switches"; exit 1; }
kill -0 $app || { echo "the program ended on Alt+Enter"; exit 1; }
# The program takes no key while it cannot draw; the trace still shows what reached it.
xdotool key alt
sleep 0.5
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
wait $app
keys=$(grep -E " (key|exit) " "$work/trace" | cut -d' ' -f2- | tr '\n' ' ')
[ "$keys" = "key 18 exit 0 " ] || { echo "the program saw '$keys' (want 'key 18 exit 0 ')"; exit 1; }
echo "ok"
