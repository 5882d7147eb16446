# What the tests of the tree checks (check_layers.py, check_file_names.py)
# share: each builds small trees under $tmp/t and runs the check on them.
#   . check_harness.sh CHECK.py
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect_fail NAME LINE...: the check fails and prints every LINE.
expect_fail() {
  local name=$1
  shift
  local out
  if out=$(python3 "$check" "$tmp/t" 2>&1); then
    echo "FAIL $name: the check passed"
    failures=$((failures + 1))
    return
  fi
  for want in "$@"; do
    if ! grep -qF -- "$want" <<<"$out"; then
      echo "FAIL $name: no \"$want\" in:"
      echo "$out"
      failures=$((failures + 1))
    fi
  done
}

# expect_clean: the check passes the tree as it stands, or the test ends.
expect_clean() {
  python3 "$check" "$tmp/t" >/dev/null || { echo "FAIL clean tree rejected"; python3 "$check" "$tmp/t"; exit 1; }
}

# finish WHAT: the verdict of the whole test.
finish() {
  if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1"
}
