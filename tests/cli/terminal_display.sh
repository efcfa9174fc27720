#!/usr/bin/env bash
# The byte 251 of the summary (the default escape character) on a terminal: shown as √
# when the locale is UTF-8, the raw byte otherwise, and always the raw byte when the
# output is redirected.
set -euo pipefail
mivo=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/mivo-terminal.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'text\n' > in.txt
export SOURCE_DATE_EPOCH=732672000

fail() { echo "FAIL: $1"; cat -A "$2"; exit 1; }

LC_ALL=C.UTF-8 script -qec "$mivo in.txt out.lst" /dev/null > utf8.txt
LC_ALL=C grep -q " /EP√"$'\r'"\$" utf8.txt || fail "a UTF-8 terminal shows no √" utf8.txt

LC_ALL=C script -qec "$mivo in.txt out.lst" /dev/null > plain.txt
LC_ALL=C grep -q $' /EP\xfb\r$' plain.txt || fail "a terminal without UTF-8 shows no byte 251" plain.txt

LC_ALL=C.UTF-8 "$mivo" in.txt out.lst > redirected.txt
LC_ALL=C grep -q $' /EP\xfb$' redirected.txt || fail "redirected output is not the raw byte" redirected.txt
echo "terminal display: ok"
