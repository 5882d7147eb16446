#!/usr/bin/env bash
# CPU time of the tutor per Tab in a real terminal (tmux, 80x25, its own
# colours), the terminal write included: the tutor at its main window gets
# Tab after Tab, one a read, and its time on the processor (schedstat, in
# nanoseconds) is divided by the presses. The same wall time again without
# keys gives what the tutor spends idle meanwhile (on stderr, per press):
# nothing but the presses should cost anything. The presses go through one
# control-mode client and the pauses are waits of the shell itself, so that
# no process starts per press (as no typist's terminal does): the starts
# would not be charged to the tutor, but they would cool its caches.
#   tmux_key_cpu.sh PATH/TO/orbtutor [PRESSES [BASELINE_ORBTUTOR]]
# With a baseline, both run by turns, three times each; medians per Tab.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: tmux_key_cpu.sh PATH/TO/orbtutor [PRESSES [BASELINE_ORBTUTOR]]}")
PRESSES=${2:-400}
BASE=${3:+$(readlink -f "$3")}
SOCK="orb-keycpu-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
WORK=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkfifo "$WORK/never"
exec 4<> "$WORK/never"  # read -t on it: a pause without a process
pause() { read -r -t "$1" -u 4 _ || true; }

# per_tab PROGRAM: microseconds of CPU per Tab
per_tab() {
  rm -rf "$WORK/data"
  cp -r "$(dirname "$1")/data" "$WORK/data"
  tm new-session -d -s k -x 80 -y 25 -c "$WORK/data" "$1"
  tm set -s escape-time 10
  tm set -g window-size manual  # the control client leaves the pane at 80x25
  sleep 1
  tm send-keys -t k M-g
  sleep 1
  local pid
  pid=$(tm display -p -t k '#{pane_pid}')
  local before after ticks0 ticks1 start wall idle0 idle1 client
  rm -f "$WORK/keys"
  mkfifo "$WORK/keys"
  tm -C attach -t k < "$WORK/keys" > /dev/null &
  client=$!
  exec 3> "$WORK/keys"
  sleep 0.5
  start=$(date +%s%N)
  before=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  ticks0=$(awk '{print $14, $15}' "/proc/$pid/stat")
  for ((i = 0; i < PRESSES; i++)); do
    echo "send-keys -t k Tab" >&3
    pause 0.005
  done
  sleep 0.5
  after=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  ticks1=$(awk '{print $14, $15}' "/proc/$pid/stat")
  wall=$(( $(date +%s%N) - start ))
  idle0=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  sleep "$(awk -v ns="$wall" 'BEGIN { printf "%.3f", ns / 1e9 }')"
  idle1=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  exec 3>&-
  wait "$client" || true
  tm kill-session -t k
  # The user and system shares, from the kernel's coarser clock ticks.
  echo "$ticks0 $ticks1" | awk -v hz="$(getconf CLK_TCK)" -v n="$PRESSES" \
    '{ printf "user %.0f us, system %.0f us; ", ($3 - $1) / hz * 1e6 / n, ($4 - $2) / hz * 1e6 / n }' >&2
  awk -v d=$((idle1 - idle0)) -v n="$PRESSES" 'BEGIN { printf "idle %.1f us; ", d / n / 1000 }' >&2
  awk -v d=$((after - before)) -v n="$PRESSES" 'BEGIN { printf "%.1f\n", d / n / 1000 }'
}

if [ -z "$BASE" ]; then
  echo "CPU per Tab in tmux: $(per_tab "$BIN") us"
  exit 0
fi
new=() base=()
for turn in 1 2 3; do
  base+=("$(per_tab "$BASE")")
  new+=("$(per_tab "$BIN")")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
b=$(median "${base[@]}") n=$(median "${new[@]}")
echo "CPU per Tab in tmux, median of 3 runs of $PRESSES presses (us): was $b (${base[*]}), now $n (${new[*]})"
awk -v b="$b" -v n="$n" 'BEGIN { printf "ratio %.2f\n", n / b }'
