#!/usr/bin/env bash
# The built mivowf run as a user runs it: without a display, and on the offscreen
# platform with a driver plugin playing the user (typing, checking, OK, Cancel, boxes).
# Usage: mivowf_end_to_end.sh MIVOWF PLUGIN_DIR SCREENSHOT_DIR
set -u
mivowf=$1 plugins=$2 shots=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/mivowf-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs mivowf in a fresh folder with the driver's commands; sets $code and $log.
play() {
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run" || exit 1
  printf 'first line\r\nsecond line\r\n' > report.txt
  ln -s /dev/zero endless.txt
  : > driver.log
  MIVOWF_DRIVER=$1 MIVOWF_DRIVER_LOG=$PWD/driver.log QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=mivowfdriver \
    timeout 60 "$mivowf" > stdout.txt 2> stderr.txt
  code=$?
  log=$(cat driver.log)
}

# No display: a clear message and a non-zero exit, no crash.
cd "$work" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$mivowf" > /dev/null 2> nodisplay.txt
code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code, expected 1"
grep -q "no display" nodisplay.txt || fail "no display: message was: $(cat nodisplay.txt)"

# Typing, checking and OK: the job runs, the box shows, the settings are saved.
play "set 101 report.txt;set 102 out.lst;set 108 Page footer;check 110;check 113;shot $shots/mivowf-end-to-end.png;answer;press 1"
[ "$code" -eq 0 ] || fail "OK: exit code $code; $(cat stderr.txt)"
[ "$log" = "MIVO Message: MIVO processing ended!" ] || fail "OK: boxes were: $log"
grep -q "second line" out.lst || fail "OK: output lacks the text"
grep -q "Page footer" out.lst || fail "OK: output lacks the footer"
printf 'report.txt\r\nout.lst\r\n\r\nPage footer\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n' > expected.cfg
cmp -s mivof.cfg expected.cfg || fail "OK: mivof.cfg is: $(od -c mivof.cfg | head)"
[ -s stdout.txt ] && fail "OK: wrote to standard output: $(cat stdout.txt)"

# OK with the default input " ", which is no name: the error box, exit code 48, nothing saved.
play "answer;press 1"
[ "$code" -eq 48 ] || fail "default input: exit code $code, expected 48"
[ "$log" = "MIVO Error!: Error Opening File " ] || fail "default input: boxes were: '$log'"
[ -e mivof.cfg ] && fail "default input: settings were saved"

# A job on an input that never ends, stopped with Escape: the box, exit code 77 as an
# abort, the pages written so far kept, nothing saved.
play "set 101 endless.txt;set 102 endless.lst;set 106 2;answer;escape 1500;press 1"
[ "$code" -eq 77 ] || fail "stopped job: exit code $code, expected 77; $(cat stderr.txt)"
[ "$log" = "MIVO Message: Job stopped" ] || fail "stopped job: boxes were: '$log'"
[ "$(tr -cd '\f' < endless.lst | wc -c)" -eq 2 ] || fail "stopped job: pages 1 and 2 not kept"
[ -e mivof.cfg ] && fail "stopped job: settings were saved"

# Cancel: nothing runs, nothing is saved.
play "set 101 report.txt;set 102 out.lst;press 2"
[ "$code" -eq 0 ] || fail "Cancel: exit code $code"
[ -e mivof.cfg ] && fail "Cancel: settings were saved"
[ -e out.lst ] && fail "Cancel: the job ran"

[ "$failures" -eq 0 ] && echo "mivowf end to end: all passed"
exit $((failures > 0))
