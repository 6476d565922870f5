#!/usr/bin/env bash
# The main window under a real window manager (openbox), which puts a border
# and a title bar around it once it is mapped: the whole frame lies inside
# the screen, on a small screen and at scale factor 2.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1

require_tools Xvfb xdotool xprop xwininfo openbox
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

# The main window's frame as "x y width height", once the manager framed it.
framed_main_window() {
  local id extents x y w h
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Контроликс$' 2>/dev/null | head -n1)
    if [[ -n $id ]]; then
      extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
      if [[ -n $extents && $extents != 0,0,0,0 ]]; then
        sleep 0.5 # the window fits itself once it learns its frame
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
        IFS=, read -r left right top bottom <<<"$extents"
        read -r x y w h < <(xwininfo -id "$id" |
          awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
               /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}')
        echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
        return 0
      fi
    fi
    sleep 0.1
  done
  return 1
}

XVFB_SCREEN=1024x768x24 start_xvfb
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; remove_work' EXIT
# A window mapped while the manager is still taking over the screen may be
# left unmapped by it; a session starts its programs once the manager is up.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not take over the screen: $(cat "$work/openbox.log")"
for setting in QT_SCALE_FACTOR=1 QT_SCALE_FACTOR=2; do
  export "${setting?}"
  "$program" >"$work/log" 2>&1 &
  pid=$!
  frame=$(framed_main_window) || fail "$setting: no framed main window; $(cat "$work/log")"
  read -r x y w h <<<"$frame"
  if ((x < 0 || y < 0 || x + w > 1024 || y + h > 768)); then
    fail "$setting: the main window's frame ${w}x${h}+${x}+${y} leaves the 1024x768 screen"
  fi
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=''
  unset "${setting%%=*}"
done
echo "PASS"
