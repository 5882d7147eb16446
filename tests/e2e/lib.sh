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

# wait_gone TEXT [SECONDS]
wait_gone() {
  local limit=$(( ${2:-10} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "still showing: $1"
}

# settle [SECONDS]: until the pane has stayed the same for 0.4 s, so that
# windows a step opens late on a loaded machine are drawn; at most SECONDS
# (3), since a page whose demonstration moves never settles
settle() {
  local limit=$(( ${1:-3} * 10 )) last="" now same=0
  for ((i = 0; i < limit; i++)); do
    now=$(tm capture-pane -p -e -t t)
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 4 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
}
