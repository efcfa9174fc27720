# mivowf on a bad settings file and on signals, on Qt's offscreen platform: the dialog
# comes up with what could be read, and a front end killed while its dialog is open ends
# at once and leaves the settings file exactly as it was. A settings file that is a link
# is saved through it, a read-only one is kept, and a name longer than a field is typed
# is used whole.
source "$(dirname "$0")/lib.sh"

# play COMMANDS: runs mivowf to its end, the driver plugin (MIVOWF_PLUGINS) playing the
# user (commands of tests/winfront/driver/mivowf_driver.cpp); the boxes it answered are
# in $BOXES. The program ends with exit code CODE (default 0).
play() {
  : >"$WORK/boxes"
  MIVOWF_DRIVER=$1 MIVOWF_DRIVER_LOG=$WORK/boxes QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH=$MIVOWF_PLUGINS QT_QPA_GENERIC_PLUGINS=mivowfdriver run "${CODE:-0}" "$BIN/mivowf"
  BOXES=$(cat "$WORK/boxes")
}

# Starts mivowf in the background ($PID) with the offscreen platform and lets its dialog
# come up.
start_mivowf() {
  QT_QPA_PLATFORM=offscreen "$@" </dev/null >"$OUT" 2>"$ERR" &
  PID=$!
  CLEANUPS+=("kill -9 $PID 2>/dev/null")
  sleep "${SETTLE:-3}"
  kill -0 "$PID" 2>/dev/null || { wait "$PID"; fail "mivowf ended by itself with $?: $(head -c 600 "$ERR")"; }
}

# Sends signal $1 and checks that mivowf ends within 10 seconds without a sanitizer report.
stop_mivowf() {
  kill -s "$1" "$PID"
  local i
  for i in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "mivowf still runs 10 s after SIG$1"
  wait "$PID"
  check_sanitizers "$ERR"
  expect_no_temporaries
}

case_garbage_settings_then_sigterm() {
  head -c 4000 /dev/urandom >mivof.cfg
  cp mivof.cfg before
  start_mivowf "$BIN/mivowf"
  stop_mivowf TERM
  expect_same before mivof.cfg
}

case_huge_settings_line_then_sighup() {
  { head -c 10000000 /dev/zero | tr '\0' x; printf '\r\nPRN\r\n'; } >mivof.cfg
  cp mivof.cfg before
  start_mivowf "$BIN/mivowf"
  stop_mivowf HUP
  expect_same before mivof.cfg
}

case_settings_file_is_a_folder() {
  mkdir mivof.cfg
  start_mivowf "$BIN/mivowf"
  stop_mivowf TERM
  [ -d mivof.cfg ] || fail "the folder was replaced"
}

case_unreadable_settings_file() {
  printf 'in.txt\r\nout\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' >mivof.cfg
  chmod 000 mivof.cfg
  cp -p mivof.cfg before
  as_user mivowf
  start_mivowf "${AS_USER[@]}"
  stop_mivowf TERM
  expect_same before mivof.cfg
}

case_no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$BIN/mivowf" </dev/null >"$OUT" 2>"$ERR"
  code=$?
  check_sanitizers "$ERR"
  [ $code -eq 1 ] || fail "ended with $code without a display"
  grep -q '^mivowf: ' "$ERR" || fail "no message without a display"
}

# A settings file that is a pipe nobody writes, or a device that never ends: the dialog
# comes up with the defaults at once and Cancel ends the program.
case_settings_file_is_a_fifo_or_an_endless_device() {
  mkfifo mivof.cfg
  LIMIT=20 play "press 2"
  [ -p mivof.cfg ] || fail "the pipe was replaced"
  rm mivof.cfg
  ln -s /dev/zero mivof.cfg
  LIMIT=20 play "press 2"
  [ -L mivof.cfg ] || fail "the link was replaced"
}

case_settings_file_is_a_link() {
  mkdir conf
  printf 'old.txt\r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' >conf/real.cfg
  chmod 640 conf/real.cfg
  ln -s conf/real.cfg mivof.cfg
  printf 'text\r\n' >in.txt
  play "set 101 in.txt;set 102 out.lst;answer;press 1"
  [ "$BOXES" = "MIVO Message: MIVO processing ended!" ] || fail "boxes were: $BOXES"
  [ -L mivof.cfg ] || fail "the link was replaced by a file"
  printf 'in.txt\r\nout.lst\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' >expected
  expect_same expected conf/real.cfg
  [ "$(stat -c %a conf/real.cfg)" = 640 ] || fail "the target's mode became $(stat -c %a conf/real.cfg)"
  [ "$(ls -A conf)" = real.cfg ] || fail "left in conf: $(ls -A conf)"
  expect_no_temporaries
}

# A name that would set a terminal's title and colour shows its control characters in the
# box, ESC as ← and BEL as •.
case_control_characters_in_a_name() {
  printf '\033]2;OWNED\a\033[31mx.txt\r\nout.lst\r\n\r\n\r\n' >mivof.cfg
  CODE=48 play "answer;press 1"
  [ "$BOXES" = "MIVO Error!: Error Opening File ←]2;OWNED•←[31mx.txt" ] || fail "boxes were: $BOXES"
  expect_missing out.lst
}

case_read_only_settings_file() {
  printf 'old.txt\r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' >mivof.cfg
  chmod 444 mivof.cfg
  cp -p mivof.cfg before
  printf 'text\r\n' >in.txt
  play "set 101 in.txt;set 102 out.lst;answer;answer;press 1"
  local expected
  expected=$(printf '%s\n' "MIVO Message: MIVO processing ended!" \
    "MIVO Error!: Settings not saved. The settings could not be saved in mivof.cfg: Permission denied")
  [ "$BOXES" = "$expected" ] || fail "boxes were: $BOXES"
  expect_same before mivof.cfg
  [ "$(stat -c %a mivof.cfg)" = 444 ] || fail "the mode became $(stat -c %a mivof.cfg)"
  grep -q text out.lst || fail "the job did not run"
  expect_no_temporaries
}

# A name of 45 characters that mivof saved: the run uses it whole, and the file named by
# its first 40 characters stays as it was.
case_name_of_45_characters_from_mivof() {
  local input output
  input=$(printf 'i%.0s' $(seq 41)).txt
  output=$(printf 'o%.0s' $(seq 41)).lst
  printf 'text\r\n' >"$input"
  printf 'another file\n' >"${output:0:40}"
  printf '%s\r\n%s\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' "$input" "$output" >mivof.cfg
  cp mivof.cfg before
  play "answer;press 1"
  [ "$BOXES" = "MIVO Message: MIVO processing ended!" ] || fail "boxes were: $BOXES"
  grep -q text "$output" || fail "the output $output lacks the text"
  [ "$(cat "${output:0:40}")" = "another file" ] || fail "the file of the cut name was written"
  expect_same before mivof.cfg
}

run_case "$@"
