#!/usr/bin/env bash
# The end-to-end tests (ctest -R ^e2e_) once as the machine is, then ROUNDS
# times with every core kept busy by stress-ng (one CPU worker a core), each
# test's wall time side by side, and whether all passed.
#   bench/e2e_under_load.sh [BUILD_DIR (build/test)] [ROUNDS (2)]
# BUILD_DIR is a built test tree (./orb test makes build/test).
set -euo pipefail
dir=${1:-build/test}
rounds=${2:-2}
command -v stress-ng >/dev/null || { echo "needs stress-ng (Debian: apt-get install stress-ng)" >&2; exit 1; }
[ -f "$dir/CTestTestfile.cmake" ] || { echo "$dir: no built tests" >&2; exit 1; }

out=$(mktemp -d)
STRESS_PID=""
trap '[ -z "$STRESS_PID" ] || kill "$STRESS_PID" 2>/dev/null || true; rm -rf "$out"' EXIT
failed=0

# pass LABEL: one run of the tests; its ctest output in $out/LABEL, the load
# average at its end in $out/LABEL.load
pass() {
  ctest --test-dir "$dir" -R '^e2e_' --output-on-failure > "$out/$1" 2>&1 || failed=1
  cut -d' ' -f1 /proc/loadavg > "$out/$1.load"
  grep -E 'tests passed|tests failed' "$out/$1" | sed "s/^/$1: /"
}

labels=(idle)
pass idle
for ((r = 1; r <= rounds; r++)); do
  stress-ng --cpu "$(nproc)" --timeout 3600 --quiet &
  STRESS_PID=$!
  sleep 5  # the workers running
  labels+=("loaded$r")
  pass "loaded$r"
  kill "$STRESS_PID"
  wait "$STRESS_PID" 2>/dev/null || true
  STRESS_PID=""
done

# A table: test, then its seconds in each run (F before them when it failed).
{
  printf '%-28s' test
  for l in "${labels[@]}"; do printf ' %10s' "$l"; done
  echo
  printf '%-28s' "load average at the end"
  for l in "${labels[@]}"; do printf ' %10s' "$(cat "$out/$l.load")"; done
  echo
  names=$(grep -ohE 'e2e_[a-z_]+_test' "$out/idle" | sort -u)
  for n in $names; do
    printf '%-28s' "$n"
    for l in "${labels[@]}"; do
      line=$(grep -E "Test +#[0-9]+: $n " "$out/$l" || true)
      secs=$(grep -oE '[0-9.]+ sec' <<< "$line" | cut -d' ' -f1)
      if grep -q 'Skipped' <<< "$line"; then secs="skipped"
      elif ! grep -q ' Passed ' <<< "$line"; then secs="F${secs:-?}"
      fi
      printf ' %10s' "${secs:-?}"
    done
    echo
  done
  printf '%-28s' total
  for l in "${labels[@]}"; do printf ' %10s' "$(grep -oE 'Total Test time \(real\) = +[0-9.]+' "$out/$l" | grep -oE '[0-9.]+$')"; done
  echo
}
if [ "$failed" != 0 ]; then
  for l in "${labels[@]}"; do grep -q 'tests failed' "$out/$l" && { echo "--- $l ---"; cat "$out/$l"; }; done
fi
exit "$failed"
