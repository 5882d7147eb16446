# Helpers for end-to-end tests: the real program in a tmux pane of its own server.
set -euo pipefail

SOCK="orb-e2e-$$"
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; }
trap cleanup EXIT

# work_folder [data]: $WORK, a folder of the test's own, removed at the end
# with the tmux server; with "data", holding a copy of $BIN's data folder.
work_folder() {
  WORK=$(mktemp -d)
  trap 'cleanup; rm -rf "$WORK"' EXIT
  if [ "${1:-}" = data ]; then cp -r "$(dirname "$BIN")/data/." "$WORK/"; fi
}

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

# wait_shown F|E PATTERN [SECONDS]: until the pane shows PATTERN (grep -F or -E)
wait_shown() {
  local limit=$(( ${3:-10} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -q"$1" -- "$2" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $2"
}
# wait_for TEXT [SECONDS]: until the pane shows TEXT
wait_for() { wait_shown F "$@"; }
# wait_match REGEX [SECONDS]: until a line of the pane matches REGEX
wait_match() { wait_shown E "$@"; }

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

# click ROW COL: a left click at a screen cell (0-based), clear of the last
# one's double-click time
click() {
  sleep 0.6
  tm send-keys -t t -l $'\e[<0;'"$(($2 + 1))"';'"$(($1 + 1))"'M'
  tm send-keys -t t -l $'\e[<0;'"$(($2 + 1))"';'"$(($1 + 1))"'m'
}

# start_tutor BIN DIR: the tutor in DIR of an 80x25 pane, in English, at its
# main window
start_tutor() {
  start_shell 25 80
  tm send-keys -t t "cd $2; clear; $1; echo EXIT=\$?" Enter
  wait_for "Choose language"
  tm send-keys -t t M-g
  wait_for "Orbel For Vantor: Tutor"
}

# end_tutor: the main window's Exit, answered Ok; the tutor ends with 0
end_tutor() {
  tm send-keys -t t M-x
  wait_for "This will end with the execution of"
  tm send-keys -t t M-o
  wait_for "EXIT=0"
}
