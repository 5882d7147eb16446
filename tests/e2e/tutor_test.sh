# The tutor in a real terminal (tmux), as a user meets it: the language
# question, the main window, help, ordering, the exit question; and the
# terminal left as it was found, also when the program is killed or stopped.
BIN=${1:?usage: tutor_test.sh PATH/TO/orbtutor}
. "$(dirname "$0")/lib.sh"

work_folder data

modes() {
  tm send-keys -t t "clear; stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; stty -g | cksum | tr '\n' ' '; echo M\ODES" Enter
  wait_for "MODES"
  screen | grep MODES | tail -1
}

alt_screen() { tm display -p -t t '#{alternate_on}'; }
# The tutor started in this test's pane (other runs of the same program may
# be going on beside it).
tutor_pid() { pgrep -P "$(tm display -p -t t '#{pane_pid}')" -f "^$BIN\$"; }

start_shell 25 80
tm send-keys -t t "cd $WORK; ulimit -c 0" Enter
before=$(modes)

tm send-keys -t t "clear; echo READY; $BIN; echo EXIT=\$?" Enter
wait_for "Choose language"
screen | grep -qF "Escoja idioma" || fail "second line of the language question"
screen | grep -qF "Español" || fail "Spanish button"
# SDL2 is loaded only when the sdl display opens: the terminal maps none of it.
maps=$(cat "/proc/$(tutor_pid)/maps") || fail "no memory map of the tutor"
if grep -q libSDL2 <<<"$maps"; then fail "the tutor in a terminal has SDL2 loaded"; fi

# The question is modal: a click outside it sounds the tone, which reaches
# the terminal as its bell. The pane's output is copied aside meanwhile (a
# bell hook running a shell would disturb the input that follows).
tm pipe-pane -t t -o "cat > $WORK/output"
click 1 1
rang() { grep -q $'\a' "$WORK/output" 2>/dev/null; }
poll "$E2E_WAIT" rang || true
tm pipe-pane -t t
rang || fail "no bell for a click outside the modal question"
# (Were the close-box click below a double click, it would close the window
# instead of opening its menu: click keeps the presses apart.)

# Esc answers the language question: Spanish.
tm send-keys -t t Escape
wait_for "Orbel For Vantor: Tutor"
for label in "1. ¿Qué es Orbel?" "5. Ejemplo: Dbf manager" "10. Otras herramientas" "Ayuda" "Pedido" "Finalizar"; do
  screen | grep -qF -- "$label" || fail "main window label: $label"
done

# Help: the Spanish help text, as much as fits.
tm send-keys -t t M-a
wait_for "Orbel For Vantor: Help"
screen | grep -qF "USAR EL ORB TUTOR" || fail "help text"
tm send-keys -t t M-F4
wait_gone "Orbel For Vantor: Help"

# Ordering window and its price list.
tm send-keys -t t M-d
wait_for "Pedido de O.R.B."
tm send-keys -t t M-p
wait_for "Lista de Precios"
tm send-keys -t t M-o
wait_gone "Lista de Precios"
tm send-keys -t t M-F4
wait_gone "Pedido de O.R.B."

# Alt+F4 asks; Cancel keeps the tutor open.
tm send-keys -t t M-F4
wait_for "Esto acaba con la ejecuci"
tm send-keys -t t M-a
wait_gone "Esto acaba con la ejecuci"
screen | grep -qF "Orbel For Vantor: Tutor" || fail "the tutor closed on Cancel"

# So does the close menu (a click on the close box, then Close).
click 2 2
wait_for "Cerrar  Alt+F4"
tm send-keys -t t c
wait_for "Esto acaba con la ejecuci"
tm send-keys -t t M-a
wait_gone "Esto acaba con la ejecuci"

# The exit button asks too; Ok ends the tutor and gives the terminal back.
tm send-keys -t t M-z
wait_for "Esto acaba con la ejecuci"
tm send-keys -t t M-o
wait_for "EXIT=0"
wait_gone "Orbel For Vantor"
screen | grep -qF "READY" || fail "the shell's screen was not restored"
[ "$(modes)" = "$before" ] || fail "terminal modes changed after a normal exit"

# Killed with SIGTERM: the terminal is restored all the same.
tm send-keys -t t "clear; $BIN; echo EXIT=\$?" Enter
wait_for "Choose language"
kill -s TERM "$(tutor_pid)" || fail "could not signal the program"
wait_for "EXIT=143"
wait_gone "Choose language"
[ "$(modes)" = "$before" ] || fail "terminal modes changed after SIGTERM"

# So is it on every other signal that ends a program by default; the program
# still ends by that signal.
for sig in USR1 USR2 ALRM PIPE XCPU XFSZ VTALRM PROF SYS TRAP IO PWR STKFLT; do
  tm send-keys -t t "clear; $BIN; echo EXIT=\$?" Enter
  wait_for "Choose language"
  kill -s "$sig" "$(tutor_pid)" || fail "could not send SIG$sig"
  wait_for "EXIT=$((128 + $(kill -l "$sig")))"
  [ "$(alt_screen)" = 0 ] || fail "still on the alternate screen after SIG$sig"
  [ "$(modes)" = "$before" ] || fail "terminal modes changed after SIG$sig"
done

# A signal ignored when the program started stays ignored.
tm send-keys -t t "clear; (trap '' USR1; exec $BIN); echo EXIT=\$?" Enter
wait_for "Choose language"
kill -s USR1 "$(tutor_pid)" || fail "could not send SIGUSR1"
tm send-keys -t t Escape
wait_for "Orbel For Vantor: Tutor"
kill -s TERM "$(tutor_pid)"
wait_for "EXIT=143"

# Stopped, the tutor gives the terminal back; continued, it takes it again,
# shows its whole screen at once and answers keys.
tm send-keys -t t "clear; $BIN" Enter
wait_for "Choose language"
pid=$(tutor_pid)
kill -s TSTP "$pid" || fail "could not send SIGTSTP"
wait_for "Stopped"
[ "$(alt_screen)" = 0 ] || fail "still on the alternate screen while stopped"
[ "$(modes)" = "$before" ] || fail "terminal modes not restored while stopped"
tm send-keys -t t "clear; fg" Enter
wait_for "Choose language"
[ "$(alt_screen)" = 1 ] || fail "not back on the alternate screen after fg"
tm send-keys -t t Escape
wait_for "Orbel For Vantor: Tutor"
kill -s TERM "$pid"
wait_for "Terminated"
[ "$(modes)" = "$before" ] || fail "terminal modes changed after a stop, fg and SIGTERM"

# Too small a terminal gets a notice, and the screen comes back when it grows.
tm send-keys -t t "clear; $BIN" Enter
wait_for "Choose language"
tm resize-window -t t -x 60 -y 20
wait_for "too small"
tm resize-window -t t -x 80 -y 25
wait_for "Choose language"
kill -s TERM "$(tutor_pid)" || true

# Without its lessons table the tutor reports the open error and quits cleanly.
rm -f "$WORK/ORBTUTOR.DBF"
tm send-keys -t t "clear; $BIN; echo EXIT=\$?" Enter
wait_for "ORBTUTOR"
screen | grep -qF "Quit" || fail "no Quit choice for the open error"
tm send-keys -t t Enter
wait_for "EXIT=1"
screen | grep -qF "Open error: ORBTUTOR.DBF" || fail "the report did not stay on the shell's screen"
[ "$(modes)" = "$before" ] || fail "terminal modes changed after quitting at an error"

# An unknown display is reported, and nothing runs.
tm send-keys -t t "clear; ORB_DISPLAY=nonesuch $BIN; echo EXIT=\$?" Enter
wait_for "EXIT=2"
screen | grep -qF 'unknown display "nonesuch" in ORB_DISPLAY' || fail "no message for an unknown display"
echo "e2e tutor: ok"
