#!/usr/bin/env bash
# MIVO's PDF pages of many scripts (shaping, right-to-left text, colour emoji, fallback
# faces) against paps (its PostScript made PDF by ps2pdf), on the same seeded text of
# about 1 MB, side by side: throughput (best of three rounds for mivo, one for paps, which
# takes far longer) and the size of the PDF; then the peak memory of mivo at 20 MB of the
# same kind of text. Targets: at least 100 times paps's throughput, at most 0.05 times its
# size, and at most 32 MiB of peak memory. With BASELINE=<another mivo>, also the time of
# ASCII text as PDF against that build (target: within 5 %).
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
maketext=$BUILD/bin/mivo_bench_scripts
makeascii=$BUILD/bin/mivo_bench_text
needs "build first; package time" "$mivo" "$maketext" "$makeascii" /usr/bin/time
needs "packages paps, ghostscript" paps ps2pdf
enter_scratch

"$maketext" mixed 1000000 2026 > text.txt
bytes=$(stat -c %s text.txt)
echo "input: $(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1e6 }') MB of ten scripts, $(wc -l < text.txt) lines"
t_mivo=""
for _ in 1 2 3; do t_mivo=$(faster "$(seconds "$mivo" text.txt out.pdf)" "$t_mivo"); done
t_paps=$(seconds sh -c "paps text.txt > paps.ps && ps2pdf paps.ps paps.pdf")
row() { awk -v n="$1" -v b="$bytes" -v t="$2" -v s="$3" -v p="$4" \
        'BEGIN { printf "%-12s %8.3f MB/s  %8.3f s  %8.2f MB  %5s pages\n", n, b / 1e6 / t, t, s / 1e6, p }'; }
size_mivo=$(stat -c %s out.pdf)
size_paps=$(stat -c %s paps.pdf)
row mivo "$t_mivo" "$size_mivo" "$(pdf_pages out.pdf)"
row paps+ps2pdf "$t_paps" "$size_paps" "$(pdf_pages paps.pdf)"
awk -v a="$t_mivo" -v b="$t_paps" 'BEGIN { printf "throughput, mivo / paps: %.0fx   (target at least 100)\n", b / a }'
awk -v a="$size_mivo" -v b="$size_paps" 'BEGIN { printf "size, mivo / paps:       %.4f  (target at most 0.05)\n", a / b }'
rm -f paps.ps paps.pdf

"$maketext" mixed 20000000 2027 > big.txt
peak=$(peak_kib big.txt out.pdf)
echo "peak memory, 20 MB of ten scripts: $peak KiB   (target at most 32768 KiB)"

if [ -n "${BASELINE:-}" ]; then
  "$makeascii" 20000000 1993 > ascii.txt
  t_now="" t_base=""
  for _ in 1 2 3 4 5; do
    t_now=$(faster "$(seconds "$mivo" ascii.txt out.pdf)" "$t_now")
    t_base=$(faster "$(seconds "$BASELINE" ascii.txt base.pdf)" "$t_base")
  done
  awk -v a="$t_now" -v b="$t_base" \
    'BEGIN { printf "ASCII as PDF, 20 MB: %.3f s against %.3f s of the baseline: %+.1f %%   (target within 5 %%)\n", a, b, (a / b - 1) * 100 }'
fi
