#!/usr/bin/env bash
# MIVO's PDF pages against the spooler's text filter (texttopdf, from cups-filters), on the
# same seeded text of about 20 MB, side by side: throughput (best of three rounds, the two
# taking turns), the size of the PDF, and the peak memory of mivo at 20 MB and at 200 MB
# of input, and at 170 MB that a printer code for transparent data (ESC & p 999999999 X)
# turns into one endless line. Targets: at least 5 times texttopdf's throughput, at most
# half its size, and at most 32 MiB of peak memory at all three.
set -euo pipefail
BUILD=${BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}
BUILD=$(cd "$BUILD" && pwd)
mivo=$BUILD/bin/mivo
maketext=$BUILD/bin/mivo_bench_text
texttopdf=/usr/lib/cups/filter/texttopdf
for tool in "$mivo" "$maketext" "$texttopdf" /usr/bin/time; do
  [ -x "$tool" ] || { echo "pages.sh: $tool is missing (build first; packages cups-filters, time)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mivo-bench-pages.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export PAPERSIZE=a4
"$maketext" 20000000 1993 > text.txt
bytes=$(stat -c %s text.txt)
echo "input: $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $(wc -l < text.txt) lines"

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
faster() { awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }

t_mivo="" t_filter=""
for _ in 1 2 3; do
  t_mivo=$(faster "$(seconds "$mivo" text.txt out.pdf)" "$t_mivo")
  t_filter=$(faster "$(seconds sh -c "'$texttopdf' 1 user title 1 '' text.txt > filter.pdf")" "$t_filter")
done
pages=$(pdfinfo out.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
filter_pages=$(pdfinfo filter.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
size_mivo=$(stat -c %s out.pdf)
size_filter=$(stat -c %s filter.pdf)

row() { awk -v n="$1" -v b="$bytes" -v t="$2" -v s="$3" -v p="$4" \
        'BEGIN { printf "%-10s %8.1f MB/s  %7.3f s  %7.1f MB  %6s pages\n", n, b / 1e6 / t, t, s / 1e6, p }'; }
row mivo "$t_mivo" "$size_mivo" "$pages"
row texttopdf "$t_filter" "$size_filter" "$filter_pages"
awk -v a="$t_mivo" -v b="$t_filter" 'BEGIN { printf "throughput, mivo / texttopdf: %.2fx   (target at least 5)\n", b / a }'
awk -v a="$size_mivo" -v b="$size_filter" 'BEGIN { printf "size, mivo / texttopdf:       %.2f    (target at most 0.5)\n", a / b }'

peak_kib() {
  /usr/bin/time -v "$mivo" "$1" out.pdf 2> time.txt > /dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt
}
small=$(peak_kib text.txt)
rm -f filter.pdf
"$maketext" 200000000 2024 > big.txt
big=$(peak_kib big.txt)
rm -f big.txt
{ printf '\033&p999999999X'; "$maketext" 170000000 7; } > transparent.txt
transparent=$(peak_kib transparent.txt)
echo "peak memory, 20 MB input:  $small KiB"
echo "peak memory, 200 MB input: $big KiB"
echo "peak memory, 170 MB of transparent data: $transparent KiB   (target at most 32768 KiB at all three)"
