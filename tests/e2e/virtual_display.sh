# Sourced by the end-to-end scripts: bounded waits and a private virtual X server.
# The caller sets $work (a scratch folder) and removes $xvfb_pid's server on exit.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display number it picks itself (written to fd 3) and points Qt at it.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 20 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}
