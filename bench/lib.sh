# shellcheck shell=bash
# The pieces that the benchmark scripts share, sourced by them (bench/run runs the others
# only): the build, the check for the tools, a scratch folder, and the measures.
BUILD=${BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
BUILD=$(cd "$BUILD" && pwd)
mivo=$BUILD/bin/mivo

# Ends the script if a tool (a path or a command) is missing; `hint` says where it comes from.
needs() {
  local hint=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "$(basename "$0"): $tool is missing ($hint)"; exit 1; }
  done
}

# A scratch folder in $work, made the current one and removed when the script ends; pages
# are A4.
enter_scratch() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/mivo-bench-$(basename "$0" .sh).XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit
  export PAPERSIZE=a4
}

# Seconds that one run of the command takes, its output and messages discarded.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
# The smaller of two times, the second empty before the first round.
faster() { awk -v t="$1" -v b="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }

# Peak resident memory in KiB of mivo run with these arguments.
peak_kib() {
  /usr/bin/time -v "$mivo" "$@" 2> time.txt > /dev/null || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt
}

# The number of pages of a PDF.
pdf_pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
