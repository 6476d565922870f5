#!/usr/bin/env bash
# Kontrolix killed with SIGKILL in the middle of a test, at seeded points:
# while answering, while the result message is up, and during the start that
# finishes the killed run. Each time the next start must leave the statistics
# holding every booked answer exactly once, report.kx the broken-off record
# (or the mark, when the result was already written) and, for this protocol
# test, the workbook with the rows answered.
# KONTROLIX_E2E_SEED repeats a run's kill points.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
kxtool=$2

require_tools Xvfb xdotool

seed=${KONTROLIX_E2E_SEED:-$(date +%s)}
RANDOM=$seed
echo "seed $seed"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

fail_context="seed $seed"

start_xvfb

# Five tasks, all answered "alpha" and all right but the last: the run ends
# with the result message after its fifth answer.
mkdir "$work/source"
cat >"$work/source/kill.yaml" <<'YAML'
title: Kill check
comment: Answer and press OK.
protocol: {write: true}
marks:
  5: {name: Five, threshold: 85}
  4: {name: Four, threshold: 70}
  3: {name: Three, threshold: 50}
  2: {name: Two}
range: {first: 1, last: 5}
count: 5
time: 600
tasks:
  - {type: text, question: "Task one?", answers: [alpha]}
  - {type: text, question: "Task two?", answers: [alpha]}
  - {type: text, question: "Task three?", answers: [alpha]}
  - {type: text, question: "Task four?", answers: [alpha]}
  - {type: text, question: "Task five?", answers: [omega]}
YAML

# Per case: a fresh copy of the test and a fresh working folder.
new_case() {
  case_dir=$work/$1
  mkdir -p "$case_dir/temp" "$case_dir/tests"
  export KONTROLIX_TEMP=$case_dir/temp
  "$kxtool" pack "$work/source/kill.yaml" -o "$case_dir/tests/kill.ktx" >/dev/null || fail "kxtool pack"
  journal=$case_dir/temp/kontrolix.journal
}

start_program() {
  "$program" "$@" >>"$case_dir/log" 2>&1 &
  pid=$!
}

kill_program() {
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=''
}

records() {
  local n
  n=$(grep -ao "\"kind\":\"$1\"" "$journal" 2>/dev/null | wc -l)
  echo "${n:-0}"
}

# The main window's caption: the program's name, or the test's with its task.
is_main() {
  [[ $1 == Контроликс* || $1 == *': задание '* ]]
}

# A visible window of the program, the main one or any other.
find_window() {
  local want=$1 w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if is_main "$(xdotool getwindowname "$w" 2>/dev/null)"; then
      [[ $want == main ]] && { echo "$w"; return; }
    else
      [[ $want == dialog ]] && { echo "$w"; return; }
    fi
  done
}

dialog_window() {
  find_window dialog
}

# Answers (and closes messages) until the journal holds n answers.
answer_until() {
  local n=$1 dialog main
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while answering; $(tail -5 "$case_dir/log")"
    [[ $(records answer) -ge $n ]] && return 0
    dialog=$(dialog_window)
    if [[ -n $dialog ]]; then
      xdotool windowfocus --sync "$dialog" 2>/dev/null
      [[ $(xdotool getwindowname "$dialog") == Идентификация ]] && xdotool type --delay 20 Petrov
      xdotool key Return
    else
      main=$(find_window main)
      [[ -n $main ]] && xdotool windowfocus --sync "$main" 2>/dev/null
      xdotool type --delay 20 alpha
      sleep 0.3
      xdotool key Return
    fi
    sleep 0.4
  done
  fail "$n answers were not booked"
}

wait_for_dialog() {
  for _ in $(seq 150); do
    [[ -n $(dialog_window) ]] && return 0
    sleep 0.1
  done
  return 1
}

# The sum of the answer counts in the statistics.
counted() {
  awk 'NR > 1 { sum += $1 } END { print sum + 0 }' "$case_dir/tests/kill.sts" 2>/dev/null || echo 0
}

report_text() {
  "$kxtool" show "$case_dir/temp/report.kx" 2>&1
}

# Starts with no test named, lets the start finish the run, ends the program.
restart_and_finish() {
  start_program
  wait_for_dialog || fail "$1: no message after the restart; $(tail -5 "$case_dir/log")"
  [[ -f $journal ]] && fail "$1: the journal is still there while its message is up"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null; pid=''
}

check_files() {
  local what=$1 booked=$2 record=$3
  [[ $(counted) == "$booked" ]] ||
    fail "$what: the statistics count $(counted) answers, $booked were booked"
  report_text | grep -Eq "$record" || fail "$what: report.kx: $(report_text)"
  if /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
    local rows workbook
    # Named after the person as typed at identification.
    workbook=$(ls "$case_dir"/tests/*.xlsx 2>/dev/null | head -n1)
    [[ -n $workbook ]] || fail "$what: no workbook beside the test"
    rows=$(/usr/bin/python3 - "$workbook" <<'PY'
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
row = 10
while sheet[f"B{row}"].value:
    row += 1
print(row - 10)
PY
)
    [[ $rows == "$booked" ]] || fail "$what: the workbook holds $rows rows, $booked were booked"
  fi
}

broken_off='ВЫПОЛНЕНИЕ ТЕСТА ПРЕРВАНО!!!|broken off'

# 1. Killed while answering, after a seeded number of answers.
new_case answering
start_program "$case_dir/tests/kill.ktx"
answer_until $((1 + RANDOM % 4))
kill_program
booked=$(records answer)
restart_and_finish "killed while answering"
check_files "killed after $booked answers" "$booked" "$broken_off"
# A second start has nothing left to finish.
start_program
sleep 3
[[ -z $(dialog_window) ]] || fail "a second start found something to finish"
kill_program
[[ $(counted) == "$booked" ]] || fail "the second start counted the answers again"
echo "ok: killed after $booked answers"

# 2. Killed while the result message is up: the mark is already written.
new_case result
start_program "$case_dir/tests/kill.ktx"
answer_until 5
for _ in $(seq 100); do
  [[ $(records result) -ge 1 && -n $(dialog_window) ]] && break
  sleep 0.1
done
[[ $(records result) -ge 1 ]] || fail "no result written after the last answer"
kill_program
restart_and_finish "killed under the result message"
check_files "killed under the result message" 5 'Four'
report_text | grep -Eq "$broken_off" && fail "the written mark was replaced by a broken-off record"
echo "ok: killed under the result message"

# 3. The start that finishes a killed run is killed itself, at a seeded
# moment; the start after it must still count every answer once.
new_case recovery
start_program "$case_dir/tests/kill.ktx"
answer_until $((1 + RANDOM % 4))
kill_program
booked=$(records answer)
delay=$((RANDOM % 1500))
start_program
sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
kill_program
if [[ -f $journal ]]; then
  restart_and_finish "killed during the finishing start"
fi
check_files "finishing start killed after ${delay} ms" "$booked" "$broken_off"
echo "ok: finishing start killed after ${delay} ms"
echo "PASS: killed runs are finished once at the next start"
