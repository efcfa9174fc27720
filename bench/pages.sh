#!/usr/bin/env bash
# MIVO's PDF pages against the spooler's text filter (texttopdf, from cups-filters), on the
# same seeded text of about 20 MB, side by side: throughput (best of three rounds, the two
# taking turns), the size of the PDF, and the peak memory of mivo at 20 MB and at 200 MB
# of input, and at 170 MB that a printer code for transparent data (ESC & p 999999999 X)
# turns into one endless line. Targets: at least 5 times texttopdf's throughput, at most
# half its size, and at most 32 MiB of peak memory at all three.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
maketext=$BUILD/bin/mivo_bench_text
texttopdf=/usr/lib/cups/filter/texttopdf
needs "build first; packages cups-filters, time" "$mivo" "$maketext" "$texttopdf" /usr/bin/time
enter_scratch
"$maketext" 20000000 1993 > text.txt
bytes=$(stat -c %s text.txt)
echo "input: $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $(wc -l < text.txt) lines"

t_mivo="" t_filter=""
for _ in 1 2 3; do
  t_mivo=$(faster "$(seconds "$mivo" text.txt out.pdf)" "$t_mivo")
  t_filter=$(faster "$(seconds sh -c "'$texttopdf' 1 user title 1 '' text.txt > filter.pdf")" "$t_filter")
done
pages=$(pdf_pages out.pdf)
filter_pages=$(pdf_pages filter.pdf)
size_mivo=$(stat -c %s out.pdf)
size_filter=$(stat -c %s filter.pdf)

row() { awk -v n="$1" -v b="$bytes" -v t="$2" -v s="$3" -v p="$4" \
        'BEGIN { printf "%-10s %8.1f MB/s  %7.3f s  %7.1f MB  %6s pages\n", n, b / 1e6 / t, t, s / 1e6, p }'; }
row mivo "$t_mivo" "$size_mivo" "$pages"
row texttopdf "$t_filter" "$size_filter" "$filter_pages"
awk -v a="$t_mivo" -v b="$t_filter" 'BEGIN { printf "throughput, mivo / texttopdf: %.2fx   (target at least 5)\n", b / a }'
awk -v a="$size_mivo" -v b="$size_filter" 'BEGIN { printf "size, mivo / texttopdf:       %.2f    (target at most 0.5)\n", a / b }'

small=$(peak_kib text.txt out.pdf)
rm -f filter.pdf
"$maketext" 200000000 2024 > big.txt
big=$(peak_kib big.txt out.pdf)
rm -f big.txt
{ printf '\033&p999999999X'; "$maketext" 170000000 7; } > transparent.txt
transparent=$(peak_kib transparent.txt out.pdf)
echo "peak memory, 20 MB input:  $small KiB"
echo "peak memory, 200 MB input: $big KiB"
echo "peak memory, 170 MB of transparent data: $transparent KiB   (target at most 32768 KiB at all three)"
