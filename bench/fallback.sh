#!/usr/bin/env bash
# Characters that the document's own faces lack, as PDF: 300,000 distinct characters from
# U+20000 on (1.2 MB, almost none in any installed face), and every character of U+3400 to
# U+9FFF (CJK, in the fallback faces). Each character is looked for once, so the time
# stays near that of ASCII text of the same size. Target: the first under 2 s.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
maketext=$BUILD/bin/mivo_bench_scripts
needs "build first" "$mivo" "$maketext"
enter_scratch

# Prints a row for the text and leaves its time in $t.
run() {
  local name=$1 first=$2 count=$3
  "$maketext" distinct "$first" "$count" > text.txt
  t=$(seconds "$mivo" text.txt out.pdf)
  awk -v n="$name" -v b="$(stat -c %s text.txt)" -v t="$t" -v s="$(stat -c %s out.pdf)" \
    'BEGIN { printf "%-18s %6.2f MB of text  %7.3f s  PDF %6.2f MB\n", n, b / 1e6, t, s / 1e6 }'
}

t=""
run "U+3400 to U+9FFF" 3400 27648
run "from U+20000" 20000 300000
awk -v t="$t" 'BEGIN { printf "300,000 characters from U+20000: %.3f s   (target under 2 s)\n", t }'
