# Helpers for end-to-end tests of the tutor in its window (the sdl display)
# under Xvfb: start it, take its own screenshots (F12) and read them back.
set -euo pipefail
export LC_ALL=C.UTF-8  # the screen's text is read as UTF-8, columns counted in characters
BIN=$(readlink -f "${1:?usage: $(basename "$0") PATH/TO/orbtutor}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
SHOT=$WORK/shot.png

# The tutor on a display of its own (Xvfb picks a free number and tells it);
# sets WID, its window.
start_tutor() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/displayfd" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for ((i = 0; i < 50; i++)); do [ -s "$WORK/displayfd" ] && break; sleep 0.1; done
  [ -s "$WORK/displayfd" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$WORK/displayfd")"
  # A sanitized build reports leaks at exit: libdbus's own are not ours.
  export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HERE/lsan_sdl.supp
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
}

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

# The program ends with 0 once asked to (Alt+F4 at the main window, Alt+O).
expect_exit_0() {
  for ((i = 0; i < 100; i++)); do kill -0 "$TUTOR_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$TUTOR_PID" 2>/dev/null && fail "the program did not end"
  local rc=0
  wait "$TUTOR_PID" || rc=$?
  TUTOR_PID=""
  [ "$rc" = 0 ] || fail "exit code $rc: $(cat "$WORK/out.log")"
}
