# mivo on bad input: every case ends with a clear message or the documented result,
# never with a crash or a hang, and leaves alone the files it did not mean to write.
source "$(dirname "$0")/lib.sh"

mivo() { run "$1" "$BIN/mivo" "${@:2}"; }

# Counts the bytes of value $2 (octal escape for tr) in file $1.
count_bytes() { tr -cd "$2" <"$1" | wc -c; }

case_no_arguments() {
  mivo 1
  expect_out "usage: MIVO"
}

case_binary_input() {
  head -c 20000 /dev/urandom >in.bin
  mivo 0 in.bin out
  expect_out " processed "
  [ -s out ] || fail "no output"
}

case_nul_bytes_pass_through() {
  printf 'a\0b\r\n\0\0\0\r\nend\0\r\n' >in.txt
  mivo 0 in.txt out
  expect_out " processed 3 lines, and 1 pages."
  [ "$(count_bytes out '\000')" -eq 5 ] || fail "NUL bytes lost or added"
}

case_broken_utf8_loses_no_byte() {
  # Broken UTF-8 of every kind among good characters, and lines of 360 KB whose characters
  # cross the ends of the read pieces (one of them broken halfway): wrapped at every width
  # measured in bytes or in characters, every byte reaches the pages, in order.
  {
    printf 'gr\303\274\303e \300\257 \340\200\257 \355\240\200 \364\220\200\200 '
    printf '\365\200 \377\376 \200\277 \360\237\230\n'
    yes 'äöü日本' | head -n 30000 | tr -d '\n'
    printf '\n'
    yes 'ä日本ö' | head -n 15000 | tr -d '\n'
    printf '\377'
    yes 'ä日本ö' | head -n 15000 | tr -d '\n'
    printf '\n\342\202'
  } >in.txt
  tr -d '\n' <in.txt >text
  for columns in /C1 /C2 /C7 /C80 /C255; do
    mivo 0 in.txt out /H- /F- /U- $columns
    tr -d '\r\n' <out >printed
    cmp -s text printed || fail "$columns: bytes lost, added or reordered"
  done
}

case_megabyte_line() {
  { head -c 1048576 /dev/zero | tr '\0' x; printf '\r\nafter\r\n'; } >in.txt
  for wrap in /W+ /W-; do
    mivo 0 $wrap in.txt out
    grep -q '^after' out || fail "$wrap: the line after the long one is missing"
    [ "$(stat -c %s out)" -lt 2200000 ] || fail "$wrap: output far larger than the input"
  done
}

case_file_without_line_ends() {
  # 30 MB in one line: read in pieces, all of it is wrapped onto the pages; without
  # wrapping it is cut at the page width and the rest dropped.
  { head -c 30000000 /dev/zero | tr '\0' z; printf '\nafter\n'; } >in.txt
  mivo 0 in.txt out
  grep -q '^after' out || fail "the line after the long one is missing"
  [ "$(tr -cd z <out | wc -c)" -eq 30000000 ] || fail "text of the long line was lost"
  mivo 0 /W- in.txt out
  grep -q '^after' out || fail "/W-: the line after the long one is missing"
  [ "$(stat -c %s out)" -lt 10000 ] || fail "/W-: the long line was not cut"
}

case_line_of_escape_characters() {
  head -c 5000 /dev/zero | tr '\0' '\373' >in.txt
  mivo 0 in.txt out  # without substitution the escape characters are text
  [ "$(count_bytes out '\373')" -eq 5000 ] || fail "escape characters changed without /AP+"
  mivo 88 /AP+ in.txt out2  # each one takes the next as its letter: no code letter
  expect_out "MIVO printer code error found : "
  printf 'text\373' >end.txt  # an escape character with no letter after it
  mivo 88 /AP+ end.txt out3
  expect_out "Allowed printer codes are :"
}

case_empty_input() {
  : >in.txt
  mivo 0 in.txt out
  expect_out " processed 0 lines, and 1 pages."
}

case_unreadable_input() {
  echo text >in.txt
  chmod 000 in.txt
  as_user mivo
  run 48 "${AS_USER[@]}" in.txt out
  expect_out "Error opening in.txt .. Aborting"
  expect_missing out
}

case_missing_input_creates_no_output() {
  mivo 48 missing.txt out
  expect_out "Error opening missing.txt .. Aborting"
  expect_missing out
}

case_folder_as_input() {
  mkdir folder
  mivo 48 folder out
  expect_out "Error opening folder .. Aborting"
  expect_missing out
  mivo 48 /IC folder out
  expect_missing out
}

case_folder_as_output() {
  echo text >in.txt
  mkdir folder
  mivo 49 in.txt folder
  expect_out "MIVO Error - output folder cannot be created"
  [ -z "$(ls -A folder)" ] || fail "something was written into the folder"
}

case_unwritable_output_keeps_file() {
  echo text >in.txt
  echo precious >out
  chmod 444 out
  as_user mivo
  run 49 "${AS_USER[@]}" in.txt out
  expect_out "MIVO Error - output out cannot be created"
  [ "$(cat out)" = precious ] || fail "the read-only file was changed"
}

case_console_output_on_a_full_disk() {
  seq 1 3000 >in.txt
  timeout 30 "$BIN/mivo" in.txt CON </dev/null >/dev/full 2>"$ERR"
  code=$?
  check_sanitizers "$ERR"
  [ $code -eq 49 ] || fail "pages to a standard output that cannot be written ended with $code"
  # Messages that cannot be written do not change the outcome of a run to a file.
  timeout 30 "$BIN/mivo" in.txt out </dev/null >/dev/full 2>"$ERR"
  code=$?
  check_sanitizers "$ERR"
  [ $code -eq 0 ] || fail "a run to a file with standard output full ended with $code"
  grep -q '^3000' out || fail "the pages are incomplete"
}

case_empty_command_option_and_printer_files() {
  seq 1 10 >in.txt
  : >empty
  mivo 0 /IC empty out
  expect_out " processed 0 lines, and 1 pages."
  mivo 0 @empty in.txt out
  expect_out " processed 10 lines, and 1 pages."
  mivo 0 /PFempty in.txt out
  expect_out " processed 10 lines, and 1 pages."
}

case_output_is_the_input() {
  seq 1 100 >in.txt
  cp in.txt before
  ln -s in.txt link
  ln in.txt hard
  for output in in.txt ./in.txt ../run/in.txt link hard; do
    mivo 49 in.txt "$output"
    expect_out "MIVO Error - output $output is the input file"
    expect_same before in.txt
  done
  printf 'in.txt\r\n' >cmd.lst
  cp cmd.lst cmd.before
  mivo 49 /IC cmd.lst cmd.lst
  expect_same cmd.before cmd.lst
}

case_full_disk() {
  seq 1 3000 >in.txt
  ln -s /dev/full full
  mivo 49 in.txt full
  expect_out "MIVO Error - output full cannot be written"
  expect_no_out " processed "
}

case_output_in_missing_folder() {
  echo text >in.txt
  mivo 49 in.txt no/such/folder/out
  expect_out "MIVO Error - output no/such/folder/out cannot be created"
}

case_command_file_lists_itself() {
  printf 'cmd.lst\r\nNEWPAGE\r\ncmd.lst\r\n' >cmd.lst
  mivo 0 /IC cmd.lst out
  expect_out " processed 6 lines, and 2 pages."
  [ "$(grep -c '^cmd.lst' out)" -eq 4 ] || fail "the command file was not printed as a text"
}

case_command_file_of_many_files() {
  echo "one line" >t.txt
  for i in $(seq 1 20000); do printf 't.txt\r\nmissing%d\r\n' "$i"; done >cmd.lst
  # A descriptor left open per listed file would run out long before the end.
  (ulimit -n 32 && exec "$BIN/mivo" /IC cmd.lst out) </dev/null >"$OUT" 2>"$ERR"
  code=$?
  check_sanitizers "$ERR"
  [ $code -eq 0 ] || fail "ended with $code"
  expect_out " processed 20000 lines, and "
  [ "$(grep -c ' ... Skipped' "$OUT")" -eq 20000 ] || fail "not every missing file was reported"
}

case_command_file_of_binary_names() {
  head -c 20000 /dev/urandom | tr -d '/' >cmd.lst
  mivo 0 /IC cmd.lst out
  expect_out " processed "
}

# Every byte value in the option FORMAT (printf, with %s for the byte), one option file
# each: the option is applied, ignored or refused with the usage screen.
every_byte_in_option() {
  echo text >in.txt
  local b esc code
  for b in $(seq 0 255); do
    [ "$b" -eq 10 ] && continue
    printf -v esc '\\%03o' "$b"
    printf "$(printf "$1" "$esc")\n" >opt
    timeout 20 "$BIN/mivo" @opt in.txt out </dev/null >"$OUT" 2>"$ERR"
    code=$?
    check_sanitizers "$ERR"
    case $code in 0 | 1 | 90) ;; *) fail "option $(od -An -c opt) ended with $code" ;; esac
  done
}

case_option_file_every_byte_as_letter() { every_byte_in_option '/%s+'; }
case_option_file_every_byte_as_second_letter() { every_byte_in_option '/S%s1'; }
case_option_file_every_byte_as_value() { every_byte_in_option '/EP%s'; }
case_option_file_every_byte_in_text() { every_byte_in_option '/H+a%sb'; }

case_option_file_of_all_bytes() {
  echo text >in.txt
  # Every byte value in one file, and random binary options.
  for b in $(seq 0 255); do printf -v esc '\\%03o' "$b"; printf "$esc"; done >all.opt
  head -c 20000 /dev/urandom >random.opt
  for opt in all.opt random.opt; do
    timeout 20 "$BIN/mivo" "@$opt" in.txt out </dev/null >"$OUT" 2>"$ERR"
    code=$?
    check_sanitizers "$ERR"
    case $code in 0 | 1) ;; *) fail "@$opt ended with $code" ;; esac
  done
}

case_option_file_missing_or_folder() {
  echo text >in.txt
  mkdir folder
  for opt in @missing.opt @folder @; do
    mivo 1 "$opt" in.txt out
    expect_out "usage: MIVO"
    expect_missing out
  done
}

case_raw_control_bytes_in_texts() {
  echo text >in.txt
  printf '/H+\033E\001\177\377 head\n/F+\014foot\n/SU\033E\000x\n/TS\033E\n' >opt
  mivo 0 @opt in.txt out
  head -c 2 out | cmp -s - <(printf '\033E') || fail "setup string not first in the output"
  tail -c 2 out | cmp -s - <(printf '\033E') || fail "termination string not last in the output"
}

case_printer_file_garbage() {
  echo text >in.txt
  head -c 5000 /dev/urandom >garbage.prt
  mivo 91 /PFgarbage.prt in.txt out
  expect_out "MIVO Error - printer definition file format error"
  expect_out "           - in printer file     - garbage.prt"
  expect_missing out
  mkdir folder.prt
  mivo 90 /PFfolder.prt in.txt out
  expect_out "MIVO Error - Can not open printer definition file"
  : >empty.prt
  mivo 0 /PFempty.prt in.txt out
}

case_page_range_and_sizes_at_limits() {
  seq 1 500 >in.txt
  for args in "/L255 /C255" "/L10 /C1" "/L10 /C7 /N+" "/PS65535 /PE65535" "/PS-1" "/PE0" "/L0" "/L9" "/C0" "/C6 /N+"; do
    timeout 30 "$BIN/mivo" $args in.txt out </dev/null >"$OUT" 2>"$ERR"
    code=$?
    check_sanitizers "$ERR"
    case $code in
      0) ;;
      1) grep -q "MIVO Error - " "$OUT" || fail "$args refused without a message" ;;
      *) fail "$args ended with $code" ;;
    esac
  done
}

# A print job interrupted by SIGINT, SIGTERM or SIGHUP: the job is cancelled at the spooler
# at once (an empty job does not linger in the queue until the spooler gives up on it), and
# then the signal ends the run. The input is a FIFO that the case holds open and never
# ends, so the job stays open until the signal.
case_print_job_interrupted_by_a_signal() {
  . "$(dirname "$0")/../platform/output/private_spooler.sh"
  spooler_start
  trap cleanup EXIT
  CLEANUPS+=(spooler_stop)
  mkfifo endless.txt && exec 3<>endless.txt || fail "no FIFO"
  printf 'a line that is printed\r\n' >&3
  set -m  # the runs below take SIGINT as a command run from a terminal does
  local signal status pid tries code job
  for row in "INT 130" "TERM 143" "HUP 129"; do
    read -r signal status <<<"$row"
    "$BIN/mivo" endless.txt >"$OUT" 2>"$ERR" &
    pid=$!
    tries=0
    until [ -n "$(lpstat -o)" ] || [ $tries = 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    job=$(lpstat -o | sed -n 's/^mivo-test-\([0-9]*\) .*/\1/p')
    [ -n "$job" ] || fail "SIG$signal: no job was started: $(cat "$OUT")"
    kill -s "$signal" $pid
    tries=0
    while kill -0 $pid 2>/dev/null && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -0 $pid 2>/dev/null && { kill -KILL $pid; fail "SIG$signal: mivo did not end"; }
    code=0
    wait $pid || code=$?
    check_sanitizers "$ERR"
    [ "$code" = "$status" ] || fail "SIG$signal: mivo ended with $code, not $status: $(cat "$OUT")"
    [ -z "$(lpstat -o)" ] || fail "SIG$signal: the job is still queued: $(lpstat -o)"
    lpstat -W completed -o | grep -q "^mivo-test-$job " || fail "SIG$signal: job $job has not ended"
  done
}

# Standard input as the text: a terminal or a closed descriptor is refused with a clear
# message before anything is created; a pipe whose writer dies gives what it wrote.
case_standard_input_terminal_closed_or_broken() {
  echo text >in.txt
  timeout -k 5 30 script -qec "$BIN/mivo - out" /dev/null >"$OUT" 2>"$ERR"
  code=$?
  [ $code -eq 48 ] || fail "standard input on a terminal ended with $code: $(cat "$OUT")"
  expect_out "MIVO Error - standard input is a terminal"
  expect_out "Error opening - .. Aborting"
  expect_missing out
  timeout -k 5 30 "$BIN/mivo" - out <&- >"$OUT" 2>"$ERR"
  [ $? -eq 48 ] || fail "a closed standard input was not refused"
  expect_out "MIVO Error - standard input is closed"
  expect_missing out
  { printf 'first\nsecond\n'; kill -9 $BASHPID; } | timeout -k 5 30 "$BIN/mivo" - out >"$OUT" 2>"$ERR"
  [ "${PIPESTATUS[1]}" -eq 0 ] || fail "a broken input pipe ended with ${PIPESTATUS[1]}"
  expect_out " processed 2 lines, and 1 pages."
  grep -q '^second' out || fail "what the pipe held before it broke was lost"
}

# mivo - - is a filter: the pages alone on standard output, the messages on standard error.
case_filter_from_standard_input_to_standard_output() {
  seq 1 100 >in.txt
  IN=in.txt mivo 0 - pages.lst
  IN=in.txt mivo 0 - -
  expect_same pages.lst "$OUT"
  expect_err " processed 100 lines, and 2 pages."
  expect_err "Input : - Output : - "
}

# A FIFO or a character device is opened once and read once, whole: as the text, as the
# command file and as a file the command file lists.
case_fifo_and_device_inputs_read_once() {
  seq 1 100 >in.txt
  mkfifo fifo
  local i
  for i in 1 2 3 4 5 6 7 8; do
    (seq 1 100 >fifo &)
    LIMIT=10 mivo 0 fifo out
    [ "$(grep -c '^[0-9]' out)" -eq 100 ] || fail "run $i: the FIFO's lines did not all arrive"
  done
  printf 'fifo\r\nin.txt\r\n' >cmd.lst
  (seq 1 100 >fifo &)
  LIMIT=10 mivo 0 /IC cmd.lst out
  expect_out " processed 200 lines, and 4 pages."
  (printf 'in.txt\r\nNEWPAGE\r\nin.txt\r\n' >fifo &)
  LIMIT=10 mivo 0 /IC fifo out
  expect_out " processed 200 lines, and 4 pages."
  LIMIT=10 mivo 0 /dev/null out
  expect_out " processed 0 lines, and 1 pages."
}

# A reader of the messages that goes away changes nothing of a run to a file: the file is
# the one a run with its messages kept gives. Pages that go to a pipe still end the run
# quietly when the reader goes away, whatever the inherited SIGPIPE disposition.
case_closed_pipe_on_standard_output() {
  seq 1 200000 >big.txt
  seq 1 100 >part.txt
  # Far more messages than a pipe holds, between the texts.
  for i in $(seq 1 3000); do printf 'missing%d\r\npart.txt\r\n' "$i"; done >mix.lst
  mivo 0 big.txt big.ref
  mivo 0 /IC mix.lst mix.ref
  echo older >out.lst
  timeout 60 "$BIN/mivo" big.txt out.lst 2>"$ERR" | true
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "| true ended the run with ${PIPESTATUS[0]}"
  expect_same big.ref out.lst
  timeout 60 "$BIN/mivo" /IC mix.lst out.lst 2>"$ERR" | head -3 >/dev/null
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "| head ended the run with ${PIPESTATUS[0]}"
  expect_same mix.ref out.lst
  check_sanitizers "$ERR"
  for disposition in - ''; do
    (trap "$disposition" PIPE; exec timeout 60 "$BIN/mivo" big.txt -) 2>"$ERR" | head -1 >/dev/null
    [ "${PIPESTATUS[0]}" -eq 141 ] || fail "pages into a closed pipe ended with ${PIPESTATUS[0]}"
    check_sanitizers "$ERR"
    ! grep -q "MIVO Error" "$ERR" || fail "a reader that went away was reported: $(cat "$ERR")"
  done
}

# The output that is the printer definition file or an option file read in this run
# (by any name that leads to it) is refused like the input: exit 49, nothing written.
case_output_is_a_file_the_run_read() {
  echo text >in.txt
  printf 'boldStart          X\r\n' >my.prt
  printf '/L60\r\n' >my.opt
  ln -s my.prt link.prt
  ln my.opt hard.opt
  cp my.prt prt.before
  cp my.opt opt.before
  local args output
  for args in "/AP+ /PFmy.prt in.txt my.prt" "/PFlink.prt in.txt ./my.prt" "/PFmy.prt in.txt link.prt"; do
    mivo 49 $args
    output=${args##* }
    expect_out "MIVO Error - output $output is the printer definition file"
    expect_same prt.before my.prt
  done
  for args in "@my.opt in.txt my.opt" "@hard.opt in.txt my.opt" "in.txt hard.opt @my.opt"; do
    mivo 49 $args
    expect_out " is the option file "
    expect_no_out " processed "
    expect_same opt.before my.opt
  done
}

# Closed standard descriptors are opened to /dev/null at the start: no file takes their
# number, so messages never land in the output; pages for a closed standard output are
# refused. Standard output that leads to the input is refused like an output that is the
# input.
case_closed_descriptors_and_standard_output_into_the_input() {
  seq 1 100 >in.txt
  printf 'in.txt\r\nmissing.txt\r\n' >cmd.lst
  mivo 0 /IC cmd.lst ref.lst
  local closed
  for closed in '>&-' '2>&-' '<&- >&- 2>&-'; do
    eval "timeout 30 \"\$BIN/mivo\" /IC cmd.lst out.lst $closed"
    [ $? -eq 0 ] || fail "the run with $closed failed"
    expect_same ref.lst out.lst
  done
  for output in CON -; do
    timeout 30 "$BIN/mivo" in.txt $output </dev/null >&- 2>"$ERR"
    [ $? -eq 49 ] || fail "pages to a closed standard output were not refused"
    expect_err "MIVO Error - output $output cannot be written: standard output is closed"
  done
  cp in.txt before
  timeout 30 "$BIN/mivo" in.txt CON </dev/null >>in.txt 2>"$ERR"
  [ $? -eq 49 ] || fail "standard output appended to the input was not refused"
  expect_err "MIVO Error - output CON (standard output) is the input file"
  expect_same before in.txt
  timeout 30 "$BIN/mivo" - - <in.txt >>in.txt 2>"$ERR"
  [ $? -eq 49 ] || fail "standard input and output on one file were not refused"
  expect_same before in.txt
}

# SOURCE_DATE_EPOCH: a value that is no whole number of seconds of the years 1 to 9999
# (the years a PDF date can name) is named in the message, exit 1, nothing written; the
# first and the last second of those years are shown, in the header and in the PDF's
# creation date alike.
case_source_date_epoch() {
  echo text >in.txt
  local value
  for value in soon 1.5 ' 7' 0x10 9223372036854775807 -9223372036854775808 67768036191676800 \
    99999999999999999999999 253402300800 -62135596801 -62167219201; do
    for output in out out.pdf; do
      SOURCE_DATE_EPOCH=$value mivo 1 /SH1 in.txt $output
      expect_out "MIVO Error - SOURCE_DATE_EPOCH=$value is not a whole number of seconds"
      expect_no_out " processed "
      expect_missing $output
    done
  done
  local pair
  for pair in '0 1-1-1970 Thursday 19700101' '-1 31-12-1969 Wednesday 19691231' \
    '253402300799 31-12-9999 Friday 99991231' '-62135596800 1-1-1 Monday 00010101'; do
    read -r seconds date weekday created <<<"$pair"
    SOURCE_DATE_EPOCH=$seconds mivo 0 /SH1 in.txt out
    grep -qF "Date $date $weekday" out || fail "SOURCE_DATE_EPOCH=$seconds: $(head -1 out)"
    SOURCE_DATE_EPOCH=$seconds mivo 0 /SH1 in.txt out.pdf
    pdftotext -layout out.pdf - | grep -qF "Date $date $weekday" ||
      fail "SOURCE_DATE_EPOCH=$seconds: the PDF's header: $(pdftotext out.pdf - | head -1)"
    LC_ALL=C grep -aqF "/CreationDate(D:$created)" out.pdf ||
      fail "SOURCE_DATE_EPOCH=$seconds: $(LC_ALL=C grep -ao '/CreationDate([^)]*)' out.pdf)"
  done
}

# Header and footer texts of any length are printed whole, never cut at 255 bytes.
case_long_header_and_footer_texts() {
  echo text >in.txt
  local header footer
  header=$(head -c 300 /dev/zero | tr '\0' h)
  footer=$(head -c 1000 /dev/zero | tr '\0' f)
  printf '/F+%s\r\n' "$footer" >long.opt
  mivo 0 "/H+$header" @long.opt in.txt out
  grep -q "^$header"$'\r$' out || fail "the header was cut"
  grep -q "^$footer"$'\r$' out || fail "the footer was cut"
}

# Command-file names lose the blanks at their end, which nobody can see.
case_command_file_names_with_trailing_blanks() {
  seq 1 100 >in.txt
  printf 'in.txt  \t\r\nNEWPAGE \r\nin.txt \n' >cmd.lst
  mivo 0 /IC /SH3 cmd.lst out
  expect_no_out "Skipped"
  expect_out " processed 200 lines, and 4 pages."
  grep -q -- '- in.txt -'$'\r$' out || fail "the header shows the blanks"
}

# A .pdf output writes the file its name leads to, as a .lst output does, and replaces it
# only whole: a run that fails or is ended by a signal keeps the old file and leaves no
# hidden staging file. Each row runs in a folder of its own:
#   what | set-up | the run | what must hold afterwards
expect_pdf() {
  qpdf --check "$1" >/dev/null 2>&1 || fail "$ROW: $1 is no complete PDF"
  pdftotext "$1" - 2>/dev/null | grep -q "line one" || fail "$ROW: $1 lacks the pages"
}
# A disk with 64 KiB free: a small tmpfs where the case may mount one, else a file size
# limit of 64 KiB (its signal ignored, so the write reports it).
small_disk() {
  mkdir small
  if mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
    CLEANUPS+=("mountpoint -q '$PWD/small' && umount '$PWD/small'")
    FULL=()
  else
    FULL=(bash -c 'trap "" XFSZ; ulimit -f 64; exec "$@"' limit)
  fi
}
# Runs mivo on a FIFO that stays open and ends it by each signal in the middle of its run.
signalled_mid_run() {
  mkfifo endless.txt && exec 3<>endless.txt || fail "no FIFO"
  printf 'line one\r\n' >&3
  set -m  # the runs take SIGINT as a command run from a terminal does
  local signal status pid code
  for row in "INT 130" "TERM 143" "HUP 129"; do
    read -r signal status <<<"$row"
    "$BIN/mivo" endless.txt "$1" >"$OUT" 2>"$ERR" &
    pid=$!
    wait_until staging_file_present || fail "SIG$signal: no staging file was made"
    kill -s "$signal" $pid
    code=0
    wait $pid || code=$?
    check_sanitizers "$ERR"
    [ "$code" = "$status" ] || fail "SIG$signal: mivo ended with $code, not $status"
  done
  set +m
  exec 3>&-
}
case_pdf_output_writes_the_file_it_names() {
  printf 'line one\r\nline two\r\n' >in.txt
  seq -f 'line one %g' 1 20000 >big.txt
  local big=$PWD/big.txt
  local rows=(
    "a link|mkdir real; echo old >real/target.pdf; ln -s real/target.pdf link.pdf
     |mivo 0 ../in.txt link.pdf
     |[ -L link.pdf ] || fail 'the link was replaced'; expect_pdf real/target.pdf"
    "mode 600 and the owner|echo old >private.pdf; chmod 600 private.pdf; chown 65534:65534 private.pdf
     |mivo 0 ../in.txt private.pdf
     |expect_pdf private.pdf; [ \"\$(stat -c %a:%u:%g private.pdf)\" = 600:65534:65534 ] ||
      fail \"mode and owner are now \$(stat -c %a:%u:%g private.pdf)\""
    "a new file: 0666 less the umask|:
     |umask 027; mivo 0 ../in.txt new.pdf; umask 022
     |expect_pdf new.pdf; [ \"\$(stat -c %a new.pdf)\" = 640 ] || fail \"mode \$(stat -c %a new.pdf)\""
    "a hard link|echo old >a.pdf; ln a.pdf b.pdf
     |mivo 0 ../in.txt a.pdf
     |expect_pdf b.pdf; [ a.pdf -ef b.pdf ] || fail 'the hard link was split'"
    "a FIFO with a reader|mkfifo view.pdf; cat view.pdf >got.pdf &
     |LIMIT=10 mivo 0 ../in.txt view.pdf
     |[ -p view.pdf ] || { kill %1; fail 'the FIFO was replaced'; }; wait; expect_pdf got.pdf"
    "a writable file in a read-only folder|mkdir ro; echo old >ro/out.pdf; chmod 666 ro/out.pdf; chmod 555 ro; as_user mivo
     |run 0 \"\${AS_USER[@]}\" ../in.txt ro/out.pdf
     |expect_pdf ro/out.pdf"
    "a name of 255 bytes|long=\$(printf 'n%.0s' {1..251}).pdf
     |mivo 0 ../in.txt \$long
     |expect_pdf \$long"
    "a full disk|small_disk; echo old >small/out.pdf
     |run 49 \"\${FULL[@]}\" \"\$BIN/mivo\" \"\$big\" small/out.pdf
     |expect_out 'output small/out.pdf cannot be written'; [ \"\$(cat small/out.pdf)\" = old ] || fail 'the old file is lost'"
    "a full device, written in place|ln -s /dev/full full.pdf
     |mivo 49 ../in.txt full.pdf
     |expect_out 'output full.pdf cannot be written'; [ -c /dev/full ] && [ -L full.pdf ] || fail 'the device was replaced'"
    "ended by a signal|echo old >out.pdf
     |signalled_mid_run out.pdf
     |[ \"\$(cat out.pdf)\" = old ] || fail 'the old file is lost'"
    "a bad escape code|echo old >out.pdf; printf 'line one\\r\\nline ~x\\r\\n' >codes.txt
     |mivo 88 codes.txt out.pdf /AP+ /EP~
     |expect_pdf out.pdf"
  )
  local row what setup action check
  for row in "${rows[@]}"; do
    IFS='|' read -r -d '' what setup action check <<<"$row"
    ROW=$what
    mkdir "$WORK/run/row" && cd "$WORK/run/row" || fail "no folder for $what"
    chmod 755 .
    eval "$setup" || fail "$what: the set-up failed"
    eval "$action"
    eval "$check"
    ! staging_file_present || fail "$what: a staging file is left: $(find . -name '.*.pdf.*')"
    cd "$WORK/run" || fail "no folder"
    mountpoint -q row/small && umount row/small
    chmod -R u+rwX row && rm -rf row
  done
}

run_case "$@"
