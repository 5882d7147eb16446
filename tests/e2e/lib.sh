# Helpers for end-to-end tests: the real program in a tmux pane of its own server.
set -euo pipefail

SOCK="orb-e2e-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tm capture-pane -p -t t >&2 || true
  exit 1
}

# start_shell ROWS COLS: a plain shell in an exact pane
start_shell() {
  tm new-session -d -s t -x "$2" -y "$1" "env -i PATH=$PATH HOME=$HOME TERM=tmux-256color bash --norc --noprofile"
  tm set -s escape-time 10
  sleep 0.3
}

screen() { tm capture-pane -p -t t; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT
wait_for() {
  local limit=$(( ${2:-10} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

# wait_match REGEX [SECONDS]: until the pane shows a line matching REGEX (grep -E)
wait_match() {
  local limit=$(( ${2:-10} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qE -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for a match of: $1"
}

# wait_gone TEXT [SECONDS]
wait_gone() {
  local limit=$(( ${2:-10} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "still showing: $1"
}

# click ROW COL: a left click at a screen cell (0-based), clear of the last
# one's double-click time
click() {
  sleep 0.6
  tm send-keys -t t -l $'\e[<0;'"$(($2 + 1))"';'"$(($1 + 1))"'M'
  tm send-keys -t t -l $'\e[<0;'"$(($2 + 1))"';'"$(($1 + 1))"'m'
}
