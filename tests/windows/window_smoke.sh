#!/usr/bin/env bash
# The Windows zip under wine, as a user would meet it: unpacks it, starts tavrel.exe from
# the unpacked folder, waits for the window with its caption, types the example's path and
# starts the fit from the keyboard, and compares the fitted file with the one the Linux
# build writes. Closes the window with Alt+F4 and expects exit code 0. Needs DISPLAY (an X
# server with no window manager: one click activates a wine window) and WINEPREFIX, both
# set up by scripts/test-windows. Every wait is bounded.
# Usage: window_smoke.sh WINE ZIP NATIVE_TAVREL_FIT PROFILE [SCREENSHOT_OUT]
set -euo pipefail
wine=$1
zip=$(realpath "$2")
native_fit=$(realpath "$3")
profile=$(realpath "$4")
screenshot_out=${5:-}

work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/tavrel.log" ] && tail -20 "$work/tavrel.log" >&2
  exit 1
}
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

unzip -q "$zip" -d "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d | head -n1)
mkdir -p "$work/run" "$work/reference"
(cd "$work/reference" && "$native_fit" "$profile" >/dev/null)

# Under wine 8.0, Qt's native (GDI and DirectWrite) font engines leave the text of line
# edits and spin boxes unpainted; labels and buttons are fine. Qt's own FreeType engine
# paints them all, so the window is checked, and pictured, with that (QApplication takes
# the option from the command line; wine does not hand QT_QPA_PLATFORM on).
# Started from the run folder, as from a shortcut whose working folder is elsewhere.
(cd "$work/run" && exec "$wine" "$folder/tavrel.exe" -platform windows:fontengine=freetype) \
  >"$work/tavrel.log" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavrel ver\.0\.9$' | head -n1) ||
  fail "the window did not appear with its caption"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window: $WIDTH x $HEIGHT at ($X, $Y)"

# The file-name box lies at (40, 88) in the client area: a click activates the window, a
# second one puts the caret there. Then back to the start button and Enter, as in the tests
# of the Linux window.
windows_path="Z:$(printf '%s' "$profile" | tr / '\\')"
xdotool mousemove $((X + 60)) $((Y + 99)) click 1
sleep 0.5
xdotool mousemove $((X + 60)) $((Y + 99)) click 1
sleep 0.3
xdotool key ctrl+a BackSpace
xdotool type --delay 10 "$windows_path"
xdotool key shift+Tab shift+Tab
sleep 0.3
xdotool key Return

fitted=fitted_distribution_for_$(basename "${profile%.*}").csv
wait_for 30 test -s "$work/run/$fitted" || fail "no fitted file in the folder tavrel.exe was started from"
sleep 1
cmp "$work/run/$fitted" "$work/reference/$fitted" || fail "the fitted file differs from the Linux one"

if [ -n "$screenshot_out" ]; then
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$screenshot_out"
fi

xdotool key alt+F4
wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "tavrel.exe did not end after Alt+F4"
exit_code=0
wait "$app_pid" || exit_code=$?
app_pid=
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after closing"
echo "PASS: tavrel.exe from the zip fitted $(basename "$profile") as on Linux and closed with exit code 0"
