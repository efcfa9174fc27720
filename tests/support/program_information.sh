#!/usr/bin/env bash
# --help and --version of a built program, run as a user runs them: both end with exit
# status 0 and say nothing on standard error. The help names the program's synopsis, the
# outputs (PRN the default, - and CON, .pdf), the environment, the exit codes and the
# manual, in lines of at most 79 columns; the version names the release and every
# library the program is built with, at the version pkg-config knows.
# Arguments: the program, then the libraries of its own (ncursesw, Qt) beside the engine's.
# The program runs without a terminal and without a display: neither is needed for these.
set -euo pipefail
program=$(realpath "$1")
shift
name=$(basename "$program")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $name: $*" >&2; exit 1; }

run() {
  local status=0
  (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
     </dev/null >"$tmp/out" 2>"$tmp/err") || status=$?
  [ "$status" = 0 ] || { cat "$tmp/err"; fail "$* ended with $status, not 0"; }
  [ ! -s "$tmp/err" ] || { cat "$tmp/err"; fail "$* wrote to standard error"; }
  [ "$(ls -A "$tmp")" = "$(printf 'err\nout')" ] || fail "$* left files: $(ls -A "$tmp")"
}
has() { grep -qF -- "$1" "$tmp/out" || { cat "$tmp/out"; fail "$2 does not hold \"$1\""; }; }

run --help
head -n 1 "$tmp/out" | grep -q "^Usage: $name\b" || fail "--help does not start with its synopsis"
grep -qE "^ +$name (.* )?--help \| --version$" "$tmp/out" || fail "--help does not show --help in its synopsis"
for word in PRN "- or CON" .pdf NUL \
            LPDEST PRINTER CUPS_SERVER MIVO_PRINT_FORMAT PAPERSIZE SOURCE_DATE_EPOCH \
            "Exit status:" "man $name" "man -l packaging/man/$name.1"; do
  has "$word" --help
done
for code in 0 1 48 49 88; do
  grep -qE "^  $code +[a-zA-Z]" "$tmp/out" || fail "--help does not explain exit status $code"
done
awk 'length > 79 { print; bad = 1 } END { exit bad }' "$tmp/out" || fail "--help has lines over 79 columns"

run --version
grep -qx "$name [0-9]*\.[0-9]*\.[0-9]* (MIVO V4.0)" <(head -n 1 "$tmp/out") ||
  fail "--version does not start with the name and the version: $(head -n 1 "$tmp/out")"
has "HarfBuzz $(pkg-config --modversion harfbuzz)" --version
has "fontconfig $(pkg-config --modversion fontconfig)" --version
has "libdeflate $(pkg-config --modversion libdeflate)" --version
has "FriBidi $(pkg-config --modversion fribidi)" --version
has "libpng $(pkg-config --modversion libpng)" --version
has "utf8proc $(sed -n 's/^#define UTF8PROC_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\).*/\2/p' \
                  /usr/include/utf8proc.h | paste -sd.)" --version
has "libpaper" --version
has "CUPS $(sed -n 's/^# *define CUPS_VERSION_\(MAJOR\|MINOR\|PATCH\)[[:space:]]*\([0-9]*\).*/\2/p' \
              /usr/include/cups/cups.h | paste -sd.)" --version
for library in "$@"; do
  case $library in
    ncursesw) has "ncursesw $(pkg-config --modversion ncursesw | cut -d. -f1,2)" --version ;;
    Qt) has "Qt $(pkg-config --modversion Qt6Core)" --version ;;
    *) has "$library" --version ;;
  esac
done
has "Copyright (c) 2026 The MIVO developers" --version
has "MIT License" --version
echo "$name --help and --version: checked"
