#!/usr/bin/env bash
# The bash completion of mivo, loaded into bash as the shell loads it: each word typed so
# far gives the options and the file names a user expects.
# Usage: completion.sh path/to/completion-file
set -uo pipefail
completion=$(realpath "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/mivo-completion.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir -p folder/inner
touch report.txt report.lst board.opt laser.prt folder/inner/deep.txt
. "$completion"
[ "$(complete -p mivo)" = "complete -o filenames -F _mivo mivo" ] || { echo "FAIL: mivo has no completion"; exit 1; }

failures=0
# expect WORD COMPLETIONS...: the sorted completions of WORD as the last word of a command line.
expect() {
  local word=$1
  shift
  COMP_WORDS=(mivo "$word")
  COMP_CWORD=1
  _mivo
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  [ "$got" = "$want" ] || { echo "FAIL: '$word' gave: $(echo $got), expected: $(echo $want)"; failures=$((failures + 1)); }
}

expect rep report.lst report.txt
expect fol folder
expect folder/inner/ folder/inner/deep.txt
expect @bo @board.opt
expect /PFla /PFlaser.prt
expect /pfla /pflaser.prt             # the letters as typed, the name completed
expect /X /XH+ /XH- /XF+ /XF-
expect /sh /SH1 /SH2 /SH3
expect -a -AP+ -AP-
expect -- --help --version
expect --v --version
expect /? '/?'
expect "$dir/folder/in" "$dir/folder/inner"
expect "$dir/rep" "$dir/report.lst" "$dir/report.txt"
expect /Q                            # no option and no file of the root starts so
[ $failures -eq 0 ] && echo "completion: ok"
exit $((failures > 0))
