#!/usr/bin/env bash
# mivof in a real terminal (tmux, 80 x 25): the bytes the program writes to the terminal
# for one focus change (Tab) and for one character typed into a field, and the processor
# time it takes while the dialog waits; then the time of a job on a seeded text of about
# 200 MB, from Ok to the program's end, beside mivo's time for the same job (mivof looks
# at the keyboard while the job runs, so that Esc and Ctrl-C can stop it). Targets: at
# most 300 bytes a Tab, 100 a character, below 1 % processor idle, a job at most 5 %
# slower than mivo's.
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

T kill-server

# The job, best of five runs each, mivof and mivo taking turns.
maketext=$BUILD/bin/mivo_bench_text
"$maketext" 200000000 1993 >"$work/text.txt"
printf '%s\r\n' text.txt out.lst "" "" 1 1 1 1 1 0 >"$work/settings.cfg"
now() { date +%s.%N; }
mivof_job() {
  local run=$work/job.$RANDOM start
  mkdir "$run"
  ln -s "$work/text.txt" "$run/text.txt"
  cp "$work/settings.cfg" "$run/mivof.cfg"
  T new-session -d -s job -x 80 -y 25 -c "$run" \
    "env TERM=xterm-256color $MIVOF; date +%s.%N >$run/end; sleep 600"
  for _ in $(seq 100); do
    T capture-pane -p -t job | grep -q "Send Job" && break
    sleep 0.05
  done
  T send-keys -t job BTab BTab BTab   # from the input name back to Ok
  sleep 0.5
  start=$(now)
  T send-keys -t job Enter
  while [ ! -s "$run/end" ]; do sleep 0.005; done
  awk -v s="$start" -v e="$(cat "$run/end")" 'BEGIN { printf "%.4f", e - s }'
  T kill-server
  rm -rf "$run"
}
mivo_job() {
  local start end
  start=$(now)
  (cd "$work" && "$BUILD/bin/mivo" text.txt out.lst >/dev/null)
  end=$(now)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
faster() { awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }
t_mivof="" t_mivo=""
for _ in 1 2 3 4 5; do
  t_mivof=$(faster "$(mivof_job)" "$t_mivof")
  t_mivo=$(faster "$(mivo_job)" "$t_mivo")
done
job_ratio=$(awk -v f="$t_mivof" -v m="$t_mivo" 'BEGIN { printf "%.3f", f / m }')

verdict() { [ "$1" = 1 ] && echo ok || echo "OVER TARGET"; }
echo "mivof: $per_tab bytes per Tab (target <= 300): $(verdict $((per_tab <= 300)))"
echo "mivof: $per_char bytes per typed character (target <= 100): $(verdict $((per_char <= 100)))"
echo "mivof: $idle_cpu % processor idle with the dialog open (target < 1 %):" \
  "$(verdict "$(awk -v c="$idle_cpu" 'BEGIN { print (c < 1) ? 1 : 0 }')")"
echo "mivof: a job of 200 MB in $t_mivof s, mivo $t_mivo s: $job_ratio times (target <= 1.05):" \
  "$(verdict "$(awk -v r="$job_ratio" 'BEGIN { print (r <= 1.05) ? 1 : 0 }')")"
