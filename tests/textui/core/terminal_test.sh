#!/usr/bin/env bash
# The window fixture in a real terminal (tmux at 80 x 25): frames, titles and shadows on
# screen, keys folded into key codes, the top window moved by keys and interactively, a
# window activated by a mouse click, and the terminal given back in its normal state after
# every way out (normal end, an exit code, SIGTERM, SIGHUP, a crash signal), with the run's
# console text left on the terminal. A terminal smaller than 80 x 25 is refused.
set -u
fixture=$1
work=$(mktemp -d)
server="textui-core-$$-$RANDOM"
tm() { tmux -L "$server" "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
check() { if eval "$2"; then pass; else fail "$1"; screen; fi; }
screen() { tm capture-pane -p -t "$session" > "$work/screen"; cat "$work/screen"; }
# Waits until the pane shows the text.
wait_for() {
  for _ in $(seq 100); do
    tm capture-pane -p -t "$session" | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
# Waits until row N of the pane shows the text.
wait_row() {
  for _ in $(seq 100); do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  return 1
}
contains() { [[ "$1" == *"$2"* ]]; }
status_line() { tm capture-pane -p -t "$session" | sed -n 25p | sed 's/ *$//'; }
row() { tm capture-pane -p -t "$session" | sed -n "$1p"; }

# Runs the fixture in a new session; the pane reports the terminal modes before and after
# and the exit code, then stays open.
start() {
  session=$1
  local x=${2:-80} y=${3:-25} term=${4:-tmux-256color}
  # A crash signal that the test sends goes to the program's own handler, also in a
  # sanitizer build, whose runtime would otherwise take it.
  # A server that could not start (a busy machine short of terminals) is tried again; if
  # it still cannot, nothing here can be checked.
  local attempt
  for attempt in 1 2 3; do
    tm -f /dev/null new-session -d -s "$session" -x "$x" -y "$y" -e LANG=C.UTF-8 \
      -e ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0" \
      "stty -g > $work/$session.before; TERM=$term sh -c 'echo \$\$ > $work/$session.pid; exec $fixture'; \
       code=\$?; stty -g > $work/$session.after; echo EXIT=\$code; sleep 60" && return 0
    sleep 1
  done
  echo "FAIL: tmux could not start the session $session"
  exit 1
}

# The terminal is as it was: modes, main screen, cursor shown, mouse reporting off.
restored() {
  wait_for "EXIT=" || return 1
  cmp -s "$work/$session.before" "$work/$session.after" || { echo "terminal modes differ"; return 1; }
  local flags
  flags=$(tm display-message -p -t "$session" '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$flags" = "0 1 0" ] || { echo "pane flags: $flags"; return 1; }
}

tm -f /dev/null start-server \; set -g default-terminal tmux-256color

# --- frames, shadows, moves, keys, normal end
start main
wait_for "ready" || fail "the fixture did not start"
check "double frame with centred title" 'row 2 | grep -qF "╔═══════════First════════════╗"'
check "title at the left of the top window" 'row 4 | grep -qF "╔Third═══"'
check "single frame of the middle window" 'row 7 | grep -qF "┌─────────────Second"'
# The shadow keeps the characters and darkens their attribute: grey on black.
shadow=$(tm capture-pane -p -e -t main | sed -n 4p)
dark=$'\e[37m\e[40m '
check "shadow in dark colours on black" 'contains "$shadow" "$dark"'
tm send-keys -t main Right Right Down
wait_for "key 208" || fail "Down did not arrive"
check "top window moved two right and one down" 'wait_row 5 "          ╔Third═══"'
check "the old place is cleared" '! row 4 | grep -qF "╔Third"'
for pair in "F1 187" "BTab 143" "M-k 165" "M-x 173" "Home 199" "End 207" "PPage 201" \
            "NPage 209" "IC 210" "DC 211" "C-Right 244" "C-Left 243" "F10 196" "F5 191" \
            "Tab 9" "Enter 13"; do
  set -- $pair
  tm send-keys -t main "$1"
  if wait_for "key $2"; then pass; else fail "$1 gave '$(status_line)', not key $2"; fi
done
# Interactive move: Shift-F9, two steps left, Enter; Esc leaves everything as it was.
tm send-keys -t main S-F9 Left Left Enter
wait_for "key 220" || fail "Shift-F9 did not arrive"
check "interactive move with Enter" 'wait_row 5 "        ╔Third═══"'
before=$(tm capture-pane -p -t main | head -24)
tm send-keys -t main S-F9 Left Down Escape
sleep 0.2  # so that Esc and the next key do not arrive together, as Alt and the key
tm send-keys -t main z
wait_for "key 122" || fail "the key after Esc did not arrive"
check "interactive move with Esc moves nothing" '[ "$before" = "$(tm capture-pane -p -t main | head -24)" ]'
# A click on the bottom window (First, at column 5, row 5) brings it on top.
tm send-keys -t main -H 1b 5b 4d 20 25 25
check "a click activates the window under it" 'wait_row 7 "║                            ║"'
# Motion while the button is held (button code 32 + 32 + 0), then the release.
tm send-keys -t main -H 1b 5b 4d 40 28 27
check "motion is reported while the button is held" 'wait_for "drag 7,6"'
tm send-keys -t main -H 1b 5b 4d 23 28 27
check "and the release" 'wait_for "release 7,6"'
tm resize-window -t main -x 90 -y 30
check "the page is repainted after a resize" 'wait_row 2 "╔═══════════First"'
tm resize-window -t main -x 80 -y 25
tm send-keys -t main q
check "normal end restores the terminal" 'restored'
check "exit code 0" 'wait_for "EXIT=0"'
check "console text of the run stays visible" \
  'wait_for "window fixture started" && wait_for "window fixture ended"'

# --- an exit code through ProgramExit
start code
wait_for "ready" || fail "the fixture did not start"
tm send-keys -t code x
check "exit code 3 restores the terminal" 'restored'
check "exit code 3" 'wait_for "EXIT=3"'
check "console text after an exit code" 'wait_for "window fixture ends with code 3"'

# --- signals
for signal in TERM HUP INT SEGV; do
  start "sig$signal"
  wait_for "ready" || fail "the fixture did not start"
  kill -"$signal" "$(cat "$work/sig$signal.pid")"
  check "SIG$signal restores the terminal" 'restored'
  check "SIG$signal: console text stays" 'wait_for "window fixture started"'
done

# --- TERM=screen: 8 colours, and the keys its description lacks taught to ncurses
start screen 80 25 screen
wait_for "ready" || fail "the fixture did not start under TERM=screen"
for pair in "C-Right 244" "S-F1 212" "M-F2 233" "F12 6" "C-PPage 4"; do
  set -- $pair
  tm send-keys -t screen "$1"
  if wait_for "key $2"; then pass; else fail "TERM=screen: $1 gave '$(status_line)', not key $2"; fi
done
tm send-keys -t screen S-F9 Right Enter
check "TERM=screen: Shift-F9 moves the window" 'wait_row 4 "         ╔Third═══"'
frame=$(tm capture-pane -p -e -t screen | sed -n 2p)
bold=$'\e[1m'
check "TERM=screen: bright white on blue as bold" 'contains "$frame" "$bold"'
tm send-keys -t screen q
check "TERM=screen: the terminal is restored" 'restored'

# --- NO_COLOR: a monochrome adapter; the fixture's monochrome set shows the active title
# in reverse video
tm new-session -d -s mono -x 80 -y 25 -e LANG=C.UTF-8 "NO_COLOR=1 $fixture; sleep 60"
session=mono
wait_for "ready" || fail "the fixture did not start with NO_COLOR"
title=$(tm capture-pane -p -e -t mono | sed -n 4p)
reverse=$'\e[7mThird'
check "NO_COLOR: reverse video for the active title" 'contains "$title" "$reverse"'
colour=$'\e\[3[0-7]m'
check "NO_COLOR: no colours" '! tm capture-pane -p -e -t mono | grep -q "$colour"'
tm send-keys -t mono q

# --- a terminal that is too small
start small 70 20
check "a small terminal is refused" 'wait_for "at least 80 x 25."'
check "with exit code 1" 'wait_for "EXIT=1"'
check "the small terminal is left as it was" 'restored'

echo "textui core terminal: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
