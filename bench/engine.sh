#!/usr/bin/env bash
# Throughput and peak memory of mivo. Formats a seeded text of about 200 MB into files
# with mivo (default options, and /N+), GNU pr (-f -l66 -w80, and -n) and cat, best of
# five runs each, and prints MB/s and the ratios; beside them mivo on an ASCII and a UTF-8
# text of 80 MB, whose lines are measured in characters. Then the peak memory of mivo on
# 20 MB and on 2 GB of input, and on one line of 100 MB without a line end, wrapped.
# Targets: mivo at least 6 times as fast as pr and at least half as fast as cat, and the
# same small peak memory (at most 8 MiB) at all three. GNU cat copies inside the kernel
# where it can (copy_file_range); dd with 128 KiB blocks shows the speed of a plain read
# and write copy beside it. The UTF-8 text should run at 0.7 times the speed of the ASCII
# text or better. The two are of 80 MB so that both are printed whole: only the first
# 32767 pages are written (the end of the page range), under half of those of the 200 MB
# text, and two thirds of those of a UTF-8 text of that size, whose bytes make fewer lines,
# so the two would not do the same work. With BASELINE set to another build of mivo (say
# the main branch's), that program runs beside it on the 200 MB text and the UTF-8 text,
# and the ratios tell whether the ASCII text keeps its speed (within 5 %).
set -euo pipefail
BUILD=${BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}
BUILD=$(cd "$BUILD" && pwd)
mivo=$BUILD/bin/mivo
maketext=$BUILD/bin/mivo_bench_text
for tool in "$mivo" "$maketext" /usr/bin/time pr cat; do
  command -v "$tool" >/dev/null || { echo "engine.sh: $tool is missing (build first; package time)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mivo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
"$maketext" 200000000 1993 > text.txt
"$maketext" 80000000 1993 > ascii.txt
"$maketext" 80000000 1993 utf8 > utf8.txt
bytes=$(stat -c %s text.txt)
ascii_bytes=$(stat -c %s ascii.txt)
utf8_bytes=$(stat -c %s utf8.txt)
megabytes=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
utf8_megabytes=$(awk -v b="$utf8_bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
echo "input: $megabytes MB, $(wc -l < text.txt) lines; ASCII and UTF-8 texts of $utf8_megabytes MB"

# Seconds that one run of the command takes.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
faster() { awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }

# The tools take turns, five rounds, so that a busy machine slows them alike; the fastest
# run of each counts.
t_mivo="" t_mivo_n="" t_pr="" t_pr_n="" t_cat="" t_dd="" t_ascii="" t_utf8="" t_base="" t_base_utf8=""
baseline=${BASELINE:-}
for _ in 1 2 3 4 5; do
  if [ -n "$baseline" ]; then
    t_base=$(faster "$(seconds "$baseline" text.txt out.lst)" "$t_base")
    t_base_utf8=$(faster "$(seconds "$baseline" utf8.txt out.lst)" "$t_base_utf8")
  fi
  t_mivo=$(faster "$(seconds "$mivo" text.txt out.lst)" "$t_mivo")
  t_ascii=$(faster "$(seconds "$mivo" ascii.txt out.lst)" "$t_ascii")
  t_utf8=$(faster "$(seconds "$mivo" utf8.txt out.lst)" "$t_utf8")
  t_mivo_n=$(faster "$(seconds "$mivo" text.txt out.lst /N+)" "$t_mivo_n")
  t_pr=$(faster "$(seconds sh -c 'pr -f -l66 -w80 text.txt > out.pr')" "$t_pr")
  t_pr_n=$(faster "$(seconds sh -c 'pr -f -l66 -w80 -n text.txt > out.pr')" "$t_pr_n")
  t_cat=$(faster "$(seconds sh -c 'cat text.txt > out.cat')" "$t_cat")
  t_dd=$(faster "$(seconds dd if=text.txt of=out.cat bs=128k status=none)" "$t_dd")
done
rm -f out.lst out.pr out.cat ascii.txt utf8.txt

# MB/s of $2 bytes (the ASCII text by default) in $1 seconds.
rate() {
  awk -v b="${2:-$bytes}" -v t="$1" 'BEGIN { printf "%8.0f MB/s  (%.3f s)", b / 1e6 / t, t }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b / a }'; }
echo "mivo             $(rate "$t_mivo")"
echo "mivo /N+         $(rate "$t_mivo_n")"
echo "pr -f -l66 -w80  $(rate "$t_pr")"
echo "pr ... -n        $(rate "$t_pr_n")"
echo "cat              $(rate "$t_cat")"
echo "dd bs=128k       $(rate "$t_dd")   (a plain read and write copy, for reference)"
echo "mivo, 80 MB ASCII $(rate "$t_ascii" "$ascii_bytes")"
echo "mivo, 80 MB UTF-8 $(rate "$t_utf8" "$utf8_bytes")"
echo "mivo / pr:           $(ratio "$t_mivo" "$t_pr")x   (target at least 6)"
echo "mivo /N+ / pr -n:    $(ratio "$t_mivo_n" "$t_pr_n")x   (target at least 6)"
echo "mivo / cat:          $(ratio "$t_mivo" "$t_cat")x   (target at least 0.5)"
echo "mivo / dd:           $(ratio "$t_mivo" "$t_dd")x"
echo "UTF-8 / ASCII speed: $(awk -v a="$t_ascii" -v u="$t_utf8" -v ab="$ascii_bytes" -v ub="$utf8_bytes" \
  'BEGIN { printf "%.2f", (ub / u) / (ab / a) }')x   (target at least 0.7)"
if [ -n "$baseline" ]; then
  echo "baseline         $(rate "$t_base")"
  echo "baseline, UTF-8  $(rate "$t_base_utf8" "$utf8_bytes")"
  echo "mivo / baseline, ASCII: $(ratio "$t_mivo" "$t_base")x   (target at least 0.95)"
  echo "mivo / baseline, UTF-8: $(ratio "$t_utf8" "$t_base_utf8")x"
fi

# Peak resident memory in KiB of mivo formatting `file` to nothing (NUL).
peak_kib() {
  /usr/bin/time -v "$mivo" "$@" 2> time.txt > /dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt
}
head -c 20000000 text.txt > small.txt
small=$(peak_kib small.txt NUL)
rm text.txt
"$maketext" 2000000000 2024 > big.txt
big=$(peak_kib big.txt NUL)
rm big.txt
head -c 100000000 /dev/zero | tr '\0' x > line.txt
line=$(peak_kib line.txt NUL)
start=$(peak_kib /?)
echo "peak memory, 20 MB input: $small KiB"
echo "peak memory,  2 GB input: $big KiB"
echo "peak memory, one 100 MB line, wrapped: $line KiB   (target at most 8192 KiB at all three)"
echo "peak memory of the help screen alone (program and shared libraries): $start KiB"
