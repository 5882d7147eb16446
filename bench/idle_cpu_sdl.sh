#!/usr/bin/env bash
# Idle cost of the tutor in its window (the sdl display) under Xvfb: at the
# main window with nobody touching it, then with the pointer resting over it.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: idle_cpu_sdl.sh PATH/TO/orbtutor}")
SECONDS_IDLE=${ORB_IDLE_SECONDS:-5}
. "$(dirname "$0")/idle_lib.sh"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "idle sdl: needs Xvfb and xdotool" >&2; exit 0; }

WORK=$(mktemp -d)
XVFB_PID="" PID=""
trap 'kill $PID $XVFB_PID 2>/dev/null || true; rm -rf "$WORK"' EXIT
cp -r "$(dirname "$BIN")/data/." "$WORK/"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/displayfd" 2>/dev/null &
XVFB_PID=$!
for ((i = 0; i < 50; i++)); do [ -s "$WORK/displayfd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$WORK/displayfd")"
(cd "$WORK" && exec env ORB_DISPLAY=sdl "$BIN") >"$WORK/out.log" 2>&1 &
PID=$!
WID=""
for ((i = 0; i < 100; i++)); do
  WID=$(xdotool search --name '^Orbel$' 2>/dev/null | head -n 1) || true
  [ -n "$WID" ] && break
  sleep 0.1
done
[ -n "$WID" ] || { echo "idle sdl: no window: $(cat "$WORK/out.log")" >&2; exit 0; }
xdotool mousemove --window "$WID" 300 200
sleep 1
xdotool key Escape
sleep 1
measure_idle "$PID" "$SECONDS_IDLE" "idle sdl, pointer over the window"
xdotool mousemove 1000 760  # off the window, whose last move the program saw
sleep 1
measure_idle "$PID" "$SECONDS_IDLE" "idle sdl, pointer away"
