# Helpers of the real-terminal tests of mivof: each test runs the program in its own tmux
# server at 80 x 25, in a fresh directory, and reads the screen back with capture-pane.
# The server and the directory go away however the test ends.
set -euo pipefail

MIVOF=${MIVOF:?path of the mivof program}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mivof-test.XXXXXX")
SOCKET="mivof-$$-$RANDOM"
unset PRINTER LPDEST
export LC_ALL=C.UTF-8

T() { tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
  T kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  T capture-pane -p -t mivof >&2 2>/dev/null || true
  exit 1
}

# Starts mivof in $WORK on a terminal of the given size (default 80 x 25), with the
# environment settings of MIVOF_ENV. The pane runs a
# wrapper that records the terminal modes before and after, and the exit code, then stays.
start_mivof() {
  local cols=${1:-80} rows=${2:-25}
  cat >"$WORK/.run.sh" <<RUN
stty -g >"$WORK/.stty.before"
"$MIVOF" 2>"$WORK/.stderr"
echo \$? >"$WORK/.rc.tmp"
stty -g >"$WORK/.stty.after"
mv "$WORK/.rc.tmp" "$WORK/.rc"
exec sleep 600
RUN
  T new-session -d -s mivof -x "$cols" -y "$rows" -c "$WORK" \
    "env TERM=xterm-256color ${MIVOF_ENV:-} sh $WORK/.run.sh"
}

screen() { T capture-pane -p -t mivof; }
screen_colours() { T capture-pane -p -e -t mivof; }
# One row of the screen (0-based).
row() { screen | sed -n "$(($1 + 1))p"; }

# Waits until the screen shows the text (a fixed string), at most 10 seconds.
wait_for() {
  local i
  for i in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "the screen never showed: $1"
}

# Waits until the screen no longer changes for a short while.
settle() {
  local last="" now i
  for i in $(seq 100); do
    now=$(screen)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
}

# Each key on its own, after the program's lone-Esc wait, so that Esc and the key after it
# are not read as one Alt key.
keys() {
  local key
  for key in "$@"; do
    T send-keys -t mivof "$key"
    sleep 0.06
  done
  settle
}
# Waits until one row of the screen (0-based) reads as given, at most 10 seconds.
wait_row() {
  local i
  for i in $(seq 200); do
    [ "$(row "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "row $1: expected [$2], got [$(row "$1")]"
}

# Waits until the screen in colour (capture-pane -e) holds the text, or with -E matches
# the extended regular expression.
wait_colours() {
  local mode=-F i
  [ "$1" = -E ] && { mode=-E; shift; }
  for i in $(seq 200); do
    screen_colours | grep -aq "$mode" -- "$1" && return 0
    sleep 0.05
  done
  fail "the screen never showed these colours: $(printf %q "$1")"
}

# Esc moves the focus to Cancel; the next key waits for that, so that Esc and the key are
# not taken together as one Alt key however busy the machine is. The argument is the look
# of the focused Cancel (white on red by default).
escape_to_cancel() {
  T send-keys -t mivof Escape
  wait_colours "${1:-$'\e[97m\e[41mCancel'}"
}

type_text() { T send-keys -t mivof -l "$1"; settle; }

# A left click at a 0-based cell, as an xterm SGR mouse report: press, then release.
click() {
  local x=$(($1 + 1)) y=$(($2 + 1))
  T send-keys -t mivof -l $'\e'"[<0;$x;${y}M"
  sleep 0.1
  T send-keys -t mivof -l $'\e'"[<0;$x;${y}m"
  settle
}

# Waits for mivof to end; its exit code goes to RC.
wait_exit() {
  local i
  for i in $(seq 200); do
    [ -f "$WORK/.rc" ] && { RC=$(cat "$WORK/.rc"); return 0; }
    sleep 0.05
  done
  fail "mivof did not end"
}

# The terminal is back in its normal state: the same tty modes, the normal screen, the
# cursor shown, no mouse reporting, no keypad mode.
expect_restored() {
  cmp -s "$WORK/.stty.before" "$WORK/.stty.after" || fail "tty modes not restored"
  local flags
  flags=$(T display-message -p -t mivof \
    '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag} #{keypad_cursor_flag}')
  [ "$flags" = "0 1 0 0 0 0" ] || fail "terminal modes after exit: $flags"
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected [$2], got [$1]"
}
