# Text pasted into the terminal (bracketed paste, as tmux's paste-buffer -p
# sends it once the program asked for it) is typed into the focused edit
# field in code page 850, its control characters dropped.
PROGRAMS=${2:?usage: paste_test.sh PATH/TO/orbtutor PATH/TO/e2e/programs}
. "$(dirname "$0")/lib.sh"

work_folder

start_shell 25 80
tm send-keys -t t "cd $WORK; clear; $PROGRAMS/orb_e2e_paste_field $WORK/text; echo EXIT=\$?" Enter
wait_for "Text:"

tm set-buffer -b clip "$(printf 'Hello, w\303\266rld\a')"
tm paste-buffer -p -d -b clip -t t
wait_for "Hello, wörld"
# A paste never reaches the window's keys: Alt+F4 pasted as text is no key.
tm set-buffer -b keys "$(printf '\033[1;3S')"
tm paste-buffer -p -d -b keys -t t
wait_for "Hello, wörld[1;3S"
screen | grep -qF "Paste" || fail "the pasted Alt+F4 closed the window"
tm send-keys -t t Left BSpace
wait_for "Hello, wörld[1;S"
tm send-keys -t t M-F4
wait_for "EXIT=0"

printf 'Hello, w\224rld[1;S' > "$WORK/expected"
n=$(wc -c < "$WORK/expected")
expected=$(od -An -tx1 "$WORK/expected")
got=$(head -c "$n" "$WORK/text" | od -An -tx1)
[ "$got" = "$expected" ] || fail "the variable holds$got, not$expected"
[ "$(tail -c +$((n + 1)) "$WORK/text" | tr -d ' ')" = "" ] || fail "more than the paste in the variable"
echo "a paste types into the focused field"
