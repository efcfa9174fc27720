#!/usr/bin/env bash
# Real-terminal tests of the built mivof: one case per run, named by the first argument.
# MIVOF names the program.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"

crlf() { printf '%s\r\n' "$@"; }

# The dialog as it first shows, from rows 0 to 18.
dialog_rows() { screen | sed -n 1,19p | sed 's/ *$//'; }

# From the input name: type the names of the input and the output file.
type_names() {
  type_text "$1"
  keys M-k Tab M-k
  type_text "$2"
}

wait_file() {
  local i
  for i in $(seq 200); do
    [ -s "$WORK/$1" ] && return 0
    sleep 0.05
  done
  fail "$1 was not written"
}

expect_no_file() { [ ! -e "$WORK/$1" ] || fail "$1 should not exist"; }

case_initial_without_settings_file() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  settle
  diff <(sed 's/ *$//' "$here/initial_screen.txt") <(dialog_rows) >&2 || fail "initial dialog"
  # Colours: frame yellow on blue, the active title and the focused input name white on
  # red, "Send Job" white on dark grey.
  wait_colours $'\e[93m\e[44m\xe2\x94\x8c'
  wait_colours $'\e[97m\e[41mMIVO V4.0 Front-End'
  wait_colours $'\e[97m\e[100mSend Job'
  wait_colours -E $'Input :  (\e\\[[0-9;]*m)*\e\\[41m {49}'   # whatever the foreground of spaces
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code of Cancel"
  expect_no_file mivof.cfg
  expect_restored
}

case_initial_with_settings_file() {
  { crlf report.txt out.lst "My header" "My footer" 0 1 0 1 0 1; } >"$WORK/mivof.cfg"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  settle
  wait_row 5 "    │  Input :  report.txt                                              │"
  wait_row 6 "    │ Output :  out.lst                                                 │"
  wait_row 9 "    │ Header :  My header                                               │"
  wait_row 10 "    │ Footer :  My footer                                               │"
  wait_row 12 "    │  [ ] Standard Header     [X] Standard Footer                      │"
  wait_row 13 "    │  [X] Centered Header     [ ] Centered Footer                      │"
  wait_row 14 "    │  [X] Print Line Number   [ ] Use Form-Feed                        │"
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_restored
}

# Editing every kind of field and box, then Ok: the job runs once and the settings file
# holds the dialog's texts and six of its switches.
case_edit_and_ok() {
  crlf one two >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  keys Tab
  type_text 012                     # 12 lines a page
  keys Tab Tab Tab Tab
  type_text Report
  keys Tab
  type_text "Page end"
  keys Tab Enter Tab Enter Tab Tab Enter   # standard header, standard footer, centred footer off
  keys Tab Tab Tab Tab Tab Tab Enter       # Ok
  wait_exit
  expect_eq "$RC" 0 "exit code"
  {
    printf '%37sReport\r\n\r\n\r\n\r\n' ''
    crlf one two "" "" "" "" "Page end"
    printf '\f'
  } >"$WORK/expected.txt"
  cmp "$WORK/expected.txt" "$WORK/out.txt" || fail "output file"
  { crlf in.txt out.txt Report "Page end" 0 0 0 1 1 0; } >"$WORK/expected.cfg"
  cmp "$WORK/expected.cfg" "$WORK/mivof.cfg" || fail "settings file"
  # The run's messages stay on the terminal after the end.
  wait_for " processed 2 lines, and 1 pages."
  expect_eq "$(screen | grep -ac processed)" 1 "runs"
  expect_restored
}

case_cancel_saves_and_runs_nothing() {
  crlf one >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  keys Tab
  type_text 9
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_no_file out.txt
  expect_no_file mivof.cfg
  screen | grep -aq processed && fail "a job ran"
  expect_restored
}

# "Send Job" twice: two runs with the dialog open, their messages from row 19 (0-based)
# over the lower rows; then Cancel runs and saves nothing more.
case_send_job_twice_then_cancel() {
  crlf one two three >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab   # "Send Job"
  keys Enter
  wait_for "processed 3 lines"
  wait_row 19 ""
  wait_row 23 " processed 3 lines, and 1 pages."
  wait_row 2 "    │                                                                   │"
  rm "$WORK/out.txt"
  keys Enter
  wait_file out.txt
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_no_file mivof.cfg
  expect_eq "$(screen | grep -ac 'processed 3 lines')" 2 "runs"
  expect_restored
}

case_key_help() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  keys Tab Tab Tab Tab Tab Tab Tab Tab F1    # F1 from a check box
  wait_for "On-Line Key Help"
  diff <(sed 's/ *$//' "$here/key_help_screen.txt") <(screen | sed -n 4,18p | sed -E 's/^(.{54}).*/\1/; s/ *$//') >&2 \
    || fail "key help window"
  wait_colours $'\e[30m\e[107m\xe2\x95\x94'   # black on white
  keys F1 Escape Tab    # nothing happens in the help window
  expect_eq "$(screen | grep -ac 'On-Line Key Help')" 1 "help windows"
  keys Enter
  settle
  diff <(sed 's/ *$//' "$here/initial_screen.txt") <(dialog_rows) >&2 || fail "dialog after the help"
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_restored
}

# The mouse: a click on the mark of "Print Line Number" while a field is being edited
# checks it; a click on the caption does nothing; a click on Ok ends the dialog.
case_mouse() {
  crlf one >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  click 8 14
  wait_row 14 "    │  [X] Print Line Number   [X] Use Form-Feed                        │"
  click 20 14
  wait_row 14 "    │  [X] Print Line Number   [X] Use Form-Feed                        │"
  click 0 0   # outside the dialog: a beep, nothing else
  click 19 3  # Ok
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_eq "$(sed -n 10p "$WORK/mivof.cfg")" $'1\r' "line numbers saved"
  grep -aq "^    1 one" "$WORK/out.txt" || fail "numbered output"
  expect_restored
}

case_missing_input_ends_with_48() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names missing.txt out.txt
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter   # Ok
  wait_exit
  expect_eq "$RC" 48 "exit code"
  wait_for "Error opening missing.txt .. Aborting"
  expect_no_file mivof.cfg
  expect_no_file out.txt
  expect_restored
}

# The default input name, a single space, becomes empty: an empty name is reported like
# any input that cannot be opened (the terminal is no text to read).
case_empty_input_ends_with_48() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  keys BTab BTab BTab Enter   # Ok without changes
  wait_exit
  expect_eq "$RC" 48 "exit code"
  wait_for "Error opening  .. Aborting"
  expect_no_file mivof.cfg
  expect_restored
}

case_send_job_with_missing_input_ends_with_48() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names missing.txt out.txt
  keys BTab BTab BTab BTab Enter   # Cancel, Reset, Ok, "Send Job"
  wait_exit
  expect_eq "$RC" 48 "exit code"
  wait_for "Error opening missing.txt .. Aborting"
  expect_no_file mivof.cfg
  expect_restored
}

case_bad_printer_code_ends_with_88() {
  printf 'plain\r\nbad \xfbz code\r\n' >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter   # "Printer substitution"
  keys Tab Tab Enter   # Ok
  wait_exit
  expect_eq "$RC" 88 "exit code"
  wait_for "MIVO printer code error found : z"
  expect_no_file mivof.cfg
  expect_restored
}

# Alt-X and Ctrl-C ask the termination question, also from a field being edited: Cancel
# goes back to the dialog, Abort ends the program with 77. Tab and Shift-Tab (the second
# argument: the key that moves to Abort) each go from one button to the other.
termination_question() {
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  keys "$1"
  wait_for "Immideate termination requested, continue ?"
  keys BTab             # from Cancel, where the focus starts, back to Abort
  wait_colours $'\e[97m\e[41mAbort'
  keys BTab             # and back to Cancel
  wait_colours $'\e[97m\e[41mCancel'
  keys Enter            # back to the dialog
  wait_for "Send Job"
  screen | grep -aq "Immideate" && fail "the question stayed"
  expect_eq "$(row 5)" "    │  Input :                                                          │" "input name after the question"
  keys "$1"
  wait_for "Immideate termination requested, continue ?"
  keys "$2"
  wait_colours $'\e[97m\e[41mAbort'
  keys Enter
  wait_exit
  expect_eq "$RC" 77 "exit code"
  expect_no_file mivof.cfg
  expect_restored
}
case_alt_x_abort_ends_with_77() { termination_question M-x Tab; }
case_ctrl_c_abort_ends_with_77() { termination_question C-c BTab; }

# Names and texts typed in UTF-8 become cells and come back as UTF-8: the file café.txt
# opens, the header reaches the pages and the settings file as UTF-8, a character without
# a cell (the euro sign) cannot be typed, and the transcript left on the terminal shows
# the names and the check mark after /EP as characters.
case_utf8_names_and_header() {
  crlf one >"$WORK/café.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names "caf€é.txt" "sortie €.txt"
  keys Tab Tab Tab Tab Tab
  type_text "Rapport d'été"
  keys Tab Tab Enter                           # no standard header: the text is the header
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter   # Ok
  wait_exit
  expect_eq "$RC" 0 "exit code"
  [ -f "$WORK/sortie .txt" ] || fail "no output 'sortie .txt': $(ls "$WORK")"
  grep -q "Rapport d'été" "$WORK/sortie .txt" || fail "header not in the pages as UTF-8"
  iconv -f UTF-8 -t UTF-8 "$WORK/sortie .txt" >/dev/null || fail "the pages are not UTF-8"
  grep -q "^one" "$WORK/sortie .txt" || fail "the text of café.txt is not in the pages"
  expect_eq "$(sed -n 1p "$WORK/mivof.cfg")" $'café.txt\r' "input name saved"
  expect_eq "$(sed -n 2p "$WORK/mivof.cfg")" $'sortie .txt\r' "output name saved"
  expect_eq "$(sed -n 3p "$WORK/mivof.cfg")" $'Rapport d\'été\r' "header saved"
  wait_for "Input : café.txt Output : sortie .txt"
  wait_for " /EP√"
  expect_restored
}

# A name that would set the terminal's title and turn its text red (from mivof.cfg) shows
# its control characters as the dialog does, ESC as ← and BEL as •: in the console rows
# during Send Job and in the messages left on the normal screen after Cancel.
case_hostile_name_stays_shown() {
  local name=$'\e]2;OWNED\a\e[31min.txt'
  crlf one >"$WORK/$name"
  { crlf "$name" out.txt "" "" 1 1 1 1 1 0; } >"$WORK/mivof.cfg"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  local before
  before=$(T display -p -t mivof '#{pane_title}')
  wait_for "Input :  ←]2;OWNED"
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab   # "Send Job"
  keys Enter
  wait_for "processed 1 lines"
  wait_for "Input : ←]2;OWNED•←[31min.txt Output : out.txt"
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  wait_for "Input : ←]2;OWNED•←[31min.txt Output : out.txt"
  expect_eq "$(T display -p -t mivof '#{pane_title}')" "$before" "the terminal's title"
  screen_colours | grep -aqF $'\e[31m' && fail "the text turned red"
  expect_restored
}

# A settings file in UTF-8 shows its accented texts in the dialog.
case_utf8_settings_file_shows() {
  { crlf "données.txt" out.lst "Résumé" "Fin ½" 1 1 1 1 1 0; } >"$WORK/mivof.cfg"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  wait_row 5 "    │  Input :  données.txt                                             │"
  wait_row 9 "    │ Header :  Résumé                                                  │"
  wait_row 10 "    │ Footer :  Fin ½                                                   │"
  escape_to_cancel
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
}

# Names are used without the blanks around them: the default input name, a single blank,
# with a name typed after it, and an output name typed after blanks.
case_names_lose_their_blanks() {
  crlf one >"$WORK/in.txt"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  keys Right
  type_text "in.txt "
  keys Tab M-k
  type_text "  out.txt"
  keys BTab BTab BTab BTab Enter   # from the output name back to Ok
  wait_exit
  expect_eq "$RC" 0 "exit code"
  grep -q "^one" "$WORK/out.txt" || fail "output"
  expect_eq "$(head -2 "$WORK/mivof.cfg" | tr -d '\r' | tr '\n' '|')" "in.txt|out.txt|" "names saved"
  expect_restored
}

# A settings file that cannot be written: a line says so and the program still ends with 0.
# Without colours (NO_COLOR) the dialog takes its monochrome attributes: the focused
# control in reverse video, the rest plain.
case_monochrome() {
  MIVOF_ENV=NO_COLOR=1 start_mivof
  wait_for "MIVO V4.0 Front-End"
  wait_colours -E $'Input :  \e\\[7m {49}\e\\[0m'
  keys Tab
  wait_colours $'Output :  \e[7mPRN'
  escape_to_cancel $'\e[7mCancel'
  keys Enter
  wait_exit
  expect_eq "$RC" 0 "exit code"
  expect_restored
}

case_settings_not_saved() {
  crlf one >"$WORK/in.txt"
  mkdir "$WORK/mivof.cfg"
  start_mivof
  wait_for "MIVO V4.0 Front-End"
  type_names in.txt out.txt
  keys BTab BTab BTab BTab Enter   # from the output name back to Ok
  wait_exit
  expect_eq "$RC" 0 "exit code"
  wait_for "Settings not saved. "
  wait_file out.txt
  expect_restored
}

case_small_terminal_is_refused() {
  start_mivof 79 25
  wait_exit
  [ "$RC" != 0 ] || fail "a 79 x 25 terminal was accepted"
  grep -aq "80 x 25" "$WORK/.stderr" || fail "no message: $(cat "$WORK/.stderr")"
  expect_restored
}

"case_$1"
echo "passed: $1"
