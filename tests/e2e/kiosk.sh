#!/usr/bin/env bash
# The kiosk session: the installed launcher runs the program under the cage
# compositor (headless here) on Wayland. The program reaches the first task
# of the demo test, locked as kiosk tests are (read through the accessibility bus, as a screen reader
# would: the information message answered with OK, then the main window's
# caption), and when the program ends (SIGTERM, as at logout) cage ends too.
# cage refuses to run as root, so as root the session runs as a user of its own.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=$1
launcher=$2
kxtool=$3
demo=$4
demo_source=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
user=kontrolix-kiosk-test

require_tools cage dbus-run-session
require_pyatspi
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  skip "qt6-wayland is missing"
require_demo "$demo"

work=$(mktemp -d /tmp/kontrolix-kiosk.XXXXXX)
chmod 755 "$work"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

as_user=()
if [[ $(id -u) -eq 0 ]]; then
  command -v runuser >/dev/null || skip "runuser is missing"
  id "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" ||
    fail "could not add the user $user"
  as_user=(runuser -u "$user" --)
fi

# Everything the session reads or writes, owned by whoever runs it: the
# program and launcher side by side as installed, its folder, the test.
mkdir -m 700 "$work/runtime"
mkdir -p "$work/bin" "$work/home" "$work/temp"
cp "$program" "$launcher" "$here/kiosk_first_task.py" "$work/bin/"
cp -r "${KONTROLIX_HOME:?}" "$work/folder"
cp -r "$demo" "$work/test"
sed 's/^time: \(.*\)$/time: \1\noptions: {locked_window: true}/' "$demo_source" >"$work/test/demo.yaml"
grep -q '^options: {locked_window: true}$' "$work/test/demo.yaml" || fail "the demo has no time line"
(cd "$work/test" && "$kxtool" pack demo.yaml -o demo.ktx >"$work/pack.log" 2>&1 &&
  "$kxtool" unpack demo.ktx -o "$work/back.yaml" >>"$work/pack.log" 2>&1) ||
  fail "locked demo: $(cat "$work/pack.log")"
grep -qx '  locked_window: true' "$work/back.yaml" || fail "the demo copy is not locked"
[[ ${#as_user[@]} -eq 0 ]] || chown -R "$user" "$work/runtime" "$work/home" "$work/temp" "$work/test"

# Runs inside a private D-Bus session: the accessibility bus is started on it.
# Ends the session as a display manager does at logout: SIGTERM to the
# launcher's process group.
session() {
  local work=$1 launcher_pid rc
  set -m # the launcher in a process group of its own
  "$work/bin/kontrolix-kiosk" "$work/test/demo.ktx" >"$work/home/session.log" 2>&1 &
  launcher_pid=$!
  set +m
  /usr/bin/python3 "$work/bin/kiosk_first_task.py" 'Сведения о тесте' ': задание 1 из ' \
    >"$work/home/reader.log" 2>&1
  echo "reader $?"
  kill -TERM -- "-$launcher_pid"
  for _ in $(seq 150); do
    if ! kill -0 "$launcher_pid" 2>/dev/null; then
      wait "$launcher_pid"
      rc=$?
      echo "launcher $rc"
      pgrep -u "$(id -u)" -x cage >/dev/null && echo "cage still running"
      return 0
    fi
    sleep 0.1
  done
  echo "launcher still running"
}

"${as_user[@]}" env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" LC_ALL=C.UTF-8 \
  XDG_RUNTIME_DIR="$work/runtime" KONTROLIX_HOME="$work/folder" KONTROLIX_TEMP="$work/temp" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  timeout 120 dbus-run-session -- bash -c "$(declare -f session); session '$work'" \
  >"$work/outcome" 2>"$work/dbus.log"

log() { grep -av 'Basic output test failed' "$work/home/session.log" | tail -n 30; }
grep -qx 'reader 0' "$work/outcome" ||
  fail "the first task was not reached: $(cat "$work/home/reader.log" "$work/outcome"); $(log)"
grep -q ': задание 1 из 9' "$work/home/reader.log" || fail "caption: $(cat "$work/home/reader.log")"
grep -qx 'launcher 0' "$work/outcome" && ! grep -q 'still running' "$work/outcome" ||
  fail "the session did not end with the program: $(cat "$work/outcome"); $(log)"
head -n1 "$work/test/demo.sts" 2>/dev/null | grep -q '^Sts file for Kontrolix' ||
  fail "the program did not run its closing steps (no statistics); $(log)"
# Nothing the program does assumes X11 noisily.
if grep -aE '^qt\.qpa|[Ww]ayland does not support|xcb' "$work/home/session.log"; then
  fail "platform warnings under Wayland"
fi
echo "PASS: $(cat "$work/home/reader.log"); the session ended with the program"
