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
