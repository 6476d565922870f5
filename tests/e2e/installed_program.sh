#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a fresh folder, and checks the
# installed copy as a desktop would use it: the version, the desktop entry,
# the icon, the test file type, the AppStream data, and the program itself
# run from there on its demo test under Xvfb, with no KONTROLIX_HOME, up to
# its first task.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build=$1
libdir=$2 # where the libraries loaded when first needed go, under the prefix

require_tools cpack dpkg-deb Xvfb xdotool update-mime-database

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
make_work

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/package/kontrolix_*.deb 2>/dev/null | head -n1)
[[ -n $deb ]] || fail "no package made"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in hunspell-ru hunspell-uk hunspell-en-us libhunspell libqt6widgets6 libxlsxwriter libzip; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr

for file in bin/kontrolix bin/kxtool share/applications/kontrolix.desktop \
  share/icons/hicolor/scalable/apps/kontrolix.svg share/icons/hicolor/48x48/apps/kontrolix.png \
  share/mime/packages/kontrolix.xml share/metainfo/org.example.kontrolix.metainfo.xml \
  share/kontrolix/about_emblem.png share/kontrolix/demo/demo.ktx; do
  [[ -e $usr/$file ]] || fail "$file is not installed"
done

# The libraries the program loads when first needed, where it looks for them
# (its folder's ../LIBDIR/kontrolix), with everything they need.
for module in kontrolix-media kontrolix-workbook; do
  library=$usr/$libdir/kontrolix/$module.so
  [[ -f $library ]] || fail "$module.so is not installed in $libdir/kontrolix"
  missing=$(ldd "$library" 2>&1 | grep 'not found')
  [[ -z $missing ]] || fail "$module.so lacks: $missing"
done

version=$("$usr/bin/kontrolix" --version) || fail "kontrolix --version failed"
[[ $version =~ ^kontrolix\ [0-9]+\.[0-9]+ ]] || fail "kontrolix --version printed '$version'"
tool_version=$("$usr/bin/kxtool" --version) || fail "kxtool --version failed"
[[ $tool_version == "kxtool ${version#kontrolix }" ]] || fail "kxtool --version printed '$tool_version'"

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/org.example.kontrolix.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "AppStream data: $(cat "$work/appstream.log")"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/kontrolix.desktop" ||
    fail "the desktop entry does not validate"
fi
grep -q '^MimeType=application/x-kontrolix-test;' "$usr/share/applications/kontrolix.desktop" ||
  fail "the desktop entry does not open test files"

# The kiosk: its launcher beside the program, and the login session that starts it.
session_entry=$usr/share/wayland-sessions/kontrolix-kiosk.desktop
[[ -x $usr/bin/kontrolix-kiosk ]] || fail "the kiosk launcher is not installed as a program"
grep -qx 'Exec=kontrolix-kiosk' "$session_entry" ||
  fail "the kiosk session does not start the installed launcher: $(cat "$session_entry")"
grep -qx 'Name=Kontrolix (kiosk)' "$session_entry" || fail "the kiosk session's name"

# The type wins over the system's own *.ktx (KTX textures, weight 50).
cp -r /usr/share/mime "$work/mime"
cp "$usr/share/mime/packages/kontrolix.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
grep -q '^60:application/x-kontrolix-test:\*\.ktx' "$work/mime/globs2" || fail "no *.ktx glob of weight 60"
grep -q '^60:application/x-kontrolix-test:\*\.kts' "$work/mime/globs2" || fail "no *.kts glob of weight 60"
grep -q 'application/x-kontrolix-test' "$work/mime/magic" || fail "no magic rule"

# The installed program on its demo, under its own X server.
unset KONTROLIX_HOME KONTROLIX_TEMP
start_xvfb

wait_for() { # window name pattern
  for _ in $(seq 150); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -n1)
    [[ -n $window ]] && return 0
    sleep 0.2
  done
  return 1
}

"$usr/bin/kontrolix" "$usr/share/kontrolix/demo/demo.ktx" >"$work/program.log" 2>&1 &
pid=$!
wait_for '^Сведения о тесте$' ||
  fail "no information screen; log: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window" key Return
wait_for 'задание 1 из 9' || fail "no first task; log: $(cat "$work/program.log")"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS: the package installs, registers the test type and runs the demo to its first task"
