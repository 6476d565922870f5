#!/usr/bin/env bash
# Starts Kontrolix under its own Xvfb, checks that its window "Контроликс"
# fills the screen's width at the top left, that a second copy ends at once
# with exit code 0 while the first keeps running.
set -uo pipefail
program=$1

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing"
    exit 77
  fi
done

work=$(mktemp -d /tmp/kontrolix-e2e.XXXXXX)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work/runtime KONTROLIX_TEMP=$work/temp HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
export QT_QPA_PLATFORM=xcb
xvfb_pid=''
first_pid=''

cleanup() {
  [[ -n $first_pid ]] && kill "$first_pid" 2>/dev/null && wait "$first_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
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
first_pid=$!
wait_for_window || fail "no window titled Контроликс; log: $(cat "$work/first.log")"
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 ]] ||
  fail "window at $X,$Y width $WIDTH, expected 0,0 width 1024"

timeout 30 "$program" >"$work/second.log" 2>&1
second_rc=$?
[[ $second_rc == 0 ]] || fail "second copy ended with $second_rc; log: $(cat "$work/second.log")"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy is gone"
[[ $(xdotool search --name '^Контроликс$' | wc -l) == 1 ]] || fail "more than one window"

echo "PASS: one copy runs; the second ended with 0"
