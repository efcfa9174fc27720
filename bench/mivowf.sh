#!/usr/bin/env bash
# mivowf on Qt's offscreen platform: the time of a job on a seeded text of about 1 GB,
# from the start of the program to its end, less the time of a start that ends at once
# (Cancel), beside mivo's time for the same job. mivowf lets its window paint and hear
# Escape while the job runs, so that the job can be stopped. Target: a job at most 5 %
# slower than mivo's.
set -euo pipefail
BUILD=${BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}
MIVOWF=$BUILD/bin/mivowf
PLUGINS=$BUILD/tests/winfront/plugins
[ -x "$MIVOWF" ] || { echo "mivowf is not built: $MIVOWF" >&2; exit 1; }
[ -d "$PLUGINS/generic" ] || { echo "the mivowf driver is not built: $PLUGINS" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mivowf-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset PRINTER LPDEST
"$BUILD/bin/mivo_bench_text" 1000000000 1993 >"$work/text.txt"
printf '%s\r\n' text.txt NUL "" "" 1 1 1 1 1 0 >"$work/mivof.cfg"

now() { date +%s.%N; }
# The seconds of one mivowf run that the driver plays with the commands $1.
mivowf_run() {
  local start end
  start=$(now)
  (cd "$work" && MIVOWF_DRIVER=$1 MIVOWF_DRIVER_LOG=$work/boxes QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH=$PLUGINS QT_QPA_GENERIC_PLUGINS=mivowfdriver "$MIVOWF" >/dev/null 2>&1)
  end=$(now)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
mivo_job() {
  local start end
  start=$(now)
  (cd "$work" && "$BUILD/bin/mivo" text.txt NUL >/dev/null)
  end=$(now)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
faster() { awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }

# Best of five runs each, taking turns; the job leaves the settings file as it was.
t_start="" t_mivowf="" t_mivo=""
for _ in 1 2 3 4 5; do
  t_start=$(faster "$(mivowf_run "press 2")" "$t_start")
  t_mivowf=$(faster "$(mivowf_run "answer;press 1")" "$t_mivowf")
  t_mivo=$(faster "$(mivo_job)" "$t_mivo")
done
t_job=$(awk -v w="$t_mivowf" -v s="$t_start" 'BEGIN { printf "%.4f", w - s }')
job_ratio=$(awk -v j="$t_job" -v m="$t_mivo" 'BEGIN { printf "%.3f", j / m }')

verdict() { [ "$1" = 1 ] && echo ok || echo "OVER TARGET"; }
echo "mivowf: a job of 1 GB in $t_job s (start and end $t_start s), mivo $t_mivo s:" \
  "$job_ratio times (target <= 1.05):" \
  "$(verdict "$(awk -v r="$job_ratio" 'BEGIN { print (r <= 1.05) ? 1 : 0 }')")"
