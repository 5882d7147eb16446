#!/usr/bin/env bash
# Bytes and CPU time per user action, in each colour depth, in a copy of the
# tutor's data folder:
#   tutor_actions.sh PATH/TO/orb_tutor_actions DATA_DIR [WALKS [BASELINE]]
# With BASELINE (the same program built from another revision) both run
# by turns in the same conditions and the table gives both and their ratio.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: tutor_actions.sh PATH/TO/orb_tutor_actions DATA_DIR [WALKS [BASELINE]]}")
DATA=$(readlink -f "${2:?data folder}")
WALKS=${3:-30}
BASE=${4:+$(readlink -f "$4")}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$DATA/." "$WORK/"
cd "$WORK"
for depth in ansi16 truecolor; do
  if [ -z "$BASE" ]; then
    "$BIN" "$depth" "$WALKS"
    echo
    continue
  fi
  # Three turns each, alternating; the median of the three medians.
  for turn in 1 2 3; do
    "$BASE" "$depth" "$WALKS" > "base.$turn"
    "$BIN" "$depth" "$WALKS" > "new.$turn"
  done
  head -1 new.1
  python3 - base.1 base.2 base.3 new.1 new.2 new.3 <<'EOF'
import statistics, sys
def table(path):
    rows = {}
    for line in open(path).read().splitlines()[2:]:
        name, bytes_, us = line[:36].strip(), line[36:45].strip(), line[45:].strip()
        rows[name] = (bytes_, us)
    return rows
base = [table(p) for p in sys.argv[1:4]]
new = [table(p) for p in sys.argv[4:7]]
print("%-36s %9s %9s %6s %10s %10s %6s" % ("action", "bytes was", "bytes", "ratio", "cpu_us was", "cpu_us", "ratio"))
for name in new[0]:
    bb, nb = base[0].get(name, ("-", "-"))[0], new[0][name][0]
    if nb == "-":
        print("%-36s %9s %9s %6s %10s %10s %6s" % (name, "-", "-", "-", "-", "-", "-"))
        continue
    bu = statistics.median(float(t[name][1]) for t in base)
    nu = statistics.median(float(t[name][1]) for t in new)
    print("%-36s %9s %9s %6.2f %10.1f %10.1f %6.2f" % (name, bb, nb, int(nb) / int(bb), bu, nu, nu / bu))
EOF
  echo
done
