#!/usr/bin/env bash
# Start-up cost of the tutor in a terminal, two builds side by side (before
# and after a change): how many shared objects it maps, the CPU time it has
# used when its first screen shows, and its peak resident memory. A trivial
# C++ program linking zlib (it prints zlibVersion() and waits), built here,
# is measured with them as the reference: the floor for a C++ program that
# writes PNG files.
#
#   bench/startup_maps.sh BEFORE/orbtutor AFTER/orbtutor [ROUNDS]
#
# Both builds alike, e.g. the one before from a worktree of its own:
#   git worktree add /tmp/before COMMIT && cd /tmp/before
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORB_TESTS=OFF
#   cmake --build build/rel && cd -
#   bench/startup_maps.sh /tmp/before/build/rel/orbtutor build/rel/orbtutor
#
# Each round (5 unless ROUNDS says; one more first, not counted, warms the
# page cache) starts before, after and the reference in turn, each alone in
# an 80x25 tmux pane, the tutors in fresh copies of their data folders, and
# reads /proc as soon as the pane shows the first screen:
#   objects  distinct *.so files in /proc/PID/maps
#   cpu_ms   run time of all the process's threads (/proc/PID/task/*/schedstat,
#            in nanoseconds: utime + stime of /proc/PID/stat count clock
#            ticks of 10 ms, and a start-up takes less than one)
#   hwm_kb   VmHWM of /proc/PID/status
# Prints every run, then the medians.
set -euo pipefail
BEFORE=$(readlink -f "${1:?usage: startup_maps.sh BEFORE/orbtutor AFTER/orbtutor [ROUNDS]}")
AFTER=$(readlink -f "${2:?usage: startup_maps.sh BEFORE/orbtutor AFTER/orbtutor [ROUNDS]}")
ROUNDS=${3:-5}
SOCK="orb-bench-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
WORK=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

cat >"$WORK/zlib_reference.cpp" <<'CPP'
#include <unistd.h>
#include <zlib.h>

#include <iostream>

int main() {
  std::cout << "zlib " << zlibVersion() << std::endl;
  pause();
}
CPP
${CXX:-c++} -O2 -o "$WORK/zlib_reference" "$WORK/zlib_reference.cpp" -lz

# measure LABEL PROGRAM SHOWN: one run; prints LABEL and the three figures.
measure() {
  local label=$1 bin=$2 shown=$3 dir="$WORK/run" pid="" i
  rm -rf "$dir"
  mkdir "$dir"
  [ "$bin" = "$WORK/zlib_reference" ] || cp -r "$(dirname "$bin")/data/." "$dir/"
  tm new-session -d -s m -x 80 -y 25 -c "$dir" "exec $bin"
  pid=$(tm display -p -t m '#{pane_pid}')
  for ((i = 0; i < 1000; i++)); do
    tm capture-pane -p -t m 2>/dev/null | grep -qF "$shown" && break
    sleep 0.01
  done
  [ "$(readlink "/proc/$pid/exe")" = "$bin" ] || { echo "startup_maps: $label did not start" >&2; exit 1; }
  tm capture-pane -p -t m | grep -qF "$shown" || { echo "startup_maps: $label never showed \"$shown\"" >&2; exit 1; }
  local objects ns hwm
  objects=$(awk '$6 ~ /\.so(\.[0-9]+)*$/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)
  ns=$(cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {print s}')
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  tm kill-session -t m
  for ((i = 0; i < 200; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  awk -v l="$label" -v o="$objects" -v ns="$ns" -v h="$hwm" 'BEGIN { printf "%-10s %7d %8.1f %8d\n", l, o, ns / 1e6, h }'
}

round() {
  measure before "$BEFORE" "Choose language"
  measure after "$AFTER" "Choose language"
  measure reference "$WORK/zlib_reference" "zlib "
}

echo "before:    $BEFORE"
echo "after:     $AFTER"
echo "reference: a C++ program linking zlib ($(${CXX:-c++} --version | head -n 1))"
round >/dev/null
printf "%-10s %7s %8s %8s\n" program objects cpu_ms hwm_kb | tee "$WORK/runs"
for ((r = 0; r < ROUNDS; r++)); do round; done | tee -a "$WORK/runs"
echo "medians of $ROUNDS:"
printf "%-10s %7s %8s %8s\n" program objects cpu_ms hwm_kb
for label in before after reference; do
  row=("$label")
  for col in 2 3 4; do
    row+=("$(awk -v l="$label" -v c="$col" '$1 == l {print $c}' "$WORK/runs" | sort -g |
      awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')")
  done
  printf "%-10s %7s %8s %8s\n" "${row[@]}"
done
