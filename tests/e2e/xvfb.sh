# Sourced by the end-to-end scripts.

# make_work: a private work folder ($work) with the program's runtime and home
# folders in it, and a cleanup on exit that kills the program ($pid) and the X
# server ($xvfb_pid) and removes the folder.
make_work() {
  work=$(mktemp -d /tmp/kontrolix-e2e.XXXXXX)
  chmod 700 "$work"
  export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
  mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
  export QT_QPA_PLATFORM=xcb
  xvfb_pid=''
  pid=''
  trap remove_work EXIT
}
remove_work() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

# start_xvfb starts a private Xvfb on a free
# display (its number written by the server itself), sets xvfb_pid for the
# script's cleanup and exports DISPLAY. -noreset keeps the server (and its
# keyboard layout) when the last client leaves. XVFB_SCREEN sets the screen
# (1024x768x24 unless set). Needs $work and common.sh's fail().
start_xvfb() {
  Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 "${XVFB_SCREEN:-1024x768x24}" \
    5>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$work/display")
}
