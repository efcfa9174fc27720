#!/usr/bin/env bash
# mivof, run in a real terminal (tmux) against the private spooler (private_spooler.sh):
# a signal that arrives while "Send Job" prints cancels the job at the spooler, then ends
# the program by that signal with the terminal given back, as the terminal's own handling
# of the signal does. Usage: interrupted_front_end.sh SIGNAL, with MIVOF naming mivof.
here=$(cd "$(dirname "$0")" && pwd)
signal=$1
source "$here/../../dosfront/mivof/tmux_lib.sh"
. "$here/private_spooler.sh"
spooler_start
trap 'cleanup; spooler_stop || true' EXIT

# An input that never ends: a FIFO that this shell holds open and never writes to, after
# one line, so the job stays open at the spooler.
mkfifo "$WORK/endless.txt"
exec 3<>"$WORK/endless.txt"
printf 'a line that is printed\r\n' >&3
printf '%s\r\n' endless.txt PRN "" "" 0 1 0 1 0 1 >"$WORK/mivof.cfg"

start_mivof
wait_for "Send Job"
for i in $(seq 16); do keys Tab; done   # from the input name to "Send Job"
wait_colours $'\e[97m\e[41mSend Job'
T send-keys -t mivof Enter
for i in $(seq 100); do [ -n "$(lpstat -o)" ] && break; sleep 0.1; done
[ -n "$(lpstat -o)" ] || fail "no job was started"
job=$(lpstat -o | sed -n 's/^mivo-test-\([0-9]*\) .*/\1/p')

kill -s "$signal" "$(pgrep -P "$(T display-message -p -t mivof '#{pane_pid}')" | head -n 1)"
wait_exit
expect_eq "$RC" $((128 + $(kill -l "$signal"))) "exit status"
[ -z "$(lpstat -o)" ] || fail "the job is still queued: $(lpstat -o)"
# Its input never ends, so a job that has ended was cancelled.
lpstat -W completed -o | grep -q "^mivo-test-$job " || fail "job $job has not ended: $(lpstat -W all -o)"
expect_restored
echo "passed: SIG$signal during a print job of mivof"
