#!/usr/bin/env bash

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# A full-screen program in a window on a real X server with a window manager: its picture
# comes back after being covered; Alt+Enter switches mode twice and Alt+F4 closes the window
# without a key reaching the program; Alt alone does reach it.
#   desktop_manners.sh PROGRAM
#
# Every wait ends as soon as what it waits for has come, and gives up after LIMIT seconds,
# long enough for a loaded machine. Whatever the script starts is killed when it ends, however
# it ends (setpriv's parent-death signal covers a SIGKILL, which no trap sees).
set -euo pipefail
program=$1
LIMIT=60
work=$(mktemp -d)
pids=()
finish() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ $status -eq 0 ]; then rm -rf "$work"; else echo "kept $work" >&2; fi
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Put before a command the test starts, it dies with the test (a simple command, so that
# the process started is the command itself, a child of this shell).
tied=(setpriv --pdeathsig KILL --)

# wait_for WHAT COMMAND...: tries COMMAND every tenth of a second until it succeeds; after
# LIMIT seconds the test fails, saying WHAT never came.
wait_for() {
  local what=$1 end=$((SECONDS + LIMIT))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || { echo "$what: not within $LIMIT s"; exit 1; }
    sleep 0.1
  done
}

# The X server writes its display's number to the FIFO once it takes connections.
mkfifo "$work/display"
"${tied[@]}" Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r -t "$LIMIT" number <"$work/display" || { echo "no X server within $LIMIT s"; exit 1; }
export DISPLAY=:$number
# No sound device: without a sound server running, PulseAudio's client would start one that
# outlives the test.
export SDL_AUDIODRIVER=dummy
# A window manager, as on every desktop: full screen and focus are its to give. Openbox names
# itself on the root window long before it has started, and a window mapped in between may
# never be managed: what it runs once started (--startup) marks the root.
mark=_DORQ_WINDOW_MANAGER_RUNNING
"${tied[@]}" openbox --sm-disable --startup "xprop -root -f $mark 32c -set $mark 1" >/dev/null 2>&1 &
pids+=($!)
wait_for "the window manager" sh -c "xprop -root $mark 2>/dev/null | grep -q '= 1'"

# After 300 presented frames (5 s at 60 a second) nothing more is presented, so whatever the
# window shows from then on is the platform's own copy of the last frame. A count of frames,
# not a time, so that a slow start on a loaded machine still presents them all.
TMPDIR=$work "${tied[@]}" "$program" --window --lose-surface f300-600000ms --trace "$work/trace" 2>/dev/null &
app=$!
pids+=($app)
traced() { [ -f "$work/trace" ] && grep -q -- " $1\$" "$work/trace"; }
# Looked for again at every try: a search ends with an X error when a window it reads goes
# meanwhile (SDL's own short-lived windows, openbox's).
window=""
found_window() { window=$(xdotool search --onlyvisible --name "ZiRKoLa" 2>/dev/null | head -1) && [ -n "$window" ]; }
wait_for "the program's window" found_window
wait_for "the 300th frame" traced "flip 300"

geometry() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p'; }
size=$(geometry)
info=$(xwininfo -id "$window")
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
X=$(field "Absolute upper-left X") Y=$(field "Absolute upper-left Y") WIDTH=$(field Width) HEIGHT=$(field Height)
area="${WIDTH}x${HEIGHT}+${X}+${Y}"
shot() { import -window root -crop "$area" +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }
# shown_as NAME: the window's area now shows what the shot NAME holds.
shown_as() { shot now && same "$1" now; }
# A picture that stays as it is: two shots in a row alike.
steady() { shot steady && shown_as steady; }

wait_for "a steady picture after the last frame" steady
mv "$work/steady.png" "$work/before.png"
[ "$(convert "$work/before.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" != "0" ] || { echo "black picture"; exit 1; }

"${tied[@]}" xmessage -geometry "${WIDTH}x${HEIGHT}+${X}+${Y}" -bg white "a window over the picture" 2>/dev/null &
cover=$!
pids+=($cover)
shown_cover() { [ -n "$(xdotool search --onlyvisible --class Xmessage 2>/dev/null)" ]; }
wait_for "the cover shown" shown_cover
covered() { ! shown_as before; }
wait_for "the cover over the picture" covered
kill $cover
gone() { [ -z "$(xdotool search --onlyvisible --class Xmessage 2>/dev/null)" ] && ! kill -0 $cover 2>/dev/null; }
wait_for "the cover gone" gone
wait_for "the picture shown again after being uncovered" shown_as before

activate() { timeout "$LIMIT" xdotool windowactivate --sync "$window" || { echo "window not activated within $LIMIT s"; exit 1; }; }
activate
xdotool key alt+Return
sized() {
  kill -0 $app 2>/dev/null || { echo "the program ended on Alt+Enter"; exit 1; }
  [ "$(geometry)" = "$1" ]
}
wait_for "Alt+Enter: full screen (1280x720)" sized 1280x720
xdotool key alt+Return
wait_for "Alt+Enter again: the window back at $size" sized "$size"
activate
wait_for "the picture shown again after two mode switches" shown_as before
kill -0 $app || { echo "the program ended on Alt+Enter"; exit 1; }
# The program takes no key while it cannot draw; the trace still shows what reached it.
xdotool key alt
wait_for "Alt alone reaching the program" traced "key 18"
xdotool key alt+F4
ended() { ! kill -0 $app 2>/dev/null; }
wait_for "the program's end on Alt+F4" ended
wait $app
keys=$(grep -E " (key|exit) " "$work/trace" | cut -d' ' -f2- | tr '\n' ' ')
[ "$keys" = "key 18 exit 0 " ] || { echo "the program saw '$keys' (want 'key 18 exit 0 ')"; exit 1; }
echo "ok"
