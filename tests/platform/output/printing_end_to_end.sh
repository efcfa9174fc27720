#!/usr/bin/env bash
# mivo as a user runs it, printing through a private spooler (private_spooler.sh): every
# printer name delivers the very bytes that a file output receives to a queue that takes
# them, a queue that takes PDF instead gets the very PDF of an output file named .pdf, and
# the run names the printer, the format and the job; CON writes them to standard
# output (the messages to standard error), NUL writes nothing; a missing default printer, a
# stopped spooler or a bad escape code end the run the way the user is told.
# Usage: printing_end_to_end.sh path/to/mivo
set -u
mivo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_spooler.sh"
spooler_start --no-default

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs mivo (bounded, so a hang fails the test) with its standard output in $1.stdout and
# checks the exit code.
run() {
  local name=$1 expected=$2
  shift 2
  local code=0
  timeout 10 "$mivo" "$@" >"$name.stdout" 2>"$name.stderr" || code=$?
  [ "$code" = "$expected" ] || fail "$name: mivo $* ended with $code, not $expected: $(cat "$name.stdout" "$name.stderr")"
}

work="$SPOOLER_DIR/work"
mkdir "$work" && cd "$work" || exit 1
# Two pages with printer codes, framed by a setup and a termination string: the printer
# must receive form feeds, ESC sequences and every other byte as they are.
for i in $(seq 1 70); do printf 'line %d \xfbBbold\xfbb \xfbUunder\xfbu\r\n' "$i"; done >report.txt
printf '/AP+\r\n/SU\033E\r\n/TS\033E\r\n' >codes.opt

run file 0 report.txt out.lst @codes.opt
[ -s out.lst ] || fail "the file output is empty"
[ "$(tr -cd '\f' <out.lst | wc -c)" = 2 ] || fail "out.lst does not hold two pages"
[ "$(head -c 2 out.lst | od -An -tx1)" = " 1b 45" ] && [ "$(tail -c 2 out.lst | od -An -tx1)" = " 1b 45" ] ||
  fail "out.lst does not start and end with ESC E"
grep -q $'\e(s3B' out.lst || fail "out.lst holds no printer code"
[ "$(wc -l <file.stdout)" = 5 ] || fail "unexpected console text of the file run: $(cat file.stdout)"

# No default printer yet: a clear message and the output-failure code; nothing is created.
run nodefault 49 report.txt @codes.opt
grep -q "output PRN cannot be printed: no default printer is set" nodefault.stdout ||
  fail "no default printer: $(cat nodefault.stdout)"
grep -q "name a file as the output" nodefault.stdout || fail "no hint to print to a file: $(cat nodefault.stdout)"

lpadmin -d mivo-test || exit 1

# The console text of a run names its output; the rest equals the file run's.
expected_console() {
  sed "s/ Output : out.lst / Output : $1 /" file.stdout
}

# The number of the spooler's latest job.
last_job() {
  lpstat -W all -o | sed -n 's/^[^ ]*-\([0-9]*\) .*/\1/p' | sort -n | tail -n 1
}

# The console text of a print run: the file run's, then the line that names the job.
expected_print_console() {
  expected_console "$1"
  echo "Printed on $2 as $3, job $(last_job)"
}

for output in "" PRN prn: LPT1 lpt2: LPT3:; do
  label="printer${output:+-$output}"
  rm -f "$MIVO_PRINTED"
  run "$label" 0 report.txt $output @codes.opt
  spooler_wait_idle
  cmp -s "$MIVO_PRINTED" out.lst || fail "$label: the printed bytes differ from out.lst"
  expected_print_console "${output:-PRN}" mivo-test "raw printer codes" | cmp -s - "$label.stdout" ||
    fail "$label: console text: $(cat "$label.stdout")"
done
[ "$(lpstat -W completed -o | wc -l)" = 6 ] || fail "six jobs expected: $(lpstat -W completed -o)"
# The page log names each job by its title, the input name.
[ "$(grep -c ' report\.txt - -$' "$SPOOLER_DIR/log/page_log")" = 6 ] ||
  fail "the jobs are not titled report.txt: $(cat "$SPOOLER_DIR/log/page_log")"

# A queue that takes raw jobs gets the raw bytes, whatever else it takes, unless
# MIVO_PRINT_FORMAT=pdf asks for PDF; a queue that takes PDF and not PCL gets them when
# MIVO_PRINT_FORMAT=pcl asks for them. The queue without a driver keeps no file: its
# document stays in the spool folder.
spooled() { printf '%s/spool/d%05d-001' "$SPOOLER_DIR" "$(last_job)"; }
for row in "mivo-plain - spooled" "mivo-pdf pcl $MIVO_PRINTED_PDF" "mivo-pdf PCL $MIVO_PRINTED_PDF"; do
  read -r queue forced received <<<"$row"
  label="raw-$queue-$forced"
  rm -f "$MIVO_PRINTED_PDF"
  if [ "$forced" = - ]; then
    LPDEST=$queue run "$label" 0 report.txt @codes.opt
  else
    LPDEST=$queue MIVO_PRINT_FORMAT=$forced run "$label" 0 report.txt @codes.opt
  fi
  spooler_wait_idle
  [ "$received" = spooled ] && received=$(spooled)
  cmp -s "$received" out.lst || fail "$label: the printed bytes differ from out.lst"
  expected_print_console PRN "$queue" "raw printer codes" | cmp -s - "$label.stdout" ||
    fail "$label: console text: $(cat "$label.stdout")"
done

# A format that is none: refused before any job starts.
jobs_before=$(lpstat -W all -o | wc -l)
MIVO_PRINT_FORMAT=ps run noformat 49 report.txt @codes.opt
grep -q 'output PRN cannot be printed: MIVO_PRINT_FORMAT is "ps"; it takes "pcl"' noformat.stdout ||
  fail "an unknown format: $(cat noformat.stdout)"
[ "$(lpstat -W all -o | wc -l)" = "$jobs_before" ] || fail "a refused format made a job: $(lpstat -W all -o)"

# A queue that takes PDF and not PCL gets the pages as PDF: the very file that an output
# named .pdf receives, whose text is the pages; so does a raw queue when MIVO_PRINT_FORMAT
# asks for PDF, in a raw job where the queue does not take PDF. (The date is fixed, so the
# runs draw the same file.)
export SOURCE_DATE_EPOCH=1700000000
run pdffile 0 report.txt out.pdf @codes.opt
[ "$(pdfinfo out.pdf | sed -n 's/^Pages: *//p')" = 2 ] || fail "out.pdf does not hold two pages"
[ "$(pdftotext -layout out.pdf - | grep -c '^line [0-9]* bold under$')" = 70 ] ||
  fail "out.pdf does not hold the 70 lines: $(pdftotext -layout out.pdf - | head)"
for row in "mivo-pdf - $MIVO_PRINTED_PDF PDF" "mivo-pdf pdf $MIVO_PRINTED_PDF PDF" \
  "mivo-plain pdf spooled PDF" "mivo-test pdf $MIVO_PRINTED PDF in a raw job"; do
  read -r queue forced received form <<<"$row"
  label="pdf-$queue-$forced"
  rm -f "$MIVO_PRINTED_PDF" "$MIVO_PRINTED"
  if [ "$forced" = - ]; then
    LPDEST=$queue run "$label" 0 report.txt @codes.opt
  else
    LPDEST=$queue MIVO_PRINT_FORMAT=$forced run "$label" 0 report.txt @codes.opt
  fi
  spooler_wait_idle
  [ "$received" = spooled ] && received=$(spooled)
  cmp -s "$received" out.pdf || fail "$label: the printed PDF differs from out.pdf"
  expected_print_console PRN "$queue" "$form" | cmp -s - "$label.stdout" ||
    fail "$label: console text: $(cat "$label.stdout")"
done
unset SOURCE_DATE_EPOCH

# CON: the pages alone on standard output, the summary and the result line on standard error.
run con 0 report.txt CON @codes.opt
cmp -s out.lst con.stdout || fail "CON: standard output differs from the pages"
expected_console CON | cmp -s - con.stderr || fail "CON: standard error differs from summary and result"

# NUL: nothing written anywhere, the counts still reported.
rm -f "$MIVO_PRINTED"
run nul 0 report.txt nul: @codes.opt
expected_console nul: | cmp -s - nul.stdout || fail "NUL: console text: $(cat nul.stdout)"
grep -q "^ processed 70 lines, and 2 pages\.$" nul.stdout || fail "NUL: no counts: $(cat nul.stdout)"
spooler_wait_idle
[ ! -e "$MIVO_PRINTED" ] || fail "NUL printed something"

# A printer that refuses jobs: the message says which and why, nothing is printed.
PATH="$PATH:/usr/sbin:/sbin" cupsreject -r "out of paper" mivo-test || exit 1
run refused 49 report.txt LPT2 @codes.opt
grep -q 'output LPT2 cannot be printed: the printer "mivo-test" refuses the job' refused.stdout ||
  fail "refused job: $(cat refused.stdout)"
PATH="$PATH:/usr/sbin:/sbin" cupsaccept mivo-test || exit 1
spooler_wait_idle
[ ! -e "$MIVO_PRINTED" ] || fail "the refused job printed something"

# A bad escape code ends the run with 88: the job is cancelled, not half printed.
{ printf 'first line\r\n'; printf 'bad \xfbz code\r\n'; } >bad.txt
run badcode 88 bad.txt @codes.opt
spooler_wait_idle
[ ! -e "$MIVO_PRINTED" ] || fail "the run that ended with 88 printed something"
lpstat -W completed -o | grep -q "^mivo-test-$(last_job) " || fail "the cancelled job is not listed: $(lpstat -W completed -o)"

# The spooler goes away: the clear message and exit 49 at once, for every printer name.
spooler_halt
for output in "" LPT1; do
  label="stopped${output:+-$output}"
  run "$label" 49 report.txt $output
  grep -q "output ${output:-PRN} cannot be printed: no print spooler answers at $CUPS_SERVER" "$label.stdout" ||
    fail "$label: $(cat "$label.stdout")"
done
ls | grep -qi -E '^(prn|lpt[123]|con|nul):?$' && fail "a device name was created as a file: $(ls)"

[ $failures = 0 ] && echo "printing end to end: all passed"
exit $((failures > 0))
