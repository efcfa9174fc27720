#!/usr/bin/env bash
# A print spooler of the test's own: a cupsd with its configuration, spool, state and logs
# in a fresh temporary folder, listening only on a socket there, never the system's one.
# Its queues print into files:
#   mivo-test   (the default unless --no-default is given) into $MIVO_PRINTED, and
#   mivo-other  into $MIVO_PRINTED_OTHER: both take raw jobs only, and a driver whose one
#               filter passes the bytes through writes them unchanged into the file;
#   mivo-pdf    into $MIVO_PRINTED_PDF: takes PDF and raw jobs, both passed unchanged;
#   mivo-plain  a queue without a driver ("Local Raw Printer"), which lists every document
#               format and writes nothing to its file: the spooler keeps each job's
#               document instead, as $SPOOLER_DIR/spool/d<job number, 5 digits>-001.
#
# Run a command against it:   private_spooler.sh [--no-default] command [args...]
# or source it from a test:   . private_spooler.sh; spooler_start [--no-default]
# Either way the spooler is stopped and the folder removed whatever happens. Clients find
# it through CUPS_SERVER; PRINTER and LPDEST are unset and HOME and CUPS_SERVERROOT point
# into the folder, so no setting of the machine or the user chooses another printer.
# Exit code 77 (skipped) when this machine has no cupsd.

SPOOLER_DIR=
SPOOLER_PID=

spooler_fail() {
  echo "private_spooler: $*" >&2
  [ -n "$SPOOLER_DIR" ] && [ -f "$SPOOLER_DIR/log/error_log" ] && tail -n 20 "$SPOOLER_DIR/log/error_log" >&2
  exit 1
}

spooler_start() {
  local make_default=1
  [ "${1:-}" = --no-default ] && make_default=0
  local cupsd
  cupsd=$(PATH="$PATH:/usr/sbin:/sbin" command -v cupsd) || { echo "private_spooler: no cupsd on this machine; skipped" >&2; exit 77; }
  command -v lpadmin >/dev/null && command -v lpstat >/dev/null || spooler_fail "lpadmin and lpstat are needed"

  SPOOLER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/mivo-spooler.XXXXXX") || spooler_fail "no temporary folder"
  trap spooler_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  # The scheduler's filters run as another user: every folder on the way must be readable.
  chmod 755 "$SPOOLER_DIR"
  mkdir -p "$SPOOLER_DIR"/{conf/ppd,conf/ssl,spool/tmp,cache,state,log,home}
  chmod -R 755 "$SPOOLER_DIR"

  cat >"$SPOOLER_DIR/conf/cupsd.conf" <<EOF
Listen $SPOOLER_DIR/cups.sock
Browsing No
WebInterface No
PreserveJobFiles Yes
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
  cat >"$SPOOLER_DIR/conf/cups-files.conf" <<EOF
ServerRoot $SPOOLER_DIR/conf
RequestRoot $SPOOLER_DIR/spool
TempDir $SPOOLER_DIR/spool/tmp
CacheDir $SPOOLER_DIR/cache
StateDir $SPOOLER_DIR/state
AccessLog $SPOOLER_DIR/log/access_log
ErrorLog $SPOOLER_DIR/log/error_log
PageLog $SPOOLER_DIR/log/page_log
Printcap $SPOOLER_DIR/printcap
FileDevice Yes
EOF
  # Run by a user, the scheduler administers itself for that user.
  if [ "$(id -u)" != 0 ]; then
    printf 'User %s\nGroup %s\nSystemGroup %s\n' "$(id -un)" "$(id -gn)" "$(id -gn)" >>"$SPOOLER_DIR/conf/cups-files.conf"
  fi
  # A raw queue with a file device writes nothing; a driver whose only filter passes the
  # bytes through does.
  cat >"$SPOOLER_DIR/raw.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "MIVORAW.PPD"
*Manufacturer: "MIVO"
*Product: "(Raw file)"
*ModelName: "MIVO raw file"
*ShortNickName: "MIVO raw file"
*NickName: "MIVO raw file"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
EOF
  # A driver for a printer that takes PDF. Both lines pass the document through: a filter
  # "-" would write nothing to a file device, and a cupsFilter2 line would hide them.
  cat >"$SPOOLER_DIR/pdf.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "MIVOPDF.PPD"
*Manufacturer: "MIVO"
*Product: "(PDF file)"
*ModelName: "MIVO PDF file"
*ShortNickName: "MIVO PDF file"
*NickName: "MIVO PDF file"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 gziptoany"
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
EOF

  unset PRINTER LPDEST
  "$cupsd" -f -c "$SPOOLER_DIR/conf/cupsd.conf" -s "$SPOOLER_DIR/conf/cups-files.conf" \
    >"$SPOOLER_DIR/log/cupsd.out" 2>&1 &
  SPOOLER_PID=$!
  export CUPS_SERVER="$SPOOLER_DIR/cups.sock"
  export CUPS_SERVERROOT="$SPOOLER_DIR/conf"
  export HOME="$SPOOLER_DIR/home"
  export MIVO_PRINTED="$SPOOLER_DIR/printed"
  export MIVO_PRINTED_OTHER="$SPOOLER_DIR/printed-other"
  export MIVO_PRINTED_PDF="$SPOOLER_DIR/printed-pdf"

  local tries=0
  # lpstat -r answers 0 either way; only its text tells.
  until lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
    kill -0 "$SPOOLER_PID" 2>/dev/null || { cat "$SPOOLER_DIR/log/cupsd.out" >&2; spooler_fail "cupsd did not start"; }
    tries=$((tries + 1))
    [ $tries -lt 100 ] || spooler_fail "cupsd does not answer"
    sleep 0.1
  done
  lpadmin -p mivo-test -E -v "file://$MIVO_PRINTED" -P "$SPOOLER_DIR/raw.ppd" 2>/dev/null &&
    lpadmin -p mivo-other -E -v "file://$MIVO_PRINTED_OTHER" -P "$SPOOLER_DIR/raw.ppd" 2>/dev/null &&
    lpadmin -p mivo-pdf -E -v "file://$MIVO_PRINTED_PDF" -P "$SPOOLER_DIR/pdf.ppd" 2>/dev/null &&
    lpadmin -p mivo-plain -E -v "file://$SPOOLER_DIR/printed-plain" 2>/dev/null ||
    spooler_fail "the queues cannot be added"
  if [ $make_default = 1 ]; then
    lpadmin -d mivo-test || spooler_fail "the default queue cannot be set"
  fi
}

# Waits until the spooler holds no unfinished job (at most 20 seconds).
spooler_wait_idle() {
  local tries=0
  while [ -n "$(lpstat -o 2>/dev/null)" ]; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || spooler_fail "jobs do not finish: $(lpstat -o)"
    sleep 0.1
  done
}

# Stops the scheduler, as when the spooler goes away; its folder stays.
spooler_halt() {
  if [ -n "$SPOOLER_PID" ]; then
    kill -TERM "$SPOOLER_PID" 2>/dev/null
    local tries=0
    while kill -0 "$SPOOLER_PID" 2>/dev/null && [ $tries -lt 50 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    kill -KILL "$SPOOLER_PID" 2>/dev/null
    wait "$SPOOLER_PID" 2>/dev/null
    SPOOLER_PID=
  fi
}

# Stops the scheduler (if it still runs) and removes the folder.
spooler_stop() {
  spooler_halt
  if [ -n "$SPOOLER_DIR" ]; then
    rm -rf "$SPOOLER_DIR"
    SPOOLER_DIR=
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  no_default=
  [ "${1:-}" = --no-default ] && { no_default=--no-default; shift; }
  [ $# -gt 0 ] || { echo "usage: $0 [--no-default] command [args...]" >&2; exit 2; }
  spooler_start $no_default
  "$@"
  exit $?
fi
