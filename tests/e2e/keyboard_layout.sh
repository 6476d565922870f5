#!/usr/bin/env bash
# Runs the keyboard layout test under a private Xvfb, where setxkbmap may
# change the layouts freely.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
test_program=$1
require_tools Xvfb setxkbmap

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

start_xvfb
KONTROLIX_PRIVATE_DISPLAY=1 "$test_program"
