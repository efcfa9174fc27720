# mivowf on a bad settings file and on signals, on Qt's offscreen platform: the dialog
# comes up with what could be read, and a front end killed while its dialog is open ends
# at once and leaves the settings file exactly as it was.
source "$(dirname "$0")/lib.sh"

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

run_case "$@"
