#!/usr/bin/env bash
# The kiosk launcher with a stand-in for cage that records what it was asked
# to start: the program beside the launcher with the arguments unchanged, on
# Wayland, with the machine's keyboard setting unless the session sets its
# own; cage's status is the session's; no cage is a clear message.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
launcher=$1

work=$(mktemp -d /tmp/kontrolix-kiosk-launcher.XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin" "$work/stub" "$work/empty"
# The same launcher, reading a keyboard setting of the test's own.
sed "s#^keyboard_file=/etc/default/keyboard\$#keyboard_file=$work/keyboard#" "$launcher" \
  >"$work/bin/kontrolix-kiosk"
chmod +x "$work/bin/kontrolix-kiosk"
grep -q "^keyboard_file=$work/keyboard\$" "$work/bin/kontrolix-kiosk" ||
  fail "the launcher no longer reads /etc/default/keyboard"
cat >"$work/stub/cage" <<'STUB'
#!/bin/sh
{ printf '%s\n' "$@"; env | grep -E '^(QT_QPA_PLATFORM|XKB_DEFAULT_)' | sort; } >"$CAGE_RECORD"
exit 3
STUB
chmod +x "$work/stub/cage"
cat >"$work/keyboard" <<'SETTING'
# KEYBOARD CONFIGURATION FILE
XKBMODEL="pc105"
XKBLAYOUT="us,ru"
XKBVARIANT=","
XKBOPTIONS='grp:alt_shift_toggle'
BACKSPACE="guess"
SETTING

# expected record, then the launcher's environment
run_case() {
  local name=$1 expected=$2 status
  shift 2
  env CAGE_RECORD="$work/record" PATH="$work/stub:/usr/bin:/bin" "$@" \
    "$work/bin/kontrolix-kiosk" "my test.ktx" --second >"$work/out" 2>&1
  status=$?
  [[ $status == 3 ]] || fail "$name: ended with $status, not cage's 3: $(cat "$work/out")"
  [[ $(cat "$work/record") == "$expected" ]] ||
    fail "$name: cage was started with:"$'\n'"$(cat "$work/record")"$'\n'"expected:"$'\n'"$expected"
  echo "ok: $name"
}

start=$'--\n'"$work/bin/kontrolix"$'\nmy test.ktx\n--second\nQT_QPA_PLATFORM=wayland\n'
run_case "the machine's keyboard" "${start}XKB_DEFAULT_LAYOUT=us,ru
XKB_DEFAULT_MODEL=pc105
XKB_DEFAULT_OPTIONS=grp:alt_shift_toggle
XKB_DEFAULT_VARIANT=," QT_QPA_PLATFORM=xcb
run_case "the session's own keyboard" "${start}XKB_DEFAULT_LAYOUT=de" XKB_DEFAULT_LAYOUT=de

env PATH="$work/empty" /bin/sh "$work/bin/kontrolix-kiosk" >"$work/out" 2>&1
status=$?
[[ $status == 1 ]] && grep -q 'needs the cage compositor' "$work/out" ||
  fail "without cage: ended with $status: $(cat "$work/out")"
echo "PASS: the launcher starts the program under cage as set up"
