# The tutor in a real terminal (tmux) with a damaged lessons table: the
# alert names the file and the fault, wrapped to the screen; Quit ends the
# program with exit code 1 after one entry in the error log.
BIN=${1:?usage: damaged_table_test.sh PATH/TO/orbtutor}
. "$(dirname "$0")/lib.sh"

work_folder data
printf '\0' | dd of="$WORK/ORBTUTOR.DBF" bs=1 seek=48 conv=notrunc status=none  # the first field's width

start_shell 25 80
tm send-keys -t t "cd $WORK; clear; $BIN 2>/dev/null; echo EXIT=\$?" Enter
wait_for "Corruption detected (field TEXT has a bad width):"
screen | grep -qF "ORBTUTOR.DBF" || fail "the alert does not name the file"
screen | grep -qF "Default" || fail "no Default choice"
screen | grep -qF "OBALERT" && fail "the alert failed instead of showing the error"
tm send-keys -t t Enter  # Quit has the focus
wait_for "EXIT=1"
[ "$(grep -c '^Date: ' "$WORK/ORBERROR.LOG")" = 1 ] || fail "not one log entry: $(cat "$WORK/ORBERROR.LOG")"
grep -qF "Error message: Error DBF/1012  Corruption detected (field TEXT has a bad width): ORBTUTOR.DBF" \
  "$WORK/ORBERROR.LOG" || fail "the log misses the real cause"
echo "e2e damaged table: ok"
