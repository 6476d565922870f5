#!/usr/bin/env bash
# Starts Kontrolix under its own Xvfb with the demo test opened and its
# description shown, and checks that the libraries loaded when first needed
# are not loaded yet: Qt Multimedia and the libraries behind it stay out of
# the process until something plays (the demo's tasks are shuffled and one of
# them plays a sound), the workbook libraries until a workbook is made or read
# (the demo keeps no protocol), Qt Print Support until a sheet is printed,
# Hunspell until a word is checked.
# The work started on threads before the application exists (the background
# picture, the font configuration) leaves the main thread Qt's own.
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
media=$(grep -oE '[^/ ]*(Multimedia|pulse|kontrolix-media)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[[ -z $media ]] || fail "loaded before anything played: $media"
workbook=$(grep -oE '[^/ ]*(xlsxwriter|libzip|pugixml|kontrolix-workbook)[^/ ]*\.so[^ ]*' \
  "/proc/$pid/maps" | sort -u)
[[ -z $workbook ]] || fail "loaded before any workbook was needed: $workbook"
printing=$(grep -oE '[^/ ]*(PrintSupport|kontrolix-print)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[[ -z $printing ]] || fail "loaded before anything was printed: $printing"
spelling=$(grep -oE '[^/ ]*(hunspell|kontrolix-spelling)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[[ -z $spelling ]] || fail "loaded before any word was checked: $spelling"
! grep -F 'was not created in the main() thread' "$work/program.log" ||
  fail "a thread started before the application became Qt's main thread"
echo "PASS"
