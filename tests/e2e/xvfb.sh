# Sourced by the end-to-end scripts: start_xvfb starts a private Xvfb on a free
# display (its number written by the server itself), sets xvfb_pid for the
# script's cleanup and exports DISPLAY. -noreset keeps the server (and its
# keyboard layout) when the last client leaves. Needs $work and fail().
start_xvfb() {
  Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 1024x768x24 \
    5>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$work/display")
}
