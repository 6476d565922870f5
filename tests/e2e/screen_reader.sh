#!/usr/bin/env bash
# A test of all seven task types answered by the keyboard alone and read
# through the accessibility bus alone, as a person with a screen reader
# takes it: the built program under Xvfb, Qt's accessibility on, in a
# private D-Bus session that starts its own accessibility bus.
# screen_reader.py presses the keys and reads the texts.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
kxtool=$2
source_file=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

require_tools Xvfb xdotool convert dbus-run-session
require_pyatspi

fail_details() {
  [[ -f $work/reader.log ]] && cat "$work/reader.log"
  [[ -f $work/run.log ]] && tail -20 "$work/run.log"
}

source "$here/xvfb.sh"
make_work
export KONTROLIX_TEMP=$work/temp
mkdir "$work/temp" "$work/tests"
start_xvfb

# The pictures the source names: red squares to point at, a blue one to click.
convert -size 200x140 xc:white -fill red -draw "rectangle 20,20 60,60" \
  -draw "rectangle 140,80 180,120" -fill blue -draw "rectangle 140,20 180,60" \
  "$work/tests/scene.gif" || fail "convert scene.gif"
convert -size 90x20 xc:white -size 90x20 "xc:#0039a6" -size 90x20 "xc:#d52b1e" -append \
  "$work/tests/flag_ru.gif" || fail "convert flag_ru.gif"
convert -size 30x60 "xc:#002395" -size 30x60 xc:white -size 30x60 "xc:#ed2939" +append \
  "$work/tests/flag_fr.gif" || fail "convert flag_fr.gif"
"$kxtool" pack "$source_file" -o "$work/tests/all_types.ktx" >"$work/pack.log" 2>&1 ||
  fail "kxtool pack: $(cat "$work/pack.log")"

# Inside the D-Bus session: the program, then the reader that answers it.
session() {
  local work=$1 program=$2 here=$3 rc
  # The accessibility bus and its registry up first, for the program to join.
  /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' || return 1
  "$program" "$work/tests/all_types.ktx" >"$work/run.log" 2>&1 &
  local pid=$!
  /usr/bin/python3 "$here/screen_reader.py" "$pid" >"$work/reader.log" 2>&1
  rc=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return "$rc"
}
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 240 \
  dbus-run-session -- bash -c "$(declare -f session); session '$work' '$program' '$here'" \
  >"$work/dbus.log" 2>&1 || fail "the keyboard and screen-reader run"
for kind in single multiple ordering text points click matching; do
  grep -q "^$kind: " "$work/reader.log" || fail "$kind was not answered"
done
echo "PASS"
cat "$work/reader.log"
