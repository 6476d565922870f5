#!/usr/bin/env bash
# A protocol test run by the real program under its own Xvfb, to its end:
# the person's name is typed into the identification box, every task is
# answered "alpha" (right for one task of three; two of them are asked), and
# every message box is closed with Enter. The workbook the program leaves is read with openpyxl;
# with no printer the page went to a PDF beside it. A re-test the same day is
# refused and ends the program; with the workbook's start moved to yesterday
# the next attempt asks the missed tasks again.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
kxtool=$2
checker=$3

require_tools Xvfb xdotool pdftotext
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null || skip "openpyxl is missing"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work
export KONTROLIX_TEMP=$work/temp
mkdir "$work/tests"

fail_details() {
  [[ -f $work/run.log ]] && tail -20 "$work/run.log"
}

start_xvfb

cat >"$work/tests/protocol.yaml" <<'YAML'
title: Protocol check
comment: Answer and press OK.
protocol: {write: true, print: true, retest: true}
marks:
  5: {name: Five, threshold: 85}
  4: {name: Four, threshold: 70}
  3: {name: Three, threshold: 50}
  2: {name: Two}
range: {first: 1, last: 3}
count: 2
time: 600
tasks:
  - type: text
    question: "First letter of the Greek alphabet?"
    answers: [alpha]
  - type: text
    question: "Second letter of the Greek alphabet?"
    answers: [beta]
  - type: text
    question: "Third letter of the Greek alphabet?"
    answers: [gamma]
YAML
"$kxtool" pack "$work/tests/protocol.yaml" -o "$work/tests/protocol.ktx" >/dev/null ||
  fail "kxtool pack"
workbook=$work/tests/Petrov.xlsx

# Runs the program on the test until it ends or the workbook is newer than
# the mark file; answers the identification, closes message boxes, answers tasks.
run_test() {
  touch "$work/mark"
  sleep 1
  "$program" "$work/tests/protocol.ktx" >"$work/run.log" 2>&1 &
  pid=$!
  local main=''
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; pid=''; return 0; }
    if [[ -f $workbook && $workbook -nt $work/mark ]]; then
      sleep 1
      kill "$pid"; wait "$pid" 2>/dev/null; pid=''
      return 0
    fi
    local windows
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
    [[ -z $main ]] && main=$(xdotool search --onlyvisible --name '^Контроликс' 2>/dev/null | head -n1)
    local dialog=''
    for w in $windows; do
      [[ $w != "$main" ]] && dialog=$w
    done
    if [[ -n $dialog ]]; then
      xdotool windowfocus --sync "$dialog" 2>/dev/null
      if [[ $(xdotool getwindowname "$dialog") == Идентификация ]]; then
        xdotool type --delay 20 Petrov
      fi
      xdotool key Return
    elif [[ -n $main ]]; then
      xdotool windowfocus --sync "$main" 2>/dev/null
      xdotool type --delay 20 alpha
      sleep 0.5
      xdotool key Return
    fi
    sleep 0.5
  done
  fail "the test did not end"
}

rows_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
row = 10
while sheet[f"B{row}"].value:
    row += 1
print(row - 10, sum(1 for r in range(10, row) if sheet[f"D{r}"].value != 1))
PY
}

# The tasks not answered fully right, one a line; and every task asked.
missed_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
row = 10
while sheet[f"B{row}"].value:
    if sheet[f"D{row}"].value != 1:
        print(sheet[f"B{row}"].value)
    row += 1
PY
}
asked_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
row = 10
while sheet[f"B{row}"].value:
    print(sheet[f"B{row}"].value)
    row += 1
PY
}

# First attempt.
run_test
[[ -f $workbook ]] || fail "no workbook $workbook"
cat >"$work/expected.json" <<'JSON'
{"cells": [
  {"ref": "A1", "text": "Протокол тестирования", "number": null, "bold": true},
  {"ref": "A3", "text": "Тема: Protocol check", "number": null, "bold": true},
  {"ref": "A4", "text": "Тестируемый: Petrov", "number": null, "bold": true},
  {"ref": "A9", "text": "№", "number": null, "bold": true},
  {"ref": "B9", "text": "Вопрос", "number": null, "bold": true},
  {"ref": "C9", "text": "Ответ(ы)", "number": null, "bold": true},
  {"ref": "A10", "text": "1", "number": null, "bold": false},
  {"ref": "C10", "text": "alpha", "number": null, "bold": false}
], "lastTableRow": 11}
JSON
output=$(/usr/bin/python3 "$checker" "$workbook" "$work/expected.json") || fail "openpyxl: $output"
read -r rows missed < <(rows_of "$workbook")
[[ $rows == 2 && $missed -ge 1 ]] || fail "first attempt: $rows rows, $missed missed"
missed_tasks=$(missed_of "$workbook")
/usr/bin/python3 - "$workbook" <<'PY' || fail "task row values"
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for r in range(10, 12):
    assert sheet[f"B{r}"].value.endswith("letter of the Greek alphabet?"), r
    assert isinstance(sheet[f"D{r}"].value, (int, float)), r
    assert isinstance(sheet[f"E{r}"].value, (int, float)), r
assert sheet["A5"].value.startswith("Начало тестирования:         20")
assert sheet["A13"].value.startswith("Правильных ответов "), sheet["A13"].value
assert sheet["A14"].value.startswith("Оценка  "), sheet["A14"].value
assert sheet["A16"].value.endswith("/Petrov/"), sheet["A16"].value
PY
[[ -f $work/tests/Petrov.pdf ]] || fail "no PDF of the printed page"
pdftotext "$work/tests/Petrov.pdf" - | grep -q "Правильных ответов" || fail "PDF text"

# The teacher's class summary reads the workbook this run wrote.
summary=$("$kxtool" summary "$work/tests" 2>&1) || fail "kxtool summary: $summary"
grep -q Petrov <<<"$summary" || fail "the summary does not list Petrov: $summary"

# The same day again: refused, the program ends, the workbook stays.
cp "$workbook" "$work/first.xlsx"
run_test
cmp -s "$workbook" "$work/first.xlsx" || fail "a refused re-test changed the workbook"

# The previous attempt moved to yesterday: the missed tasks come again.
/usr/bin/python3 - "$workbook" <<'PY'
import sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
yesterday = datetime.datetime.now() - datetime.timedelta(days=1)
sheet["A5"] = "Начало тестирования:         " + yesterday.strftime("%Y-%m-%d %H:%M:%S")
book.save(sys.argv[1])
PY
run_test
asked=$(asked_of "$workbook")
while IFS= read -r task; do
  grep -qxF "$task" <<<"$asked" || fail "missed task not asked again: $task"
done <<<"$missed_tasks"
echo "PASS: protocol written and read by openpyxl, PDF printed, same-day re-test refused, missed tasks carried over"
