#!/usr/bin/env bash
# Terminal bytes and idle CPU of the toolkit core, measured on the window fixture (three
# framed windows with shadows) running on a pseudo-terminal of 80 x 25:
#   - bytes of the first paint (start-up sequences included);
#   - bytes of one key that only rewrites the status row, and of one window activation
#     (F6 brings the bottom window on top; the fixture then rewrites its status row too,
#     which is taken off);
#   - CPU time of the process while it waits 10 s for a key.
# Targets: activation <= 300 bytes, idle < 1 % CPU.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
fixture=$BUILD/tests/textui/core/window_fixture
[ -x "$fixture" ] || { echo "build the window fixture first: $fixture" >&2; exit 1; }
IDLE_SECONDS=${IDLE_SECONDS:-10} python3 - "$fixture" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time

fixture = sys.argv[1]
idle_seconds = float(os.environ["IDLE_SECONDS"])
pid, fd = pty.fork()
if pid == 0:
    os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
    os.execv(fixture, [fixture])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

def read_until_quiet(quiet=0.4, limit=10.0):
    count, start = 0, time.time()
    while time.time() - start < limit:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return count
        try:
            count += len(os.read(fd, 65536))
        except OSError:
            return count
    return count

def cpu_seconds():
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

first = read_until_quiet()
os.write(fd, b"z")
status = read_until_quiet()
os.write(fd, b"\x1b[17~")  # F6
activation = read_until_quiet()
before = cpu_seconds()
time.sleep(idle_seconds)
idle = cpu_seconds() - before
read_until_quiet(0.1)
os.write(fd, b"q")
read_until_quiet(0.4)
os.waitpid(pid, 0)
percent = 100.0 * idle / idle_seconds
print(f"first paint of three windows: {first} bytes")
print(f"status row update (one key):  {status} bytes")
print(f"F6 with its status row:       {activation} bytes")
print(f"window activation alone:      {activation - status} bytes (target <= 300)")
print(f"idle waiting for a key:       {idle:.2f} s CPU in {idle_seconds:.0f} s = {percent:.2f} % (target < 1 %)")
PY
