#!/usr/bin/env bash
# mivof in a real terminal (tmux, 80 x 25): the bytes the program writes to the terminal
# for one focus change (Tab) and for one character typed into a field, and the processor
# time it takes while the dialog waits. Targets: at most 300 bytes a Tab, 100 a character,
# below 1 % processor idle.
set -euo pipefail
BUILD=${BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}
MIVOF=$BUILD/bin/mivof
[ -x "$MIVOF" ] || { echo "mivof is not built: $MIVOF" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mivof-bench.XXXXXX")
socket="mivof-bench-$$"
T() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'T kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
unset PRINTER LPDEST

T new-session -d -s bench -x 80 -y 25 -c "$work" "env TERM=xterm-256color $MIVOF; sleep 600"
for _ in $(seq 100); do
  T capture-pane -p -t bench | grep -q "Send Job" && break
  sleep 0.05
done
sleep 0.5

# Bytes written while the keys are sent one by one, divided by their number.
bytes_per_key() {
  local count=$1 key=$2 log=$work/pane.$RANDOM
  : >"$log"
  T pipe-pane -O -t bench "cat >>$log"
  for _ in $(seq "$count"); do
    T send-keys -t bench $key
    sleep 0.05
  done
  sleep 0.5
  T pipe-pane -t bench
  sleep 0.2
  echo $(( $(stat -c %s "$log") / count ))
}

# 40 Tabs go twice round the 20 controls of the dialog (fields, boxes and buttons alike).
per_tab=$(bytes_per_key 40 Tab)
# The focus is on the input name again: 40 characters typed into it.
per_char=$(bytes_per_key 40 "-l x")

pid=$(pgrep -P "$(T display-message -p -t bench '#{pane_pid}')" -x mivof || true)
[ -n "$pid" ] || { echo "mivof is not running" >&2; exit 1; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
seconds=10
before=$(ticks "$pid")
sleep "$seconds"
after=$(ticks "$pid")
hz=$(getconf CLK_TCK)
idle_cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')

verdict() { [ "$1" = 1 ] && echo ok || echo "OVER TARGET"; }
echo "mivof: $per_tab bytes per Tab (target <= 300): $(verdict $((per_tab <= 300)))"
echo "mivof: $per_char bytes per typed character (target <= 100): $(verdict $((per_char <= 100)))"
echo "mivof: $idle_cpu % processor idle with the dialog open (target < 1 %):" \
  "$(verdict "$(awk -v c="$idle_cpu" 'BEGIN { print (c < 1) ? 1 : 0 }')")"
