# The program in a real terminal (tmux): it shows the virtual screen, takes
# keys, ends on Esc, and leaves the terminal as it found it, also when killed.
BIN=${1:?usage: terminal_test.sh PATH/TO/orbtutor}
. "$(dirname "$0")/lib.sh"

start_shell 25 80
tm send-keys -t t "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo MODES" Enter
wait_for "MODES"
before=$(screen | grep MODES | tail -1)

tm send-keys -t t "clear; echo READY; $BIN; echo EXIT=\$?" Enter
wait_for "Welcome! Press Esc to leave."
screen | grep -qF "¡Bienvenido!" || fail "accented text not shown"
screen | grep -qF "╔" || fail "double box not drawn"

tm send-keys -t t a
wait_for "Key code: 97"
tm send-keys -t t M-F4
wait_for "Key code: -33"
tm send-keys -t t F10
wait_for "Key code: -9"

tm send-keys -t t Escape
wait_for "EXIT=0"
wait_gone "Welcome!"
screen | grep -qF "READY" || fail "the shell's screen was not restored"

tm send-keys -t t "clear; stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo MODES" Enter
wait_for "MODES"
[ "$(screen | grep MODES | tail -1)" = "$before" ] || fail "terminal modes changed after a normal exit"

# Killed with SIGTERM: the terminal is restored all the same.
tm send-keys -t t "clear; $BIN; echo EXIT=\$?" Enter
wait_for "Welcome!"
pkill -TERM -f "^$BIN\$" || fail "could not signal the program"
wait_for "EXIT=143"
wait_gone "Welcome!"
tm send-keys -t t "clear; stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo MODES" Enter
wait_for "MODES"
[ "$(screen | grep MODES | tail -1)" = "$before" ] || fail "terminal modes changed after SIGTERM"

# Too small a terminal gets a notice, and the screen comes back when it grows.
tm send-keys -t t "clear; $BIN" Enter
wait_for "Welcome!"
tm resize-window -t t -x 60 -y 20
wait_for "too small"
tm resize-window -t t -x 80 -y 25
wait_for "Welcome!"
tm send-keys -t t Escape
wait_gone "Welcome!"
echo "e2e terminal: ok"
