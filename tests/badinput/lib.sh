# Shared by the bad-input scripts. A script defines functions case_<name> and ends with
# `run_case "$@"`; CTest runs it as `bash SCRIPT NAME BIN_FOLDER`, once per case.
# Each case runs in a fresh folder ($WORK/run, also the current folder) that is removed
# afterwards; the programs' standard output and error are kept in $OUT and $ERR.
set -uo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

run_case() {
  local name=$1
  BIN=$(cd "$2" && pwd)
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/mivo-bad.XXXXXX")
  trap cleanup EXIT
  mkdir "$WORK/run"
  OUT=$WORK/stdout
  ERR=$WORK/stderr
  cd "$WORK/run" || exit 1
  "case_$name"
}

CLEANUPS=()
cleanup() {
  local step
  for step in "${CLEANUPS[@]}"; do eval "$step"; done
  chmod -R u+rwX "$WORK" 2>/dev/null
  rm -rf "$WORK"
}

# run CODE PROGRAM ARG...: runs the program (from the current folder, standard input
# the file IN, default /dev/null) for at most LIMIT seconds (default 30) and fails the
# case on a hang, a crash, a sanitizer report or an exit code other than CODE.
run() {
  local want=$1
  shift
  local code
  timeout -k 5 "${LIMIT:-30}" "$@" <"${IN:-/dev/null}" >"$OUT" 2>"$ERR"
  code=$?
  [ $code -eq 124 ] && fail "$* hung (no end within ${LIMIT:-30} s)"
  check_sanitizers "$ERR"
  [ $code -ge 128 ] && fail "$* died by signal $((code - 128))"
  [ "$code" -eq "$want" ] || fail "$* ended with $code, expected $want; output: $(head -c 600 "$OUT")"
  return 0
}

check_sanitizers() {
  if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer' "$1"; then
    fail "sanitizer report: $(head -c 2000 "$1")"
  fi
}

# Checks of what the last run wrote and left.
expect_out() { grep -qF -- "$1" "$OUT" || fail "output lacks '$1': $(head -c 600 "$OUT")"; }
expect_no_out() { ! grep -qF -- "$1" "$OUT" || fail "output has '$1'"; }
expect_err() { grep -qF -- "$1" "$ERR" || fail "standard error lacks '$1': $(head -c 600 "$ERR")"; }
expect_same() { cmp -s "$1" "$2" || fail "$2 is not the same as $1"; }
expect_missing() { [ ! -e "$1" ] || fail "$1 was created"; }
# wait_until COMMAND...: runs the command every 0.1 s until it succeeds; false when it has
# not within 10 s.
wait_until() {
  local i
  for i in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# A hidden staging file of a PDF (.name.pdf.XXXXXX) is below the current folder.
staging_file_present() { [ -n "$(find . -name '.*.pdf.??????')" ]; }
# No temporary settings file (.mivof.cfg.XXXXXX) is left in the current folder.
expect_no_temporaries() {
  local left
  left=$(ls -A | grep -E '^\.?mivof\.cfg\.' || true)
  [ -z "$left" ] || fail "temporary settings files left behind: $left"
}

# as_user PROGRAM: sets AS_USER to the command that runs the built PROGRAM as an ordinary
# user when the case runs as root, so that file permissions hold (root reads every file):
#   as_user mivo; run 48 "${AS_USER[@]}" in.txt
# The program is copied into the case's folder, which the user may enter whatever the
# permissions of the build folder are.
as_user() {
  AS_USER=("$BIN/$1")
  if [ "$(id -u)" -eq 0 ]; then
    cp "$BIN/$1" "$WORK/$1"
    chmod o+rwx "$WORK" "$WORK/run"
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups "$WORK/$1")
  fi
}
