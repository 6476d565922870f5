#!/usr/bin/env bash
# The system ends Kontrolix during a test (logout, shutdown, kill): with
# SIGTERM, SIGHUP or SIGINT the program records the test as broken off and
# merges its answers into the statistics, without asking, and ends with 0;
# also while a message box of the test is open.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
kxtool=$2
demo=$3

require_tools Xvfb xdotool
require_demo "$demo"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

start_xvfb

wait_for_window() {
  for _ in $(seq 150); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# signal, and whether the information message is answered first
run_case() {
  local signal=$1 answer_info=$2 case=$work/$1-$2
  mkdir -p "$case/temp"
  cp -r "$demo" "$case/test"
  export KONTROLIX_TEMP=$case/temp
  "$program" "$case/test/demo.ktx" >"$case/log" 2>&1 &
  pid=$!
  wait_for_window '^Сведения о тесте$' || fail "$signal: no information message; $(cat "$case/log")"
  if [[ $answer_info == answered ]]; then
    # A key sent while a busy machine is still mapping the box can be lost:
    # press again until it closes.
    local box closed=''
    for _ in $(seq 10); do
      box=$(xdotool search --onlyvisible --name '^Сведения о тесте$' | head -n1)
      [[ -n $box ]] && xdotool windowfocus --sync "$box" key Return 2>/dev/null
      sleep 1
      if ! xdotool search --name '^Сведения о тесте$' >/dev/null 2>&1; then
        closed=1
        break
      fi
    done
    [[ -n $closed ]] || fail "$signal: the information message stayed open"
  fi
  kill -"$signal" "$pid"
  local rc=''
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      rc=$?
      break
    fi
    sleep 0.1
  done
  [[ -n $rc ]] || fail "$signal ($answer_info): the program did not end"
  pid=''
  [[ $rc == 0 ]] || fail "$signal ($answer_info): ended with $rc; $(cat "$case/log")"
  [[ -s $case/test/demo.sts ]] || fail "$signal ($answer_info): no statistics beside the test"
  head -n1 "$case/test/demo.sts" | grep -q '^Sts file for Kontrolix' ||
    fail "$signal ($answer_info): statistics not written: $(head -c 200 "$case/test/demo.sts")"
  "$kxtool" show "$case/temp/report.kx" >"$case/report.txt" 2>&1 ||
    fail "$signal ($answer_info): report.kx unreadable: $(cat "$case/report.txt")"
  # The record's text, as stored or as kxtool words it.
  grep -Eq 'ВЫПОЛНЕНИЕ ТЕСТА ПРЕРВАНО!!!|broken off' "$case/report.txt" ||
    fail "$signal ($answer_info): no broken-off record: $(cat "$case/report.txt")"
  echo "ok: $signal ($answer_info)"
}

run_case TERM answered
run_case HUP open
run_case INT answered
echo "PASS: every ending signal recorded the broken-off test and its statistics"
