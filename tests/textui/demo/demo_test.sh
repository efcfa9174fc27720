#!/usr/bin/env bash
# textui-demo in a real terminal (tmux): each case starts the demo on one widget in a
# server of its own, types keys as a person does and reads the screen back.
# Usage: demo_test.sh PATH-TO-textui-demo CASE
set -uo pipefail
demo=$1
case_name=$2
work=$(mktemp -d)
server="mivo-demo-$$-$RANDOM"
tm() { tmux -L "$server" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- screen:"
  tm capture-pane -p 2>/dev/null
  exit 1
}
screen() { tm capture-pane -p; }
# Waits up to 10 s for the text on the screen.
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "\"$1\" did not appear"
}
start() {
  mkdir -p "$work/tmp" "$work/cwd"
  tm -f /dev/null new-session -d -x 90 -y 30 \
    "cd '$work/cwd' && TMPDIR='$work/tmp' '$demo' $1; echo DEMO-EXIT-\$?; sleep 600"
  wait_for "$2"
}
keys() { tm send-keys "$@"; }

case $case_name in
  expression)
    start expr "Expression line"
    keys "2+2" Enter
    wait_for "4.00"
    keys M-k "1/0" Enter
    wait_for "error detected on expression line"
    keys M-k "V1=2^10" Enter
    wait_for "1024.00"
    keys F5
    wait_for "History Query"
    # newest first: V1=2^10, then 1/0, then 2+2, inside the dialog's list
    order=$(screen | sed -n '/History Query/,$p' | grep -oE '║ (V1=2\^10|1/0|2\+2) ' | tr -d '║ ' | tr '\n' ' ')
    [ "$order" = "V1=2^10 1/0 2+2 " ] || fail "history order: $order"
    keys Down Enter
    sleep 0.3
    screen | grep -qF "History Query" && fail "the pick dialog stayed open"
    keys Enter
    wait_for "error detected on expression line"
    [ "$(screen | grep -cF 'error detected on expression line')" -ge 2 ] || fail "the picked line 1/0 was not entered again"
    keys F3
    wait_for "DEMO-EXIT-0"
    ;;
  calculator)
    start expr "Expression line"
    keys "2+2" Enter
    wait_for "4.00"
    keys M-k Enter  # an empty line
    keys M-k "0*-1" Enter M-k "-2*0" Enter M-k "0/-5" Enter
    wait_for "0/-5"
    sleep 0.3
    # the output area starts on row 5 of the pane, inside the frame
    rows=$(screen | sed -n '5,12p' | sed 's/^ *│//; s/ *│$//')
    expected=$(printf '%s\n' "2+2" "4.00" "0*-1" "0.00" "-2*0" "0.00" "0/-5" "0.00")
    [ "$rows" = "$expected" ] || fail "output rows:
$rows"
    keys F3
    wait_for "DEMO-EXIT-0"
    ;;
  capture)
    start capture "Command line (captured)"
    keys "echo hello-\$((40+2)); printf 'a\\tb\\n'" Enter
    wait_for "hello-42"
    wait_for "a       b"  # the tab reaches column 8
    sleep 1  # the command ends; keys typed before that would go to it
    keys M-k 'read x; echo "got-$x"' Enter
    sleep 0.3
    keys "typed" Enter
    wait_for "got-typed"
    keys Escape
    wait_for "DEMO-EXIT-0"
    ;;
  redirect)
    start redirect "Command line (redirected)"
    keys "echo hello-\$((40+2)); echo err-\$((6*7)) >&2" Enter
    wait_for "hello-42"
    wait_for "err-42"
    keys M-k "printf '%079d-%d\\n' 7 \$((5*5))" Enter
    # the window's interior is 67 cells wide: lines are cut to 64 characters
    wait_for "│$(printf '%064d' 0) "
    screen | grep -qF -- "7-25" && fail "a line wider than the window was not cut"
    [ -z "$(ls -A "$work/tmp")" ] || fail "the temporary file or folder was left: $(ls -A "$work/tmp")"
    [ -z "$(ls -A "$work/cwd")" ] || fail "a file was left in the current folder"
    keys F3
    wait_for "DEMO-EXIT-0"
    ;;
  list)
    start list "Months"
    keys Down Down Enter
    wait_for "Chosen: March"
    keys Enter
    sleep 0.3
    keys IC Down IC Escape
    wait_for "Marked: March, May"
    keys Enter
    wait_for "DEMO-EXIT-0"
    ;;
  pick)
    start pick "History Query"
    keys Down Down Enter
    wait_for "Picked: echo hello"
    keys Enter
    wait_for "DEMO-EXIT-0"
    ;;
  alert)
    start alert "!!! ALERT !!!"
    wait_for "This is an alert box"
    keys Enter
    wait_for "DEMO-EXIT-0"
    ;;
  framed)
    start framed "Framed window"
    before=$(screen | grep -n '\[↕\]' | cut -d: -f1)
    keys F9 Down Down Enter
    sleep 0.3
    after=$(screen | grep -n '\[↕\]' | cut -d: -f1)
    [ "$after" = "$((before + 2))" ] || fail "the resize control did not follow: $before -> $after"
    keys F3
    wait_for "DEMO-EXIT-0"
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "PASS ($case_name)"
