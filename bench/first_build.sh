#!/usr/bin/env bash
# Wall time of the first `./orb run` on a fresh clone, as a newcomer meets it,
# for two revisions side by side:
#   first_build.sh REV_A REV_B [ROUNDS]
# Each round clones both revisions afresh from this repository and times
# their `./orb run` with ccache off (a fresh machine has an empty cache),
# A then B, so that load from elsewhere falls on both alike. The tutor
# itself only starts and ends: its input is no terminal. Prints each time
# and B's time as a share of A's.
set -euo pipefail
A=${1:?usage: first_build.sh REV_A REV_B [ROUNDS]}
B=${2:?usage: first_build.sh REV_A REV_B [ROUNDS]}
ROUNDS=${3:-1}
REPO=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# first_run REV: seconds that `./orb run` takes in a fresh clone of REV.
first_run() {
  local dir=$WORK/clone start end
  rm -rf "$dir"
  git clone -q "$REPO" "$dir"
  git -C "$dir" checkout -q "$1"
  start=$(date +%s.%N)
  (cd "$dir" && CCACHE_DISABLE=1 ./orb run </dev/null >/dev/null 2>&1) || true
  end=$(date +%s.%N)
  [ -x "$dir/build/release/orbtutor" ] || [ -x "$dir/build/release-tuned/orbtutor" ] ||
    { echo "first_build: $1 built no tutor" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }'
}

for round in $(seq "$ROUNDS"); do
  a=$(first_run "$A")
  b=$(first_run "$B")
  awk -v r="$round" -v A="$A" -v B="$B" -v a="$a" -v b="$b" \
    'BEGIN { printf "round %d: %s %.1f s, %s %.1f s, ratio %.2f\n", r, A, a, B, b, b / a }'
done
