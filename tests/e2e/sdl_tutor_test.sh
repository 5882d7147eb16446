# The tutor in its window (the sdl display) under Xvfb, as a user meets it:
# xdotool moves the mouse, drags and types; the program's own screenshots
# (F12) are read back and their pixels compared in regions. Every check
# holds whatever the glyphs look like: it compares the picture with itself
# (a frame side repeated row after row, a box moved by the drag) and finds
# the pointer by the pixels its mask sets around the hot spot.
set -euo pipefail
BIN=$(readlink -f "${1:?usage: sdl_tutor_test.sh PATH/TO/orbtutor}")
HERE=$(cd "$(dirname "$0")" && pwd)
PIC="python3 $HERE/png_picture.py"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "Xvfb and xdotool are needed (./orb test installs them)"

WORK=$(mktemp -d)
XVFB_PID="" TUTOR_PID=""
cleanup() {
  [ -n "$TUTOR_PID" ] && kill "$TUTOR_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
cp -r "$(dirname "$BIN")/data/." "$WORK/"

# A display of its own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/displayfd" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for ((i = 0; i < 50; i++)); do [ -s "$WORK/displayfd" ] && break; sleep 0.1; done
[ -s "$WORK/displayfd" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n 1 "$WORK/displayfd")"

# A sanitized build reports leaks at exit: libdbus's own are not ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HERE/lsan_sdl.supp

SHOT=$WORK/shot.png
(cd "$WORK" && exec env ORB_DISPLAY=sdl ORB_SCREENSHOT="$SHOT" "$BIN") >"$WORK/out.log" 2>&1 &
TUTOR_PID=$!
WID=""
for ((i = 0; i < 100; i++)); do
  WID=$(xdotool search --name '^Orbel$' 2>/dev/null | head -n 1) || true
  [ -n "$WID" ] && break
  kill -0 "$TUTOR_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$WID" ]; then
  grep -q "has no sdl display" "$WORK/out.log" && skip "this build has no sdl display"
  fail "no window: $(cat "$WORK/out.log")"
fi

# The picture now, as NAME.png (F12 writes it; the window needs the pointer
# over it for the keyboard, there being no window manager).
shot() {
  rm -f "$SHOT"
  xdotool key F12
  for ((i = 0; i < 50; i++)); do [ -s "$SHOT" ] && break; sleep 0.1; done
  [ -s "$SHOT" ] || fail "no screenshot"
  mv "$SHOT" "$WORK/$1.png"
}
pic() { $PIC "$WORK/$1.png" "${@:2}"; }

# Where the screen's image starts in the window (8- or 9-dot cells: it is centred).
xdotool mousemove --window "$WID" 300 300
sleep 1
shot start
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
pointer_at() {  # NAME X Y (image pixels)
  local x=$(( X0 + $2 )) y=$3 tip left right below below2 under
  read -r tip left right below below2 under < <(pic "$1" pixel $((x + 1)) "$y" "$x" "$y" $((x + 2)) "$y" \
    $((x + 1)) $((y + 1)) $((x + 2)) $((y + 1)) "$x" $((y + 1)))
  [ "$tip" != "$left" ] || fail "$1: no pointer at $2,$3"
  [ "$below" = "$tip" ] && [ "$below2" = "$tip" ] || fail "$1: the arrow's body is not at $2,$3"
  [ "$right" = "$left" ] && [ "$under" = "$left" ] || fail "$1: the arrow's outline is not at $2,$3"
}
for spot in "100 50" "103 55" "161 37"; do
  set -- $spot
  xdotool mousemove --window "$WID" $((X0 + $1)) "$2"
  sleep 0.3
  shot pointer
  pointer_at pointer "$1" "$2"
done

# The question's window dragged by its title bar, ten columns left and five
# rows down: the box moves by exactly as many pixels.
tx=$(( (l + r) / 2 )) ty=$(( t - 8 ))
xdotool mousemove --window "$WID" "$tx" "$ty" mousedown 1
sleep 0.2
for ((k = 1; k <= 5; k++)); do
  xdotool mousemove --window "$WID" $((tx - 2 * CELL * k)) $((ty + 16 * k))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$WID" 10 390
sleep 0.3
shot dragged
read -r l2 t2 r2 b2 < <(pic dragged box AA0000)
[ "$l2 $t2 $r2 $b2" = "$((l - 10 * CELL)) $((t + 80)) $((r - 10 * CELL)) $((b + 80))" ] ||
  fail "the dragged box is at $l2 $t2 $r2 $b2, not 10 columns left and 5 rows down of $l $t $r $b"

# Esc answers Spanish: the main window, blue, with its frame's side glyph
# repeated down its left edge.
xdotool key Escape
sleep 1
shot main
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
sleep 1
xdotool key alt+o
for ((i = 0; i < 100; i++)); do kill -0 "$TUTOR_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$TUTOR_PID" 2>/dev/null && fail "the program did not end"
rc=0
wait "$TUTOR_PID" || rc=$?
TUTOR_PID=""
[ "$rc" = 0 ] || fail "exit code $rc: $(cat "$WORK/out.log")"
[ -s "$SHOT" ] || fail "no picture at the end"
echo "sdl tutor: ok"
