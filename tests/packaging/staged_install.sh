#!/usr/bin/env bash
# Installs the build tree into a staging folder with make install (PREFIX, DESTDIR) and
# checks what a user gets: every file in its place and nothing else, the installed mivo
# formatting an installed example, the manual pages rendering without a warning and
# agreeing with the program, and a valid desktop entry; then make uninstall, which must
# leave nothing behind.
# Arguments: the build tree, the source tree, the names of the programs it builds.
set -euo pipefail
BUILD_DIR=$1 SOURCE_DIR=$2 PROGRAMS=$3
. "$(dirname "$0")/expected_files.sh"

tmp=$(mktemp -d)
stage=$tmp/stage
prefix=$stage/usr
fail() { echo "FAIL: $*" >&2; exit 1; }
builds() { case " $PROGRAMS " in *" $1 "*) return 0 ;; esac; return 1; }

# The build tree's record of an install of the user's own is kept aside meanwhile.
record=$BUILD_DIR/install_record.txt
[ ! -f "$record" ] || cp "$record" "$tmp/record"
restore() {
  if [ -f "$tmp/record" ]; then cp "$tmp/record" "$record"; else rm -f "$record"; fi
  rm -rf "$tmp"
}
trap restore EXIT

# make as a user runs it, on this build tree as it is configured.
make_target() {
  make -s -C "$SOURCE_DIR" -o configure-programs "$1" BUILD="$BUILD_DIR" JOBS=2 PREFIX=/usr \
       DESTDIR="$stage"
}
make_target install >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "make install"; }

# Every file in its place, nothing else, nothing outside the prefix.
[ "$(ls -A "$stage")" = usr ] || fail "files outside the prefix: $(ls -A "$stage")"
diff -u <(expected_files) \
        <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "the installed files differ from the expected list"
for program in $PROGRAMS; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
(cd "$SOURCE_DIR/examples" && find . -type f) | while read -r file; do
  cmp -s "$SOURCE_DIR/examples/$file" "$prefix/share/doc/mivo/$file" ||
    fail "share/doc/mivo/$file differs from examples/$file"
done

# The manual pages render cleanly through the manual reader, groff and mandoc, and are
# written in the usual sections.
for program in $PROGRAMS; do
  page=$prefix/share/man/man1/$program.1.gz
  MANWIDTH=80 man -l --warnings "$page" >"$tmp/$program.txt" 2>"$tmp/warnings" ||
    fail "man -l $program.1.gz"
  [ ! -s "$tmp/warnings" ] || { cat "$tmp/warnings"; fail "man -l warns on $program.1"; }
  zcat "$page" | groff -ww -z -man 2>"$tmp/warnings"
  [ ! -s "$tmp/warnings" ] || { cat "$tmp/warnings"; fail "groff warns on $program.1"; }
  mandoc -T lint -W warning "$page" || fail "mandoc lint on $program.1"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -qx "$section" "$tmp/$program.txt" || fail "$program.1 has no section $section"
  done
  grep -q "^ *$program - " "$tmp/$program.txt" || fail "$program.1 does not name $program"
done

# Lines of a rendered page between two section headings.
section() { sed -n "/^$2\$/,/^$3\$/p" "$tmp/$1.txt"; }

if builds mivo; then
  # Every option of the usage screen has its entry in the manual.
  set +e
  "$prefix/bin/mivo" >"$tmp/usage"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "mivo without arguments ended with $status, not 1"
  options=$(section mivo OPTIONS "EXIT STATUS")
  stems=$(grep -o '/[A-Z?][A-Z]*[+-]\?' "$tmp/usage" | sort -u)
  [ "$(wc -l <<<"$stems")" -ge 25 ] || fail "too few options found on the usage screen"
  for stem in $stems; do
    grep -qF -e "       $stem" -e ", $stem" <<<"$options" ||
      fail "option $stem of the usage screen is not in the manual's OPTIONS"
  done
  # Every exit code of mivo has its entry; the abort code is the front ends' alone.
  statuses=$(section mivo "EXIT STATUS" ENVIRONMENT)
  codes=$(grep -v 'Aborted' "$SOURCE_DIR/base/program_exit.h" |
            sed -n 's/.*constexpr int [A-Za-z]* = \([0-9]*\);.*/\1/p')
  [ -n "$codes" ] || fail "no exit codes found in base/program_exit.h"
  for code in $codes; do
    grep -qE "^ {7}$code +[A-Z]" <<<"$statuses" ||
      fail "exit code $code is not in the manual's EXIT STATUS"
  done

  # The installed mivo formats an installed example, with the date of the run fixed.
  mkdir "$tmp/work"
  cd "$tmp/work"
  report=../stage/usr/share/doc/mivo/report.txt
  SOURCE_DATE_EPOCH=732715200 "$prefix/bin/mivo" "$report" report.lst /N+ >summary ||
    { cat summary; fail "the installed mivo failed on $report"; }
  grep -qx "Input : $report Output : report.lst Print-def : mivo.prt" summary ||
    { cat summary; fail "summary of the installed mivo"; }
  grep -qE '^ processed [1-9][0-9]* lines, and [1-9][0-9]* pages\.$' summary ||
    { cat summary; fail "result line of the installed mivo"; }
  grep -qF "MIVO V4.0, $report, Page #   1   Date 21-3-1993 Sunday" report.lst ||
    fail "report.lst lacks the footer of page 1"
  first=$(head -n 1 "$report" | tr -d '\r' | LC_ALL=C cut -c 1-74)
  [ "$(sed -n 5p report.lst | tr -d '\r')" = "    1 $first" ] ||
    fail "the first body line of report.lst is not the numbered first line of the report"

  # The examples work together from their folder: the command file finds its texts, and
  # the option file and the printer definition file turn every escape code into a string.
  cd "$prefix/share/doc/mivo"
  "$prefix/bin/mivo" quarter.cmd con @board.opt /PFmivo.prt >"$tmp/board.lst" ||
    { tail "$tmp/board.lst"; fail "the installed mivo failed on the command file example"; }
  grep -q 'Skipped' "$tmp/board.lst" && fail "the command file example names a missing file"
  grep -qF 'Northwind Trading Company - Quarterly report' "$tmp/board.lst" ||
    fail "the option file's header is missing"
  # (The summary's second line shows the escape character itself.)
  grep -v '^ /N[+-] ' "$tmp/board.lst" | LC_ALL=C grep -q $'\xfb' &&
    fail "escape codes were left in the pages"
  LC_ALL=C grep -q $'\eE' "$tmp/board.lst" || fail "the printer definition file's bold is missing"
fi

if builds mivowf; then
  desktop=$prefix/share/applications/mivowf.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  grep -qx 'Exec=mivowf' "$desktop" || fail "the desktop entry does not start mivowf"
  grep -qx 'Icon=mivowf' "$desktop" || fail "the desktop entry does not name the icon"
fi
cd "$tmp"
make_target uninstall >"$tmp/uninstall.log" 2>&1 || { cat "$tmp/uninstall.log"; fail "make uninstall"; }
[ ! -e "$stage" ] || { find "$stage"; fail "make uninstall left these behind"; }
echo "staged install: $(expected_files | wc -l) files checked for: $PROGRAMS, and removed"
