# measure_idle PID SECONDS [LABEL]: the process's CPU time and wake-ups
# (context switches) over SECONDS in which nobody touches it.
measure_idle() {
  local pid=$1 secs=$2 label=${3:-idle} hz t0 t1 s0 s1
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status"; }
  hz=$(getconf CLK_TCK)
  t0=$(ticks); s0=$(switches)
  sleep "$secs"
  t1=$(ticks); s1=$(switches)
  awk -v t=$((t1 - t0)) -v hz="$hz" -v s=$((s1 - s0)) -v d="$secs" -v l="$label" \
    'BEGIN { printf "%s: %.2f %% of a core, %d wake-ups in %d s\n", l, 100 * t / hz / d, s, d }'
}

# start_sdl_window BIN WORK LABEL: the tutor in its window on an Xvfb of its
# own, started in WORK with its screenshots (F12) going to WORK/shot.png;
# sets XVFB_PID, PID and WID. False, with a note, where that cannot be.
start_sdl_window() {
  local bin=$1 work=$2 label=$3
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "$label: needs Xvfb and xdotool" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" 2>/dev/null &
  XVFB_PID=$!
  for ((i = 0; i < 50; i++)); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$work/displayfd")"
  (cd "$work" && exec env ORB_DISPLAY=sdl ORB_SCREENSHOT="$work/shot.png" "$bin") >"$work/out.log" 2>&1 &
  PID=$!
  WID=""
  for ((i = 0; i < 100; i++)); do
    WID=$(xdotool search --name '^Orbel$' 2>/dev/null | head -n 1) || true
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || { echo "$label: no window: $(cat "$work/out.log")" >&2; return 1; }
  xdotool mousemove --window "$WID" 300 200  # the keyboard follows the pointer: no window manager
  sleep 1
}
