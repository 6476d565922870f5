#!/usr/bin/env bash
# Every window a student meets lies inside the screen, on the small common
# screens (1024 x 768 and 1366 x 768), at scale factors 1 to 2 and at a large
# text setting (a font resolution of 144 dots per inch, as Xft.dpi or
# QT_FONT_DPI give it):
# - the windows' own test under the real X server at scale factor 2 and large
#   text (it also checks that the texts a student reads show whole);
# - the built program on the demo, seen from outside with xwininfo: the
#   information message, the main window at each task (Page Down walks them,
#   the matching window included) and About.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
test_program=$1
program=$2
demo=$3

require_tools Xvfb xdotool xwininfo
require_demo "$demo"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

# start_screen WIDTHxHEIGHT: a fresh Xvfb of that size.
start_screen() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -f "$work/display"
  XVFB_SCREEN=$1x24 start_xvfb
}

stop_program() {
  if [[ -n $pid ]]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=''
  fi
}

# The visible top-level window whose title matches, waited for.
window_named() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The titles of the program's visible top-level windows, one a line.
shown_titles() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null
  done
}

# Every visible top-level window of the program lies inside the screen.
check_inside() {
  local where=$1 id x y w h title seen=0
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    title=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ -z $title ]] && continue
    read -r x y w h < <(xwininfo -id "$id" |
      awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
           /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}')
    if ((x < 0 || y < 0 || x + w > screen_w || y + h > screen_h)); then
      fail "$where: \"$title\" at ${w}x${h}+${x}+${y} leaves the ${screen_w}x${screen_h} screen"
    fi
    seen=$((seen + 1))
  done
  ((seen > 0)) || fail "$where: no window of the program is shown"
}

run_demo() {
  local where=$1 case=$work/case
  rm -rf "$case"
  mkdir -p "$case/temp"
  cp -r "$demo" "$case/test"
  KONTROLIX_TEMP=$case/temp "$program" "$case/test/demo.ktx" >"$work/log" 2>&1 &
  pid=$!
  local box
  box=$(window_named '^Сведения о тесте$') || fail "$where: no information message; $(cat "$work/log")"
  check_inside "$where, information"
  xdotool windowfocus --sync "$box" key Return
  window_named 'задание 1 из' >/dev/null || fail "$where: the first task did not come"
  check_inside "$where, task 1"
  local titles='' step active
  for step in $(seq 2 9); do
    active=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n1)
    xdotool windowfocus --sync "$active" key Next 2>/dev/null
    sleep 0.4
    check_inside "$where, step $step"
    titles+=$(shown_titles)$'\n'
  done
  local tasks
  tasks=$(grep -o 'задание [0-9] из' <<<"$titles" | sort -u | wc -l)
  ((tasks >= 5)) || fail "$where: Page Down reached only $tasks tasks: $titles"
  stop_program
}

run_about() {
  local where=$1
  "$program" >"$work/log" 2>&1 &
  pid=$!
  local main
  main=$(window_named '^Контроликс$') || fail "$where: no main window; $(cat "$work/log")"
  xdotool windowfocus --sync "$main" key alt+a
  window_named 'About' >/dev/null || fail "$where: About did not open"
  check_inside "$where, About"
  stop_program
}

for screen in 1024x768 1366x768; do
  screen_w=${screen%x*}
  screen_h=${screen#*x}
  start_screen "$screen"
  for setting in QT_SCALE_FACTOR=1 QT_SCALE_FACTOR=1.25 QT_SCALE_FACTOR=1.5 QT_SCALE_FACTOR=2 \
    QT_FONT_DPI=144; do
    where="$screen $setting"
    export "${setting?}"
    # Offscreen, ctest runs it at every setting; here at the two largest.
    if [[ $setting == QT_SCALE_FACTOR=2 || $setting == QT_FONT_DPI=* ]]; then
      "$test_program" >"$work/unit.log" 2>&1 || fail "$where: $(grep -E 'FAIL|Loc' "$work/unit.log")"
    fi
    run_demo "$where"
    run_about "$where"
    unset "${setting%%=*}"
  done
done
echo "PASS"
