#!/usr/bin/env bash
# mivo's messages where they go. In a UTF-8 locale a name that is UTF-8 stays as it is and
# the code page 437 bytes (the √ of the summary, a DOS name) become UTF-8, on a terminal, in
# a pipe and in a file; in the C locale the bytes stay as they are. On a terminal (tmux,
# with the title and the colours read back) a control character of a name is shown as its
# code page 437 character (ESC as ←, BEL as •), or as ? where the locale has none; into a
# pipe or a file it goes as it is.
set -euo pipefail
mivo=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/mivo-terminal.XXXXXX")
socket="mivo-terminal-$$-$RANDOM"
T() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'T kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
cd "$dir"
export SOURCE_DATE_EPOCH=732672000
unset LANG LC_CTYPE

fail() {
  echo "FAIL: $1"
  [ -f "${2:-}" ] && cat -A "$2"
  exit 1
}

printf 'text\n' >in.txt
printf 'text\n' >café.txt
# A command file whose second line would set the terminal's title and turn its text red.
printf 'in.txt\r\n\033]2;OWNED\007\033[31mred.txt\r\n' >hostile.cmd

# Runs the shell command $1 (with "$mivo" for the program) on a tmux terminal, after giving
# the pane the title "before"; waits for its end. The pane stays for reading back.
on_terminal() {
  local i
  T kill-server 2>/dev/null || true
  rm -f rc
  printf '%s\n' "mivo=$(printf %q "$mivo")" "printf '\\033]2;before\\007'" "$1" \
    'echo $? >rc' 'exec sleep 600' >run.sh
  T new-session -d -s t -x 160 -y 30 -c "$dir" "bash $dir/run.sh"
  for i in $(seq 600); do
    [ -f rc ] && break
    sleep 0.05
  done
  [ -f rc ] || fail "mivo did not end on the terminal"
  # The terminal has shown everything once two looks a moment apart agree.
  local shown=""
  for i in $(seq 50); do
    sleep 0.1
    [ "$(T capture-pane -p -e -t t; title)" = "$shown" ] && break
    shown=$(T capture-pane -p -e -t t; title)
  done
}
title() { T display -p -t t '#{pane_title}'; }
pane() { T capture-pane -p -t t; }
pane_colours() { T capture-pane -p -e -t t; }

# The hostile name on a UTF-8 terminal: shown, the title kept, no colour.
on_terminal 'LC_ALL=C.UTF-8 "$mivo" hostile.cmd o.lst /IC'
[ "$(title)" = before ] || fail "the title became: $(title)"
pane | grep -qF 'Error opening ←]2;OWNED•←[31mred.txt ... Skipped' || fail "not shown: $(pane)"
! pane_colours | grep -aqF $'\e[31m' || fail "the text turned red: $(pane_colours | cat -A)"
# On a terminal without UTF-8 the control characters are question marks.
on_terminal 'LC_ALL=C "$mivo" hostile.cmd o.lst /IC'
[ "$(title)" = before ] || fail "C locale: the title became: $(title)"
pane | grep -qF 'Error opening ?]2;OWNED??[31mred.txt ... Skipped' || fail "C locale: $(pane)"
# Through a pipe the bytes stay as they are, as ls keeps them: the test can see a title set.
on_terminal 'LC_ALL=C.UTF-8 "$mivo" hostile.cmd o.lst /IC | cat'
[ "$(title)" = OWNED ] || fail "the raw bytes through a pipe did not reach the terminal: $(title)"

# A UTF-8 name and the √ of the summary on a UTF-8 terminal.
on_terminal 'LC_ALL=C.UTF-8 "$mivo" café.txt o.lst'
pane | grep -qF 'Input : café.txt Output : o.lst' || fail "the UTF-8 name: $(pane)"
pane | grep -qF ' /EP√' || fail "the escape character: $(pane)"

# In a pipe and in a file: the locale decides, the kind of stream does not.
printf 'text\n' >"$(printf 'caf\202.txt')"  # a DOS name, é in code page 437
for locale in C.UTF-8 C; do
  LC_ALL=$locale "$mivo" café.txt o.lst >"file.$locale"
  LC_ALL=$locale "$mivo" café.txt o.lst | cat >"pipe.$locale"
  cmp -s "file.$locale" "pipe.$locale" || fail "$locale: a pipe and a file differ" "pipe.$locale"
  LC_ALL=$locale "$mivo" "$(printf 'caf\202.txt')" o.lst >"dos.$locale"
  LC_ALL=$locale "$mivo" hostile.cmd o.lst /IC >"hostile.$locale"
done
LC_ALL=C grep -q ' /EP√$' file.C.UTF-8 || fail "UTF-8: no √ in a file" file.C.UTF-8
LC_ALL=C grep -qF 'Input : café.txt Output' file.C.UTF-8 || fail "UTF-8: the name" file.C.UTF-8
LC_ALL=C grep -qF 'Input : café.txt Output' dos.C.UTF-8 || fail "UTF-8: the DOS name" dos.C.UTF-8
LC_ALL=C grep -q $' /EP\xfb$' file.C || fail "C: not the byte 251" file.C
LC_ALL=C grep -q $'Input : caf\x82.txt Output' dos.C || fail "C: the DOS name's bytes" dos.C
for locale in C.UTF-8 C; do
  LC_ALL=C grep -qF $'Error opening \e]2;OWNED\a\e[31mred.txt ... Skipped' "hostile.$locale" ||
    fail "$locale: a file does not keep the name's bytes" "hostile.$locale"
done
echo "terminal display: ok"
