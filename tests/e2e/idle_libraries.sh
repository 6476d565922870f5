#!/usr/bin/env bash
# Starts Kontrolix under its own Xvfb with the demo test opened and its
# description shown, and checks that sound and video are not loaded before
# something plays: Qt Multimedia and the libraries behind it stay out of the
# process. (The demo's tasks are shuffled and one of them plays a sound.)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
demo=$2

require_tools Xvfb xdotool
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work
start_xvfb

"$program" "$demo" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  xdotool search --name 'Сведения о тесте' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --name 'Сведения о тесте' >/dev/null 2>&1 || fail "the description did not show"
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
loaded=$(grep -oE '[^/ ]*(Multimedia|pulse|kontrolix-media)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[[ -z $loaded ]] || fail "loaded before anything played: $loaded"
echo "PASS"
