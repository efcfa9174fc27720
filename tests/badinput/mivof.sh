# mivof in a real terminal (tmux, with a server of its own per case) on a terminal of the
# wrong size, a terminal resized while the dialog is open, a damaged settings file and
# SIGTERM or SIGHUP with the dialog open. Every case ends with the documented result, the
# terminal given back as it was, and the settings file untouched unless a run was accepted.
source "$(dirname "$0")/lib.sh"

TITLE="MIVO V4.0 Front-End"

# Starts mivof in a detached tmux session of COLS x ROWS, with the environment settings of
# the third argument if given; its standard error goes to $ERR and its exit status to
# $WORK/status (128 + N when signal N ended it). The pane then stays open as mivof left the
# terminal (tmux resets the modes of a pane that has ended).
start_mivof() {
  SOCK=mivo-bad-$$-$RANDOM
  printf 'set -g status off\n' >"$WORK/tmux.conf"
  rm -f "$WORK/status"
  CLEANUPS+=("tmux -L $SOCK kill-server 2>/dev/null")
  tmux -L "$SOCK" -f "$WORK/tmux.conf" new-session -d -s bad -x "$1" -y "$2" \
    "cd $(printf %q "$WORK/run") && env ${3:-} $(printf %q "$BIN/mivof") 2>$(printf %q "$ERR"); echo \$? >$(printf %q "$WORK/status"); exec sleep 600" ||
    fail "tmux did not start"
}

# The process id of mivof, the child of the pane's shell.
mivof_pid() { pgrep -P "$(pane '#{pane_pid}')" | head -1; }

tm() { tmux -L "$SOCK" "$@"; }
pane() { tm display-message -p -t bad "$1"; }
screen() { tm capture-pane -p -t bad; }
keys() { tm send-keys -t bad "$@"; }

# Waits up to 20 s for TEXT on the screen.
wait_screen() {
  local i
  for i in $(seq 1 200); do
    screen | grep -qF -- "$1" && return 0
    [ -s "$WORK/status" ] && break
    sleep 0.1
  done
  fail "'$1' did not appear; screen: $(screen); errors: $(head -c 600 "$ERR")"
}

# Waits up to 20 s for mivof to end and checks its exit status.
expect_end() {
  local i
  for i in $(seq 1 200); do
    [ -s "$WORK/status" ] && break
    sleep 0.1
  done
  [ -s "$WORK/status" ] || fail "mivof still runs; screen: $(screen)"
  check_sanitizers "$ERR"
  local status
  status=$(cat "$WORK/status")
  [ "$status" = "$1" ] || fail "mivof ended with $status, expected $1; errors: $(head -c 600 "$ERR")"
}

# The terminal is back in its ordinary modes: main screen, cursor shown, no mouse reports.
expect_terminal_restored() {
  local modes
  modes=$(pane '#{alternate_on} #{cursor_flag} #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')
  [ "$modes" = "0 1 000" ] || fail "terminal left in modes '$modes' (alternate screen, cursor, mouse)"
}

# Cancel from the first field: Shift-Tab goes round to Cancel, Enter presses it. (A
# complete key sequence: a lone Esc followed at once by Enter could read as Alt-Enter.)
cancel() {
  keys BTab
  keys Enter
}

garbage_settings() {
  { printf '\001\002garbage\377\r\n'; head -c 3000 /dev/urandom; } >mivof.cfg
  cp mivof.cfg before
}

case_terminal_too_small() {
  for size in "79 24" "79 25" "80 24"; do
    start_mivof $size
    expect_end 1
    grep -q . "$ERR" || fail "refused a terminal of $size without a message"
    expect_terminal_restored
    tm kill-server
  done
  expect_missing mivof.cfg
}

# A terminal that cannot place the cursor is refused like a small one, before anything is
# painted on it.
case_terminal_cannot_place_the_cursor() {
  start_mivof 80 25 TERM=dumb
  expect_end 1
  grep -q "cannot place the cursor" "$ERR" || fail "no message: $(head -c 600 "$ERR")"
  tm capture-pane -p -e -t bad | grep -q $'\e' && fail "escape codes painted: $(screen)"
  expect_terminal_restored
  expect_missing mivof.cfg
}

case_cancel_leaves_no_settings_file() {
  start_mivof 80 25
  wait_screen "Send Job"
  cancel
  expect_end 0
  expect_terminal_restored
  expect_missing mivof.cfg
}

case_resize_while_dialog_open() {
  start_mivof 80 25
  wait_screen "Send Job"
  for size in "120 40" "79 24" "40 10" "200 60" "80 25"; do
    tm resize-window -t bad -x "${size% *}" -y "${size#* }"
    sleep 0.3
    [ -s "$WORK/status" ] && break
  done
  cancel
  expect_end 0
  expect_terminal_restored
}

case_garbage_settings_then_cancel() {
  garbage_settings
  start_mivof 80 25
  wait_screen "Send Job"
  cancel
  expect_end 0
  expect_same before mivof.cfg
}

case_garbage_settings_then_ok() {
  garbage_settings
  start_mivof 80 25
  wait_screen "Send Job"
  # From the input name past the other fields, the switches and Send Job to Ok.
  local i
  for i in $(seq 1 17); do keys Tab; done
  sleep 0.3
  keys Enter
  # The input named by the damaged file cannot be opened: the run ends the program
  # before anything is saved.
  expect_end 48
  expect_same before mivof.cfg
  expect_terminal_restored
}

case_not_a_terminal() {
  run 1 "$BIN/mivof"
  grep -q . "$ERR" || fail "no message when standard input is not a terminal"
  expect_missing mivof.cfg
}

case_long_text_typed_then_ok() {
  start_mivof 80 25
  wait_screen "Send Job"
  keys Home
  keys -l "$(head -c 400 /dev/zero | tr '\0' q)"
  local i
  for i in $(seq 1 17); do keys Tab; done
  sleep 0.3
  keys Enter
  # The input name is what the field kept of the text: no such file, nothing saved.
  expect_end 48
  tm capture-pane -p -J -t bad | grep -qE '^Error opening q+ \.\. Aborting$' ||
    fail "no message for the typed input name; screen: $(screen)"
  expect_missing mivof.cfg
  expect_terminal_restored
}

case_control_bytes_and_unknown_sequences_typed() {
  start_mivof 80 25
  wait_screen "Send Job"
  local b
  for b in $(seq 1 31) $(seq 127 255); do
    case $b in 3 | 10 | 13 | 27) continue ;; esac  # Ctrl-C, Enter and Esc keep their meaning
    keys -H "$(printf %02x "$b")"
  done
  for sequence in '1b 5b 39 39 7e' '1b 5b 31 3b 39 5a' '1b 4f 35' '1b 5b 3c 30 3b 39 39 39 3b 39 39 39 4d'; do
    keys -H $sequence
  done
  sleep 0.5
  keys Escape  # the focus is anywhere now; Esc takes it to Cancel
  sleep 0.5
  keys Enter
  expect_end 0
  expect_missing mivof.cfg
  expect_terminal_restored
}

case_settings_file_is_a_folder_then_ok() {
  seq 1 10 >in.txt
  mkdir mivof.cfg
  start_mivof 80 25
  wait_screen "Send Job"
  # The dialog shows the defaults; type the input name, replace the output name, then Ok.
  wait_screen "[X] Standard Header"
  keys -l in.txt
  keys Tab
  keys M-k
  keys -l out
  local i
  for i in $(seq 1 16); do keys Tab; done
  sleep 0.3
  keys Enter
  expect_end 0
  [ -s out ] || fail "the accepted run wrote no output"
  tm capture-pane -p -J -t bad | grep -q 'could not be saved in mivof.cfg' ||
    fail "no message about the settings; screen: $(screen)"
  [ -d mivof.cfg ] && [ -z "$(ls -A mivof.cfg)" ] || fail "the folder mivof.cfg was changed"
  expect_no_temporaries
  expect_terminal_restored
}

# The processor time that mivof has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# From the input name: the input and output names, and the last page.
type_job() {
  keys -l "$1"
  keys Tab M-k
  keys -l "$2"
  if [ -n "${3:-}" ]; then
    keys Tab Tab Tab Tab M-k
    keys -l "$3"
  fi
}

# From the input name to "Send Job", one Tab at a time.
to_send_job() {
  local i
  for i in $(seq 1 16); do keys Tab; done
  sleep 0.3
}

# Send Job on an input that never ends (a link to /dev/zero: one endless line, wrapped),
# pages up to 3: Ctrl-C, then Esc stop the job. It was busy and is idle after the stop,
# the console says "Job stopped", the output keeps its three pages, and the dialog goes on
# with Send Job again.
case_ctrl_c_and_esc_stop_an_endless_job() {
  ln -s /dev/zero endless
  start_mivof 80 25
  wait_screen "Send Job"
  type_job endless out.txt 3
  keys BTab BTab BTab BTab BTab
  to_send_job
  local pid stop before
  pid=$(mivof_pid)
  for stop in C-c Escape; do
    keys Enter
    sleep 0.5
    before=$(cpu_ticks "$pid")
    sleep 0.5
    [ $(($(cpu_ticks "$pid") - before)) -ge 5 ] || fail "the job is not running"
    keys "$stop"
    sleep 0.5
    before=$(cpu_ticks "$pid")
    sleep 0.5
    [ $(($(cpu_ticks "$pid") - before)) -le 5 ] || fail "still busy after $stop"
    [ "$(screen | sed -n 24p)" = "Job stopped" ] || fail "no 'Job stopped' after $stop: $(screen)"
    [ "$(grep -c $'\f' out.txt)" = 3 ] || fail "out.txt does not hold the three pages"
    rm out.txt
  done
  keys Tab Tab Tab Enter   # from Send Job to Cancel
  expect_end 0
  [ "$(screen | grep -c '^Job stopped$')" = 2 ] || fail "the transcript lacks the stops: $(screen)"
  expect_missing mivof.cfg
  expect_terminal_restored
}

# Send Job with long lines cut: the endless line's rest is read and dropped, and Esc still
# stops the job there.
case_esc_stops_an_endless_line_that_is_cut() {
  ln -s /dev/zero endless
  start_mivof 80 25
  wait_screen "Send Job"
  type_job endless out.txt 3
  keys BTab BTab BTab BTab BTab
  local i pid before
  for i in $(seq 1 14); do keys Tab; done   # to "Wrap long lines"
  keys Enter
  wait_screen "[ ] Wrap long lines"
  keys Tab Tab
  sleep 0.3
  keys Enter
  pid=$(mivof_pid)
  sleep 0.5
  before=$(cpu_ticks "$pid")
  sleep 0.5
  [ $(($(cpu_ticks "$pid") - before)) -ge 5 ] || fail "the job is not running"
  keys Escape
  sleep 0.5
  before=$(cpu_ticks "$pid")
  sleep 0.5
  [ $(($(cpu_ticks "$pid") - before)) -le 5 ] || fail "still busy after Esc"
  [ "$(screen | sed -n 24p)" = "Job stopped" ] || fail "no 'Job stopped': $(screen)"
  keys Tab Tab Tab Enter   # from Send Job to Cancel
  expect_end 0
  expect_terminal_restored
}

# Send Job on a pipe whose writer stalls after ten lines: the job waits without using
# the processor, Ctrl-C stops it, and the output keeps the lines that came.
case_ctrl_c_stops_a_job_on_a_stalled_pipe() {
  mkfifo stalled
  (seq 1 10; exec sleep 60) >stalled &
  local writer=$!
  start_mivof 80 25
  wait_screen "Send Job"
  type_job stalled out.txt
  keys BTab
  to_send_job
  keys Enter
  local pid before
  pid=$(mivof_pid)
  sleep 0.5
  before=$(cpu_ticks "$pid")
  sleep 0.5
  [ $(($(cpu_ticks "$pid") - before)) -le 5 ] || fail "busy while the pipe is stalled"
  [ -s "$WORK/status" ] && fail "the job ended by itself: $(cat "$WORK/status")"
  keys C-c
  wait_screen "Job stopped"
  kill "$writer" 2>/dev/null || true
  grep -q '^        10' out.txt 2>/dev/null || grep -q '^10' out.txt ||
    fail "out.txt lacks the lines that came: $(head -c 300 out.txt 2>&1)"
  keys Tab Tab Tab Enter
  expect_end 0
  expect_terminal_restored
}

# Ok on an endless input, then Ctrl-C: the job stops, and mivof ends as after a finished
# run, with the settings saved and "Job stopped" left on the terminal.
case_ok_job_stopped_then_the_settings_are_saved() {
  ln -s /dev/zero endless
  start_mivof 80 25
  wait_screen "Send Job"
  type_job endless out.txt 3
  keys BTab BTab BTab BTab BTab BTab BTab BTab   # from the last page back to Ok
  sleep 0.3
  keys Enter
  sleep 1
  [ -s "$WORK/status" ] && fail "the job ended by itself: $(cat "$WORK/status")"
  keys C-c
  expect_end 0
  screen | grep -q '^Job stopped$' || fail "no 'Job stopped' on the terminal: $(screen)"
  [ "$(head -2 mivof.cfg | tr -d '\r' | tr '\n' '|')" = "endless|out.txt|" ] ||
    fail "settings not saved: $(head -c 200 mivof.cfg 2>&1)"
  [ "$(grep -c $'\f' out.txt)" = 3 ] || fail "out.txt does not hold the three pages"
  expect_terminal_restored
}

# A print job stopped with Esc, against a spooler of the case's own: while the job runs
# the spooler holds it; after the stop its queue is empty at once and nothing is printed.
case_stopped_print_job_is_cancelled() {
  . "$(cd "$(dirname "$0")/../platform/output" && pwd)/private_spooler.sh"
  spooler_start
  trap 'spooler_stop; cleanup' EXIT
  ln -s /dev/zero endless
  start_mivof 80 25
  wait_screen "Send Job"
  type_job endless PRN 3
  keys BTab BTab BTab BTab BTab
  to_send_job
  keys Enter
  spooler_holds_a_job() { [ -n "$(lpstat -o)" ]; }
  wait_until spooler_holds_a_job || fail "the spooler holds no job while the job runs"
  local i
  keys Escape
  for i in $(seq 1 50); do
    [ "$(screen | sed -n 24p)" = "Job stopped" ] && break
    sleep 0.1
  done
  [ "$(screen | sed -n 24p)" = "Job stopped" ] || fail "no 'Job stopped': $(screen)"
  [ -z "$(lpstat -o)" ] || fail "the stopped job is still queued: $(lpstat -o)"
  [ ! -s "$MIVO_PRINTED" ] || fail "the stopped job printed something"
  keys Tab Tab Tab Enter   # from Send Job to Cancel
  expect_end 0
  expect_terminal_restored
}

# Send Job with the output CON: the pages go over the dialog, which is then painted whole
# again, as it was before the job, and the job's messages below it.
case_con_output_then_the_dialog_is_painted_again() {
  seq 1 200 >in.txt
  start_mivof 80 25
  wait_screen "Send Job"
  type_job in.txt CON
  keys BTab
  to_send_job
  local before
  before=$(screen | sed -n 1,19p)
  keys Enter
  wait_screen "processed 200 lines"
  sleep 0.5
  [ "$(screen | sed -n 1,19p)" = "$before" ] || fail "the dialog after the job: $(screen)"
  [ "$(screen | sed -n 24p)" = " processed 200 lines, and 4 pages." ] || fail "the job's messages: $(screen)"
  keys Tab Tab Tab Enter   # from Send Job to Cancel
  expect_end 0
  expect_terminal_restored
}

signal_with_dialog_open() {
  garbage_settings
  start_mivof 80 25
  wait_screen "Send Job"
  sleep 0.5  # the dialog is drawn whole
  kill -s "$1" "$(mivof_pid)"
  expect_end $((128 + $2))
  expect_terminal_restored
  expect_same before mivof.cfg
  expect_no_temporaries
}

# The terminal goes away (its tmux server is killed) while SIGHUP is ignored, as under
# nohup: mivof ends as a hang-up ends it, with the dialog open, with a job running on an
# endless input, or with a print job running (cancelled at a spooler of the case's own);
# it does not stay behind spinning.
terminal_gone_with_hangup_ignored() {
  SOCK=mivo-bad-$$-$RANDOM
  ln -s /dev/zero endless
  if [ "$1" = print ]; then
    . "$(cd "$(dirname "$0")/../platform/output" && pwd)/private_spooler.sh"
    spooler_start
    trap 'spooler_stop; cleanup' EXIT
  fi
  tmux -L "$SOCK" -f /dev/null new-session -d -s bad -x 80 -y 25 \
    "trap '' HUP; cd $(printf %q "$WORK/run") && $(printf %q "$BIN/mivof") 2>$(printf %q "$ERR"); echo \$? >$(printf %q "$WORK/status")" ||
    fail "tmux did not start"
  CLEANUPS+=("tmux -L $SOCK kill-server 2>/dev/null")
  wait_screen "Send Job"
  local pid
  pid=$(mivof_pid)
  [ -n "$pid" ] || fail "no mivof process"
  # Killed by its pid only, should the case fail with it still there.
  CLEANUPS+=("kill -9 $pid 2>/dev/null")
  if [ "$1" != dialog ]; then
    type_job endless "$([ "$1" = print ] && echo PRN || echo out)" 3
    keys BTab BTab BTab BTab BTab BTab BTab BTab   # from the last page back to Ok
    sleep 0.3
    keys Enter
    sleep 0.5
    if [ "$1" = print ]; then
      [ -n "$(lpstat -o)" ] || fail "the spooler holds no job while the job runs"
    fi
  fi
  tm kill-server
  local i
  for i in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 1
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    fail "mivof still runs after its terminal went away, using $((after - before)) ticks a second"
  fi
  [ "$(cat "$WORK/status" 2>/dev/null)" = 129 ] || fail "mivof ended with $(cat "$WORK/status" 2>/dev/null), not by SIGHUP"
  if [ "$1" = print ]; then
    [ -z "$(lpstat -o)" ] || fail "the print job is still queued: $(lpstat -o)"
  fi
  check_sanitizers "$ERR"
}

case_terminal_gone_with_dialog_open_and_hangup_ignored() { terminal_gone_with_hangup_ignored dialog; }
case_terminal_gone_during_a_job_and_hangup_ignored() { terminal_gone_with_hangup_ignored job; }
case_terminal_gone_during_a_print_job_and_hangup_ignored() { terminal_gone_with_hangup_ignored print; }

case_sigterm_with_dialog_open() { signal_with_dialog_open TERM 15; }
case_sighup_with_dialog_open() { signal_with_dialog_open HUP 1; }

# SIGINT, SIGTERM or SIGHUP while Send Job writes a PDF on an input that stays open: the
# program ends by the signal with the terminal given back, the old PDF stays as it was
# and no hidden staging file is left.
signal_during_a_pdf_job() {
  mkfifo endless.txt && exec 3<>endless.txt || fail "no FIFO"
  printf 'line one\r\n' >&3
  echo old >out.pdf
  start_mivof 80 25
  wait_screen "Send Job"
  type_job endless.txt out.pdf
  to_send_job
  keys Enter
  wait_until staging_file_present || fail "no staging file while the job runs; screen: $(screen)"
  kill -s "$1" "$(mivof_pid)"
  expect_end $((128 + $(kill -l "$1")))
  expect_terminal_restored
  [ "$(cat out.pdf)" = old ] || fail "the old PDF was changed"
  ! staging_file_present || fail "a staging file is left: $(find . -name '.*.pdf.*')"
  exec 3>&-
}
case_sigint_during_a_pdf_job() { signal_during_a_pdf_job INT; }
case_sigterm_during_a_pdf_job() { signal_during_a_pdf_job TERM; }
case_sighup_during_a_pdf_job() { signal_during_a_pdf_job HUP; }

run_case "$@"
