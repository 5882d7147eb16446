# The tutor's screen settings in its window (the sdl display) under Xvfb:
# the menu lesson switches to 50 rows and back, the customising lesson lists
# the font files and loads them. The screenshots are read as text with the
# glyphs of the data folder's own font files, so a text found with STD_8 in
# rows 8 pixels tall shows the 50-row mode, and a text found with THIN but
# not with STD_16 shows the THIN font on the screen.
. "$(dirname "$0")/sdl_lib.sh"
start_tutor

xdotool mousemove --window "$WID" 300 300
sleep 0.5
shot start
X0=$(pic start left)
CELL=$(( ($(pic start size | cut -d' ' -f1) - 2 * X0) / 80 ))
[ "$CELL" = 8 ] || [ "$CELL" = 9 ] || fail "cells $CELL pixels wide"

# The pointer rests on the last cell, clear of every text read here.
park() { xdotool mousemove --window "$WID" $((X0 + 80 * CELL - 2)) 398; }
# screen NAME FONT: the text of the picture NAME, read with FONT
screen() { pic "$1" text "$WORK/$2.FNT" "$X0" "$CELL"; }
# wait_text FONT TEXT [gone]: a picture (as "now") is taken until TEXT is
# read in it with FONT (or, given "gone", no longer is), for at most 10 s
wait_text() {
  local text
  for ((try = 0; try < 50; try++)); do
    shot now
    text=$(screen now "$1")
    if grep -qF -- "$2" <<< "$text"; then [ "${3:-}" != gone ] && return 0; else [ "${3:-}" = gone ] && return 0; fi
    sleep 0.2
  done
  echo "$text" >&2
  fail "timed out waiting for \"$2\"${3:+ to go} read with $1"
}
# row_of FONT TEXT: the screen row (0-based) of the last line showing TEXT in "now"
row_of() { screen now "$1" | grep -n -F -- "$2" | tail -1 | cut -d: -f1 | awk '{print $1 - 1}'; }
# col_of NAME FONT ROW TEXT: the column where TEXT starts on ROW
col_of() {
  local line prefix
  line=$(screen "$1" "$2" | sed -n "$(($3 + 1))p")
  prefix=${line%%"$4"*}
  [ "$prefix" != "$line" ] || fail "no \"$4\" on row $3"
  echo "${#prefix}"
}
# click ROW COL [LINES]: a left click at a screen cell of cells LINES tall
# (16 unless told), clear of the last one's double-click time
click() {
  local lines=${3:-16}
  sleep 0.6
  xdotool mousemove --window "$WID" $((X0 + $2 * CELL + CELL / 2)) $(($1 * lines + lines / 2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  park
}

park
wait_text STD_16 "Choose language"
xdotool key alt+g
wait_text STD_16 "Orbel For Vantor: Tutor"

# The menu lesson (the fourth button): its demonstration's Video menu
# switches to 50 rows. Its window keeps rows 1 to 13, now 8 pixels each.
click 13 10
wait_text STD_16 "Line:    1"
wait_text STD_16 "Menu Demo"
click 1 30  # the demonstration's title bar: its window takes the focus
xdotool key alt+v
wait_text STD_16 "50 * 80  Ctrl-F4"
xdotool key 5
wait_text STD_8 "You can use all normal keys with the menu:"
[ "$(row_of STD_8 "You can use all normal keys with the menu:")" = 4 ] || fail "the menu window's text is not on row 4 of 50"
screen now STD_16 | grep -qF "You can use" && fail "the text still reads in 16-pixel rows"
[ "$(screen now STD_8 | wc -l)" = 50 ] || fail "not 50 rows of 8 pixels"
# Exit closes the demonstration: 25 rows again, the reader moved to row 11.
xdotool key alt+x
wait_text STD_16 "Menu Demo" gone
wait_text STD_16 "Line:    1"
[ "$(row_of STD_16 "Text    Prg")" = 12 ] || fail "the reader's menu bar is not on row 12 of 25"
[ "$(screen now STD_16 | wc -l)" = 25 ] || fail "not 25 rows of 16 pixels"
xdotool key alt+F4
wait_text STD_16 "9. Environment customized"

# The customising lesson (the ninth button): the font list shows the data
# folder's .FNT files, each as the list pads it (name to 8, then .FNT).
click 13 50
wait_text STD_16 "Line:    1"
wait_text STD_16 "Customizing ORB"
shot before
expected=$(cd "$WORK" && for f in *.FNT; do printf '%-8s.FNT\n' "${f%.FNT}"; done | sort)
count=$(wc -l <<< "$expected")
fonts_row=$(row_of STD_16 "Fonts  ")
arrow_col=$(( $(col_of now STD_16 "$fonts_row" .FNT) + 4 ))
click "$fonts_row" "$arrow_col"  # the combo box's arrow drops its list
wait_text STD_16 "$(sed -n 2p <<< "$expected")"
listed=""
# list_entries: the entries the open list shows in "now", below the field
list_entries() { screen now STD_16 | sed -n "$((fonts_row + 2)),$((fonts_row + 9))p" | grep -o '[A-Z0-9_]* *\.FNT' || true; }
for ((k = 0; k < count; k++)); do
  shot now
  listed+=$(list_entries)$'\n'
  xdotool key Down
  sleep 0.2
done
shot now
listed+=$(list_entries)
[ "$(sort -u <<< "$listed" | sed '/^$/d')" = "$expected" ] || fail "the list shows $(sort -u <<< "$listed" | tr '\n' '|'), not the files $(tr '\n' '|' <<< "$expected")"

# choose FONT LOOK: the list's entry FONT into the field (the list is open
# and at its end; the screen shows the font LOOK), then Enter closes the list
# and Load Font loads it.
choose() {
  local entry field
  entry=$(printf '%-8s.FNT' "$1")
  for ((k = 0; k <= count; k++)); do
    shot now
    field=$(screen now "$2" | sed -n "$((fonts_row + 1))p")
    grep -qF -- "Fonts  $entry" <<< "$field" && break
    xdotool key Up
    sleep 0.2
  done
  grep -qF -- "Fonts  $entry" <<< "$field" || fail "$1 could not be chosen: $field"
  xdotool key Return
  sleep 0.3
  xdotool key alt+l
}
# reader_rows NAME FONT: the reader's rows (12 to 23), as read
reader_rows() { screen "$1" "$2" | sed -n 13,24p; }
choose THIN STD_16
wait_text THIN "CUSTOMISING THE ENVIRONMENT"
wait_text STD_16 "CUSTOMISING THE ENVIRONMENT" gone
[ "$(reader_rows now THIN)" = "$(reader_rows before STD_16)" ] || fail "the layout changed with the font"
# The same cells, other pixels: the text of the reader's first line.
c_row=$(row_of THIN "CUSTOMISING THE ENVIRONMENT")
c_col=$(col_of now THIN "$c_row" CUSTOMISING)
block=("$((X0 + c_col * CELL))" "$((c_row * 16))" "$((11 * CELL))" 16)
[ "$(pic now match "$WORK/before.png" "${block[@]}")" = differ ] || fail "the text looks as before with THIN"

# STD_16 back: the reader's rows are again exactly the pixels they were.
click "$fonts_row" "$arrow_col"  # the list opens at THIN, beside its neighbour
thin=$(grep -n '^THIN ' <<< "$expected" | cut -d: -f1)
wait_text THIN "$(sed -n "$((thin > 1 ? thin - 1 : thin + 1))p" <<< "$expected")"
for ((k = 0; k < count; k++)); do
  xdotool key Down
  sleep 0.1
done
choose STD_16 THIN
wait_text STD_16 "CUSTOMISING THE ENVIRONMENT"
# (the text of rows 12 to 23; the frame shows which window has the focus)
[ "$(pic now match "$WORK/before.png" $((X0 + 2 * CELL)) 192 $((74 * CELL)) 192)" = same ] || fail "STD_16 did not bring the old look back"

# Alt+F4 closes the customising window, then the reader; at the main
# window Alt+X asks whether to end, Alt+O says yes.
xdotool key alt+F4
wait_text STD_16 "Customizing ORB" gone
xdotool key alt+F4
wait_text STD_16 "9. Environment customized"
xdotool key alt+x
wait_text STD_16 "This will end with the execution of"
xdotool key alt+o
expect_exit_0
echo "sdl screen modes: ok"
