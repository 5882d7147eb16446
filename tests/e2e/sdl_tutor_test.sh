# The tutor in its window (the sdl display) under Xvfb, as a user meets it:
# xdotool moves the mouse, drags and types; the program's own screenshots
# (F12) are read back and their pixels compared in regions. Every check
# holds whatever the glyphs look like: it compares the picture with itself
# (a frame side repeated row after row, a box moved by the drag) and finds
# the pointer by the pixels its mask sets around the hot spot.
. "$(dirname "$0")/sdl_lib.sh"
start_tutor

# Where the screen's image starts in the window (8- or 9-dot cells: it is centred).
xdotool mousemove --window "$WID" 300 300
# (the language question is red)
has_box() { [ "$(pic "$1" box "$2")" != none ]; }
shot_settled start has_box start AA0000 || fail "no alert box"
read -r width height < <(pic start size)
[ "$width" = 720 ] && [ "$height" = 400 ] || fail "window picture ${width}x$height, not 720x400"
X0=$(pic start left)
CELL=$(( (width - 2 * X0) / 80 ))
[ "$CELL" = 8 ] || [ "$CELL" = 9 ] || fail "cells $CELL pixels wide"

# The language question: a red box in the middle of the screen, with text in it.
read -r l t r b < <(pic start box AA0000) || true
[ -n "${b:-}" ] || fail "no alert box"
(( l > 100 && r < 620 && t > 80 && b < 320 )) || fail "alert box at $l $t $r $b"
[ "$(pic start plain $((l + 8)) $((t + 8)) $((r - l - 16)) 16)" = drawn ] || fail "the alert shows no text"

# The glyph pointer, pixel by pixel: the arrow's first two mask lines set
# the pixel right of the hot spot, and the two below and right of it, to the
# cell's foreground and clear their neighbours to its background.
pointer_fault() {  # NAME X Y (image pixels): what is wrong, or nothing
  local x=$(( X0 + $2 )) y=$3 tip left right below below2 under
  read -r tip left right below below2 under < <(pic "$1" pixel $((x + 1)) "$y" "$x" "$y" $((x + 2)) "$y" \
    $((x + 1)) $((y + 1)) $((x + 2)) $((y + 1)) "$x" $((y + 1)))
  if [ "$tip" = "$left" ]; then echo "$1: no pointer at $2,$3"
  elif [ "$below" != "$tip" ] || [ "$below2" != "$tip" ]; then echo "$1: the arrow's body is not at $2,$3"
  elif [ "$right" != "$left" ] || [ "$under" != "$left" ]; then echo "$1: the arrow's outline is not at $2,$3"
  fi
}
pointer_shown() { [ -z "$(pointer_fault "$@")" ]; }
# The pointer is drawn when the program takes the move: pictures until it is.
for spot in "100 50" "103 55" "161 37"; do
  set -- $spot
  xdotool mousemove --window "$WID" $((X0 + $1)) "$2"
  shot_until pointer pointer_shown pointer "$1" "$2" || fail "$(pointer_fault pointer "$1" "$2")"
done

# The question's window dragged by its title bar, ten columns left and five
# rows down: the box moves by exactly as many pixels.
# The drag starts once the program takes the press, from where the pointer
# is then: the moves go once the picture shows it started. The picture
# before the press has the pointer over the title bar already (the move
# comes before F12).
tx=$(( (l + r) / 2 )) ty=$(( t - 8 ))
xdotool mousemove --window "$WID" "$tx" "$ty"
shot hover
xdotool mousedown 1
changed_from() { [ "$(pic "$1" match "$WORK/$2.png" 0 0 "$width" "$height")" = differ ]; }
shot_until pressed changed_from pressed hover || fail "no drag on a press on the title bar"
for ((k = 1; k <= 5; k++)); do
  xdotool mousemove --window "$WID" $((tx - 2 * CELL * k)) $((ty + 16 * k))
done
xdotool mouseup 1
xdotool mousemove --window "$WID" 10 390
moved_box="$((l - 10 * CELL)) $((t + 80)) $((r - 10 * CELL)) $((b + 80))"
box_at() { [ "$(pic "$1" box AA0000)" = "$2" ]; }
shot_settled dragged box_at dragged "$moved_box" || true
read -r l2 t2 r2 b2 < <(pic dragged box AA0000)
[ "$l2 $t2 $r2 $b2" = "$moved_box" ] ||
  fail "the dragged box is at $l2 $t2 $r2 $b2, not 10 columns left and 5 rows down of $l $t $r $b"

# Esc answers Spanish: the main window, blue, with its frame's side glyph
# repeated down its left edge.
xdotool key Escape
main_drawn() {
  local ml mt mr mb
  read -r ml mt mr mb < <(pic main box 0000AA) || true
  [ -n "${mb:-}" ] && (( mr - ml > 400 && mb - mt > 200 ))
}
shot_settled main main_drawn || true
read -r ml mt mr mb < <(pic main box 0000AA) || true
[ -n "${mb:-}" ] || fail "no main window"
(( mr - ml > 400 && mb - mt > 200 )) || fail "main window at $ml $mt $mr $mb"
# The side glyph may leave its cell's first pixels out of the blue: start
# from the cell that holds the first blue pixel.
side_x=$(( X0 + (ml - X0) / CELL * CELL )) side_y=$(( mt + 32 ))
[ "$(pic main plain "$side_x" "$side_y" "$CELL" 16)" = drawn ] || fail "no frame side at $side_x,$side_y"
for ((y = side_y + 16; y < mb - 48; y += 16)); do
  [ "$(pic main same "$side_x" "$side_y" "$CELL" 16 "$side_x" "$y")" = same ] || fail "the frame side differs at $side_x,$y"
done

# Alt+F4 asks whether to end; Alt+O says yes. The program ends with 0 and
# leaves its last picture behind.
xdotool key alt+F4
shot_until ask has_box ask AA0000 || fail "no question at Alt+F4"
xdotool key alt+o
expect_exit_0
[ -s "$SHOT" ] || fail "no picture at the end"
echo "sdl tutor: ok"
