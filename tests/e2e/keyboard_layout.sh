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

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

fail() {
  echo "FAIL: $*"
  exit 1
}

start_xvfb
KONTROLIX_PRIVATE_DISPLAY=1 "$test_program"
