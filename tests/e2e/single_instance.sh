#!/usr/bin/env bash
# Starts Kontrolix under its own Xvfb, checks that its window "Контроликс"
# fills the screen's width at the top left, that a second copy ends at once
# with exit code 0 while the first keeps running, and that a copy starting
# while another is between its question and its listening waits for it.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1

require_tools Xvfb xdotool

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work
export KONTROLIX_TEMP=$work/temp

start_xvfb

wait_for_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Контроликс$' 2>/dev/null | head -n1)
    [[ -n $window ]] && return 0
    sleep 0.1
  done
  return 1
}

"$program" >"$work/first.log" 2>&1 &
pid=$!
wait_for_window || fail "no window titled Контроликс; log: $(cat "$work/first.log")"
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 ]] ||
  fail "window at $X,$Y width $WIDTH, expected 0,0 width 1024"

timeout 30 "$program" >"$work/second.log" 2>&1
second_rc=$?
[[ $second_rc == 0 ]] || fail "second copy ended with $second_rc; log: $(cat "$work/second.log")"
kill -0 "$pid" 2>/dev/null || fail "the first copy is gone"
[[ $(xdotool search --name '^Контроликс$' | wc -l) == 1 ]] || fail "more than one window"

kill "$pid" && wait "$pid" 2>/dev/null
pid=''

# A stand-in for a copy caught between finding no other copy and listening:
# it holds the start lock, lets a real copy start, and only then listens.
# The real copy must wait, ask the stand-in and end; without the wait it
# would find nobody listening and run as a second first copy.
python3 - "$XDG_RUNTIME_DIR/kontrolix-$(id -u)" "$program" <<'PYTHON' || fail "two copies starting at once"
import fcntl, os, socket, subprocess, sys, time
name, program = sys.argv[1:]
lock = os.open(name + ".lock", os.O_RDWR | os.O_CREAT, 0o600)
fcntl.flock(lock, fcntl.LOCK_EX)
copy = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(2)  # long enough for the copy to reach its question
if os.path.exists(name):
    os.unlink(name)
server = socket.socket(socket.AF_UNIX)
server.bind(name)
server.listen(1)
server.settimeout(15)
os.close(lock)
try:
    connection, _ = server.accept()
except socket.timeout:
    copy.kill()
    sys.exit("the copy did not wait for the lock: it never asked")
connection.settimeout(5)
request = connection.recv(64)
connection.sendall(b"1\n")
connection.close()
try:
    code = copy.wait(timeout=15)
except subprocess.TimeoutExpired:
    copy.kill()
    sys.exit("the copy kept running after the first copy came to the front")
if request != b"front\n" or code != 0:
    sys.exit(f"asked {request!r}, ended with {code}")
PYTHON

echo "PASS: one copy runs; the second ended with 0, also while the first was starting"
