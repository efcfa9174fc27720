#!/usr/bin/env bash
# mivo with absolute paths and with standard input and output, run as a user runs it:
# every output is compared with the one a run on plain relative file names gives. When
# the pages go to standard output, they stand alone there and every message goes to
# standard error.
# Usage: standard_streams.sh path/to/mivo path/to/fixtures
set -uo pipefail
mivo=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/mivo-streams.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp "$2"/* "$dir"
cd "$dir" || exit 1
mkdir sub
export SOURCE_DATE_EPOCH=732672000
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The reference: the pages of report.txt (the footer shows no name, so the name of the
# input does not matter), and its messages.
"$mivo" report.txt ref.lst /SF2 >ref.messages 2>&1 </dev/null || fail "the reference run failed"
sed 's/^Input : report.txt Output : ref.lst /Input : NAME Output : NAME /' ref.messages >ref.summary

# check NAME PAGES STDOUT STDERR: the pages file holds the reference pages; standard
# output and standard error are "pages", "messages" (the reference's, names masked) or
# "empty" (the kind of input, /IF or /IC, is masked too).
check() {
  local name=$1 pages=$2 out=$3 err=$4
  [ -z "$pages" ] || cmp -s ref.lst "$pages" || fail "$name: the pages differ"
  local stream file
  for stream in out err; do
    file=$name.$stream
    case ${!stream} in
      pages) cmp -s ref.lst "$file" || fail "$name: standard $stream is not the pages alone" ;;
      messages)
        sed -E 's/^Input : .* Output : [^ ]* /Input : NAME Output : NAME /; s| /IC | /IF |' "$file" |
          cmp -s ref.summary - ||
          fail "$name: standard $stream is not the messages: $(cat "$file")" ;;
      empty) [ ! -s "$file" ] || fail "$name: standard $stream is not empty: $(head -c 300 "$file")" ;;
    esac
  done
}

# Absolute paths of input and output, relative ones, and the options that keep a slash.
"$mivo" "$dir/report.txt" "$dir/sub/abs.lst" /SF2 >abs.out 2>abs.err </dev/null
check abs sub/abs.lst messages empty
"$mivo" ./report.txt sub/../rel.lst /SF2 >rel.out 2>rel.err </dev/null
check rel rel.lst messages empty
"$mivo" codes.txt "$dir/sub/codes.lst" /AP+ /EP~ "/PF$dir/laser.prt" "/H+a/b" /XH- >slash.out 2>&1 </dev/null
grep -q "Print-def : $dir/laser.prt\$" slash.out || fail "/PF lost its path: $(cat slash.out)"
grep -q $'^a/b\r$' sub/codes.lst || fail "/H+ lost its text"
grep -qF '[one]' sub/codes.lst || fail "the printer definition file was not read"

# Standard input as the text and as the command file.
printf 'report.txt\r\n' >list.cmd
"$mivo" - stdin.lst /SF2 <report.txt >stdin.out 2>stdin.err
check stdin stdin.lst messages empty
cat report.txt | "$mivo" CON pipe.lst /SF2 >pipe.out 2>pipe.err
check pipe pipe.lst messages empty
cat list.cmd | "$mivo" /IC - cmd.lst /SF2 >cmd.out 2>cmd.err
check cmd cmd.lst messages empty

# Pages on standard output: the pages alone there, the messages on standard error.
for name in - CON con:; do
  label=stdout${name//[^a-zA-Z-]/}
  "$mivo" report.txt "$name" /SF2 2>"$label.err" </dev/null | cat >"$label.out"
  check "$label" "" pages messages
done
"$mivo" - - /SF2 <report.txt >filter.out 2>filter.err
check filter "" pages messages
"$mivo" report.txt /N* - >usage.out 2>usage.err </dev/null
grep -q "^usage: MIVO" usage.err || fail "the usage screen is not on standard error"
check usage "" empty ""
"$mivo" missing.txt - >missing.out 2>missing.err </dev/null
grep -qx "Error opening missing.txt .. Aborting" missing.err || fail "the error is not on standard error"
check missing "" empty ""

[ $failures -eq 0 ] && echo "standard streams: ok"
exit $((failures > 0))
