#!/usr/bin/env bash
# Runs the keyboard layout test under a private Xvfb, where setxkbmap may
# change the layouts freely.
set -uo pipefail
test_program=$1
for tool in Xvfb setxkbmap; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing"
    exit 77
  fi
done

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
fail() {
  echo "FAIL: $*"
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb
KONTROLIX_PRIVATE_DISPLAY=1 "$test_program"
