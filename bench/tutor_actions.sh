#!/usr/bin/env bash
# Bytes and CPU time per user action, in each colour depth, in a copy of the
# tutor's data folder: tutor_actions.sh PATH/TO/orb_tutor_actions DATA_DIR [WALKS]
set -euo pipefail
BIN=$(readlink -f "${1:?usage: tutor_actions.sh PATH/TO/orb_tutor_actions DATA_DIR [WALKS]}")
DATA=$(readlink -f "${2:?data folder}")
WALKS=${3:-30}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$DATA/." "$WORK/"
cd "$WORK"
for depth in ansi16 truecolor; do
  "$BIN" "$depth" "$WALKS"
  echo
done
