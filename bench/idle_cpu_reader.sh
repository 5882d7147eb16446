#!/usr/bin/env bash
# Idle cost of the tutor with a stable browse on the screen: the lesson
# reader open on a page (its text is a full-window file browse), in a real
# terminal (tmux) and, given Xvfb, in its window (the sdl display).
set -euo pipefail
BIN=$(readlink -f "${1:?usage: idle_cpu_reader.sh PATH/TO/orbtutor}")
SECONDS_IDLE=${ORB_IDLE_SECONDS:-5}
SOCK="orb-bench-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
. "$(dirname "$0")/idle_lib.sh"

WORK=$(mktemp -d)
XVFB_PID="" PID=""
trap 'tm kill-server 2>/dev/null || true; kill $PID $XVFB_PID 2>/dev/null || true; rm -rf "$WORK"' EXIT
cp -r "$(dirname "$BIN")/data/." "$WORK/"

# until the pane shows TEXT, for at most 10 s
wait_pane() {
  for ((i = 0; i < 100; i++)); do
    tm capture-pane -p -t b | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "idle reader: the screen never showed \"$1\"" >&2
  exit 1
}

# In tmux: English, then the first lesson's button (row 4, column 8), whose
# page has no demonstration beside the reader.
tm new-session -d -s b -x 80 -y 25 -c "$WORK" "$BIN"
wait_pane "Choose language"
tm send-keys -t b M-g
wait_pane "Orbel For Vantor: Tutor"
tm send-keys -t b -l $'\e[<0;9;5M'
tm send-keys -t b -l $'\e[<0;9;5m'
wait_pane "Line:    1"
sleep 1  # the browse's last rows and the pointer settle
pid=$(pgrep -n -f "^$BIN\$") || { echo "idle reader: program did not start" >&2; exit 1; }
measure_idle "$pid" "$SECONDS_IDLE" "idle reader, terminal"
tm kill-server

start_sdl_window "$BIN" "$WORK" "idle reader sdl" || exit 0
xdotool key alt+g
sleep 1
# The first lesson's button: its cell in the picture, which is centred in
# the window (8-dot cells of 16 lines at the window's first size).
xdotool mousemove --window "$WID" $((40 + 8 * 10 + 4)) $((4 * 16 + 8))
sleep 0.3
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 2
xdotool key F12  # the picture, read back to see that the reader is open
for ((i = 0; i < 50; i++)); do [ -s "$WORK/shot.png" ] && break; sleep 0.1; done
screen=$(python3 "$(dirname "$0")/../tests/e2e/png_picture.py" "$WORK/shot.png" text "$WORK/STD_16.FNT" 40 8)
grep -qF "Line:    1" <<< "$screen" || { echo "idle reader sdl: the reader did not open" >&2; exit 1; }
xdotool mousemove 1000 760  # off the window
sleep 1
measure_idle "$PID" "$SECONDS_IDLE" "idle reader, sdl"
