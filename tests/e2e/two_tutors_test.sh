# Two tutors on one data folder: the first holds its lessons table
# exclusively, so the second shows the DOS error alert naming the table; its
# Retry opens it once the first has ended, and its Quit ends with exit code 1.
BIN=${1:?usage: two_tutors_test.sh PATH/TO/orbtutor}
. "$(dirname "$0")/lib.sh"

work_folder data

# shows_in SESSION TEXT: that session's pane shows TEXT
shows_in() { tm capture-pane -p -t "$1" | grep -qF -- "$2"; }
wait_in() { poll "$E2E_WAIT" shows_in "$1" "$2" || fail "$1: timed out waiting for: $2"; }

start_tutor "$BIN" "$WORK"
tm rename-session -t t first

start_shell 25 80
tm send-keys -t t "cd $WORK; clear; $BIN; echo EXIT=\$?" Enter
wait_for "<ORBTUTOR.DBF>"
for text in "Sharing violation" "(Dos Error Code: 32)" "Quit" "Retry"; do
  screen | grep -qF -- "$text" || fail "the second tutor's alert lacks: $text"
done
hides F "Choose language" || fail "the second tutor went on without its table"
shows_in first "Orbel For Vantor: Tutor" || fail "the first tutor lost its main window"

# The first ends; Retry in the second then opens the table.
tm send-keys -t first M-x
wait_in first "This will end with the execution of"
tm send-keys -t first M-o
wait_in first "EXIT=0"
tm send-keys -t t M-r
wait_for "Choose language"
tm send-keys -t t M-g
wait_for "Orbel For Vantor: Tutor"

# Now the second holds it: another copy started in the first's pane quits.
tm send-keys -t first "clear; $BIN; echo EXIT=\$?" Enter
wait_in first "<ORBTUTOR.DBF>"
tm send-keys -t first M-q
wait_in first "EXIT=1"
end_tutor
