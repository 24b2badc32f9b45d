#!/usr/bin/env bash
# The Windows zip under wine, as a user would meet it: unpacks it into a folder whose name
# holds accented and Japanese characters, starts tavrel.exe from another folder, waits for
# the window with its caption, and fits, to the same bytes as the Linux build:
#   1. examples\profile.txt of the unpacked folder, its path pasted into the box;
#   2. a measured file named "échantillon 試料.txt", its path pasted into the box;
#   3. the same file picked in the open-file dialog of the "…" button.
# Then closes the window with Alt+F4 and expects exit code 0. Paths are pasted through the
# clipboard: xdotool's typing of characters outside the keyboard map drops some of them
# under wine. Needs DISPLAY (an X server with no window manager: one click activates a wine
# window) and WINEPREFIX, both set up by scripts/test-windows. Every wait is bounded.
# Given an installed folder instead of the zip, starts tavrel.exe from there.
# Usage: window_smoke.sh WINE ZIP|FOLDER NATIVE_TAVREL_FIT PROFILE [SCREENSHOT_OUT]
set -euo pipefail
wine=$1
program=$(realpath "$2")
native_fit=$(realpath "$3")
profile=$(realpath "$4")
screenshot_out=${5:-}

# The scratch folder, its clean-up and the bounded waits of the end-to-end scripts (the
# display is scripts/test-windows's).
# shellcheck source=../window/x_session.sh
. "$(dirname "$0")/../window/x_session.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/tavrel.log" ] && tail -20 "$work/tavrel.log" >&2
  exit 1
}
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

home="$work/Mes données/試料 2026"
lot="$work/lot été 2026"
sample_name="échantillon 試料"
mkdir -p "$lot" "$work/run" "$work/reference"
if [ -d "$program" ]; then
  home=$program
else
  mkdir -p "$home"
  unzip -q "$program" -d "$home"
fi
cp "$profile" "$lot/$sample_name.txt"
(cd "$work/reference" && "$native_fit" "$home/examples/profile.txt" >/dev/null &&
  "$native_fit" "$lot/$sample_name.txt" >/dev/null)

# Under wine 8.0, Qt's native (GDI and DirectWrite) font engines leave the text of line
# edits and spin boxes unpainted; labels and buttons are fine. The fits run with the
# engine a user gets; a picture for the docs is taken with Qt's own FreeType engine, which
# paints them all (QApplication takes the option from the command line; wine does not hand
# QT_QPA_PLATFORM on). Started from the run folder, as from a shortcut whose working folder
# is elsewhere.
options=()
[ -n "$screenshot_out" ] && options=(-platform windows:fontengine=freetype)
(cd "$work/run" && exec "$wine" "$home/tavrel.exe" "${options[@]}") >"$work/tavrel.log" 2>&1 &
app_pid=$!
window=$(find_window 60 '^Tavrel ver\.[0-9]+\.[0-9]+$') ||
  fail "the window did not appear with its caption"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window: $WIDTH x $HEIGHT at ($X, $Y)"

# The file-name box lies at (40, 88) in the client area, its browse button right of it at
# (344, 88), 23 pixels square: a click activates the window, a second one puts the caret
# in the box.
click_box() {
  xdotool mousemove $((X + 60)) $((Y + 99)) click 1
  sleep 0.3
  xdotool mousemove $((X + 60)) $((Y + 99)) click 1
  sleep 0.3
}
paste_into_box() {
  printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
  click_box
  xdotool key ctrl+a BackSpace ctrl+v
  sleep 0.3
}
# Back to the start button (Shift+Tab twice: the box, Button2, Button1) and Enter, as in the
# tests of the Linux window.
start_fit() {
  click_box
  xdotool key shift+Tab shift+Tab
  sleep 0.3
  xdotool key Return
}
expect_fitted() { # the fitted file's name
  wait_for 30 test -s "$work/run/$1" || fail "no $1 in the folder tavrel.exe was started from"
  sleep 1
  cmp "$work/run/$1" "$work/reference/$1" || fail "$1 differs from the Linux one"
  rm "$work/run/$1"
}
# The open-file dialog: the one visible window without a name that is neither the screen
# nor wine's 1 x 1 helper.
dialog_window() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$candidate" | sed 's/^/DIALOG_/')"
    if [ "$DIALOG_WIDTH" -gt 300 ] && [ "$DIALOG_WIDTH" -lt 1280 ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

paste_into_box "$(windows_path "$home/examples/profile.txt")"
start_fit
expect_fitted fitted_distribution_for_profile.csv
echo "ok: examples\\profile.txt of a folder named \"Mes données\\試料 2026\""

if [ -n "$screenshot_out" ]; then
  # The picture names the file from the window's folder, as a user working there would, not
  # by a folder of the machine that took it: the same fit again, by "examples\profile.txt".
  mkdir -p "$work/run/examples"
  cp "$home/examples/profile.txt" "$work/run/examples/"
  paste_into_box 'examples\profile.txt'
  start_fit
  expect_fitted fitted_distribution_for_profile.csv
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$screenshot_out"
fi

paste_into_box "$(windows_path "$lot/$sample_name.txt")"
start_fit
expect_fitted "fitted_distribution_for_$sample_name.csv"
echo "ok: \"$sample_name.txt\" pasted into the box"

# The dialog opens in the folder the box names (a text ending in '\'), where the sample is
# the only file: a click on the first entry of wine's file list selects it, Enter opens it.
paste_into_box "$(windows_path "$lot")\\"
xdotool mousemove $((X + 355)) $((Y + 99)) click 1
wait_for 20 dialog_window >/dev/null || fail "the open-file dialog did not appear"
dialog=$(dialog_window)
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/')"
sleep 1
xdotool mousemove $((DIALOG_X + 200)) $((DIALOG_Y + 47)) click 1
sleep 0.5
xdotool key Return
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^$' 2>/dev/null | grep -qx $dialog" ||
  fail "the open-file dialog did not close"
start_fit
expect_fitted "fitted_distribution_for_$sample_name.csv"
echo "ok: \"$sample_name.txt\" picked in the open-file dialog"

xdotool key alt+F4
wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "tavrel.exe did not end after Alt+F4"
exit_code=0
wait "$app_pid" || exit_code=$?
app_pid=
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after closing"
echo "PASS: tavrel.exe from $(basename "$program") fitted as on Linux and closed with exit code 0"
