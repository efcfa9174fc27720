# mivo on bad input: every case ends with a clear message or the documented result,
# never with a crash or a hang, and leaves alone the files it did not mean to write.
source "$(dirname "$0")/lib.sh"

case_no_arguments() {
  run 1 "$BIN/mivo"
  expect_out "usage: MIVO"
}

run_case "$@"
