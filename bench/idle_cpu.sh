#!/usr/bin/env bash
# Idle cost of the running program: CPU time and wake-ups (context switches)
# over a few seconds in which nobody touches it, in a real terminal (tmux);
# then, given its path, the same for a program that chose no display.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: idle_cpu.sh PATH/TO/orbtutor [PATH/TO/orb_idle_no_display]}")
NO_DISPLAY_BIN=${2:+$(readlink -f "$2")}
SECONDS_IDLE=${ORB_IDLE_SECONDS:-5}
SOCK="orb-bench-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }


# The tutor at its main window, in a copy of its data folder.
WORK=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT
cp -r "$(dirname "$BIN")/data/." "$WORK/"
tm new-session -d -s b -x 80 -y 25 -c "$WORK" "$BIN"
sleep 1
tm send-keys -t b M-g
sleep 1
pid=$(pgrep -n -f "^$BIN\$") || { echo "idle_cpu: program did not start" >&2; exit 1; }
. "$(dirname "$0")/idle_lib.sh"
measure_idle "$pid" "$SECONDS_IDLE"

if [ -n "$NO_DISPLAY_BIN" ]; then
  (cd "$WORK" && "$NO_DISPLAY_BIN" 2)
fi
