#!/usr/bin/env bash
# Checks that every C++ file of the tree is as clang-format (.clang-format)
# writes it; names the files that are not, and how to fix them.
#   check_format.sh [ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 77; }
mapfile -t files < <(find src include tests tools bench examples fuzz -name '*.cpp' -o -name '*.hpp' -o -name '*.h' | sort)
# One run over all: each offence is a warning that starts with the file's name.
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  printf '%s: not formatted\n' "${bad[@]}"
  echo "format: ${#bad[@]} file(s); run: clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
