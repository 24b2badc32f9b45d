# Sourced by the end-to-end scripts: a scratch folder ($work), a private virtual X server,
# bounded waits, and a clean-up on exit that ends the program under test ($app_pid) and the
# server and removes the folder.
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  xvfb_ended
  exit 1
}
# Says so, with its last words, when the virtual display ended under the test.
xvfb_ended() {
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb had ended: $(tail -n5 "$work/xvfb.log")" >&2
  fi
}
# A command that ends the script through set -e names itself, and its line, instead of
# ending it without a word (errtrace: in functions and subshells too).
set -E
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" ended with $?" >&2' ERR

# Runs a command with its output held back; when it fails, shows the output and ends the
# script naming it (wine's reg, for one, reports its errors on standard output).
quietly() {
  "$@" >"$work/quietly.log" 2>&1 && return
  local status=$? command="$*"
  cat "$work/quietly.log" >&2
  fail "${command:0:200} ended with $status"
}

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

# Prints the first visible window whose name matches the pattern $2, waiting up to $1
# seconds. xdotool's search walks the window tree and fails outright when a window vanishes
# under it (BadWindow: a menu closing, a dialog replaced), so it is asked again until the
# window is there.
find_window() {
  local deadline=$((SECONDS + $1)) found
  while :; do
    found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1) || true
    [ -z "$found" ] || { echo "$found"; return 0; }
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# Starts Xvfb on a display number it picks itself (written to fd 3) and points Qt at it.
# -noreset: the server stays as it is when its last client leaves, between one program of
# the test and the next, instead of starting afresh.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 20 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}
