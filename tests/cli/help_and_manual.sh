#!/usr/bin/env bash
# mivo's screens beside its --help: the usage and help screens keep their words for mivo
# alone, /?, -h (a malformed /H) and an option error before --help, byte for byte as the
# golden files hold them; --help and --version are read at their place, like /?, and
# ignored in any other spelling. The options of --help and of the manual's OPTIONS are
# the same, both ways, and both tell that an absolute path is a file name.
# Arguments: the program, the golden files, the manual page.
set -euo pipefail
program=$1 golden=$2 page=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$tmp"

# Exit status, the golden file of the screen, the arguments (split on blanks, never
# taken as patterns of file names).
set -f
while read -r status screen arguments; do
  set +e
  # shellcheck disable=SC2086
  "$program" $arguments >out </dev/null
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "mivo $arguments ended with $got, not $status"
  cmp -s out "$golden/$screen.stdout" || { diff "$golden/$screen.stdout" out; fail "mivo $arguments: not the $screen screen"; }
done <<'CASES'
1 no_arguments
1 help /?
1 no_arguments -h
1 no_arguments -H+
1 no_arguments report.txt -h
1 no_arguments -h /?
1 no_arguments /N* --help
1 help /? --help
1 no_arguments --HELP
1 no_arguments --helpme
1 no_arguments -version
CASES
set +f

# --help at its place: after a good option and before a bad one, with the files named.
printf 'a line\r\n' >report.txt
"$program" report.txt out.lst /N+ --help /N* >help || fail "mivo ... --help ended with $?"
grep -q '^Usage: mivo ' help || fail "--help among other arguments"
"$program" report.txt out.lst --version >version || fail "mivo ... --version ended with $?"
grep -q '^mivo [0-9]' version || fail "--version among other arguments"
[ ! -e out.lst ] || fail "--help or --version ran the job"

# The option stems of --help (its lines of options) and of the manual's OPTIONS entries.
stems() { grep -oE -- '(/[A-Z?]+|--[a-z]+)' | LC_ALL=C sort -u; }
grep -E '^  (/|--)' help | stems >help.stems
MANWIDTH=80 man -l "$page" 2>/dev/null >manual
sed -n '/^OPTIONS$/,/^EXIT STATUS$/p' manual | grep -E '^ {7}(/|--)' | stems >manual.stems
[ "$(wc -l <help.stems)" -ge 23 ] || fail "too few options in --help: $(cat help.stems)"
diff -u --label 'mivo --help' help.stems --label "OPTIONS of $(basename "$page")" manual.stems ||
  fail "--help and the manual list other options"

# Both say that an absolute path is a file name, and that /? is quoted in a shell.
grep -q 'holds a further / is a file name' help || fail "--help on absolute paths"
tr -s ' \n' ' ' <manual | grep -q 'holds a further / is not an option but a file name, an absolute path' ||
  fail "the manual's OPTIONS on absolute paths"
tr -s ' \n' ' ' <manual | grep -q 'is always an option' && fail "the manual says an argument is always an option"
grep -qF "'/?'" help || fail "--help does not quote /?"
grep -qF "'/?'" manual || fail "the manual does not quote /?"
echo "screens, --help and the manual: $(wc -l <help.stems) options agree"
