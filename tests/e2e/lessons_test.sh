# Every lesson in a real terminal (tmux), in English: open it from the main
# window, read each page's text and listing, page on with Next, close the
# reader, and find the main window back each time.
BIN=${1:?usage: lessons_test.sh PATH/TO/orbtutor}
. "$(dirname "$0")/lib.sh"

work_folder data

# heading TEXT: the first line of a page's English text
heading() { head -1 "$WORK/LESSONS.SRC/$1.ENG" | tr -d '\r'; }
# The window filter's demonstration asks before its window closes.
answer_filter() {
  sleep 0.3
  if screen | grep -qF "Are you sure you want"; then
    tm send-keys -t t M-y
    wait_gone "Are you sure you want"
  fi
}

start_tutor "$BIN" "$WORK"

# lesson: its pages, TEXT=Title, and whether they have a listing (P) or not (-)
lessons=(
  "1|LES01P01=What is Orbel?=-|LES01P02=The parts of Orbel=-"
  "2|LES02P01=First steps: a window=P|LES02P02=First steps: several windows=P"
  "3|LES03P01=CUA controls=P"
  "4|LES04P01=Pull-down menus=P"
  "5|LES05P01=A table manager window=P"
  "6|LES06P01=Window filters=P|LES06P02=Control filters=P"
  "7|LES07P01=The message server=P|LES07P02=Windows steered by messages=P"
  "8|LES08P01=Multitasking=P"
  "9|LES09P01=Customising the environment=P"
  "10|LES10P01=Other tools: browsers=-|LES10P02=Other tools: alerts and errors=-"
)
for entry in "${lessons[@]}"; do
  IFS='|' read -r -a parts <<< "$entry"
  n=${parts[0]}
  # The lesson's button: five rows of buttons in two columns.
  click $((4 + 3 * ((n - 1) % 5))) $([ "$n" -le 5 ] && echo 8 || echo 46)
  first=1
  for page in "${parts[@]:1}"; do
    IFS='=' read -r text title listing <<< "$page"
    wait_for "$title"
    [ "$first" = 1 ] && wait_gone "Orbel For Vantor: Tutor"
    wait_for "$(heading "$text")"
    wait_for "Line:    1"
    # The reader has the focus once its title bar is clicked (a page's
    # demonstration opens after the reader and takes it: wait until it has,
    # on a loaded machine it comes late).
    if [ "$listing" = P ]; then
      settle
      row=$(screen | grep -n -F "$title" | tail -1 | cut -d: -f1)
      click $((row - 1)) 40
      tm send-keys -t t M-p
      wait_gone "$(heading "$text")"
      tm send-keys -t t M-t
      wait_for "$(heading "$text")"
    fi
    if [ "$page" != "${parts[-1]}" ]; then
      tm send-keys -t t M-n
      answer_filter
    fi
    first=0
  done
  row=$(screen | grep -n -F "$title" | tail -1 | cut -d: -f1)
  click $((row - 1)) 40
  tm send-keys -t t M-F4
  answer_filter
  wait_for "Orbel For Vantor: Tutor"
  wait_gone "$(heading "$text")"
  screen | grep -qF "Line:" && fail "lesson $n: the reader stayed"
done

end_tutor
echo "e2e lessons: ok"
