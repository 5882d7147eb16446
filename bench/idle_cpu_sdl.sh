#!/usr/bin/env bash
# Idle cost of the tutor in its window (the sdl display) under Xvfb: at the
# main window with nobody touching it, then with the pointer resting over it.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: idle_cpu_sdl.sh PATH/TO/orbtutor}")
SECONDS_IDLE=${ORB_IDLE_SECONDS:-5}
. "$(dirname "$0")/idle_lib.sh"
WORK=$(mktemp -d)
XVFB_PID="" PID=""
trap 'kill $PID $XVFB_PID 2>/dev/null || true; rm -rf "$WORK"' EXIT
cp -r "$(dirname "$BIN")/data/." "$WORK/"
start_sdl_window "$BIN" "$WORK" "idle sdl" || exit 0
xdotool key Escape
sleep 1
measure_idle "$PID" "$SECONDS_IDLE" "idle sdl, pointer over the window"
xdotool mousemove 1000 760  # off the window, whose last move the program saw
sleep 1
measure_idle "$PID" "$SECONDS_IDLE" "idle sdl, pointer away"
