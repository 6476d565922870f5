#!/usr/bin/env bash
# Runs the windows' screen-fit test under a real X server with a small screen
# (1280 x 800) at scale factor 2: the windows must fit it there too.
set -uo pipefail
test_program=$1

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is missing"
  exit 77
fi

work=$(mktemp -d /tmp/kontrolix-e2e.XXXXXX)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
xvfb_pid=''
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -nolisten tcp -screen 0 1280x800x24 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
  exit 1
fi
export DISPLAY=:$(head -n1 "$work/display") QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
"$test_program"
