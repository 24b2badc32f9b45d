#!/usr/bin/env bash
# Drives the real tavrel window under a virtual X server as a person would: types the path
# of the measured file, starts the fit from the keyboard, and checks the fitted file, the
# curves on the screen, the error dialog and the exit codes. Every wait is bounded.
# Usage: window_e2e.sh TAVREL X11_CLOSE_REQUEST PROFILE [SCREENSHOT_OUT]
# SCREENSHOT_OUT takes the window after the first fit, the picture of docs/screenshot.png:
#   bash tests/system/window/window_e2e.sh build/bin/tavrel \
#     build/bin/x11-close-request examples/profile.txt docs/screenshot.png
set -euo pipefail

tavrel=$(realpath "$1")
close_request=$(realpath "$2")
profile=$(realpath "$3")
screenshot_out=${4:-}

for tool in Xvfb xdotool xclip xdpyinfo import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps test installs it)"
    exit 77
  fi
done

# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"
start_virtual_display

main_window=
window_x=0
window_y=0

start_tavrel() {
  (cd "$work/run" && exec "$tavrel") >"$work/tavrel.log" 2>&1 &
  app_pid=$!
  main_window=$(find_window 20 '^Tavrel ver\.[0-9]+\.[0-9]+$') ||
    fail "the window did not appear: $(cat "$work/tavrel.log")"
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  window_x=$X
  window_y=$Y
  timeout 10 xdotool windowfocus --sync "$main_window" || fail "the window did not take the focus"
}

# Types a path into the file-name box, then goes back to the start button (Shift+Tab
# twice: the box, Button2, Button1) and presses Enter.
fit_from_keyboard() {
  xdotool mousemove $((window_x + 60)) $((window_y + 99)) click 1
  sleep 0.2
  xdotool key ctrl+a BackSpace
  xdotool type --delay 5 "$1"
  start_from_box
}

# The same with the path pasted into the box (Ctrl+V), as a user pastes a path copied from
# the file manager. xdotool types characters outside the keyboard map by remapping a key
# for each, and under load some of them arrive dropped ("試料" as "試"); the clipboard
# carries them whole.
fit_from_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
  # xclip takes the selection from the copy it leaves running, which may come after the
  # paste under load: the paste waits until the clipboard answers with the path.
  wait_for 10 clipboard_holds "$1" || fail "the clipboard does not hold $1"
  xdotool mousemove $((window_x + 60)) $((window_y + 99)) click 1
  sleep 0.2
  xdotool key ctrl+a BackSpace ctrl+v
  sleep 0.2
  start_from_box
}

clipboard_holds() {
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

start_from_box() {
  xdotool key shift+Tab shift+Tab
  sleep 0.2
  xdotool key Return
}

# Waits up to $1 seconds for tavrel to end; its exit code is in $exit_code.
wait_exit() {
  wait_for "$1" bash -c "! kill -0 $app_pid 2>/dev/null" || fail "tavrel did not end"
  exit_code=0
  wait "$app_pid" || exit_code=$?
  app_pid=
}

# Waits for the fitted file (of profile.txt unless named) and checks its lines.
expect_fitted_file() {
  local csv=$work/run/${1:-fitted_distribution_for_profile.csv}
  wait_for 20 test -s "$csv" || fail "no fitted file"
  [ "$(wc -l <"$csv")" -eq 20 ] || fail "fitted file has $(wc -l <"$csv") lines"
  head -c 39 "$csv" | cmp -s - <(printf '0.25, 0.040\r\n0.75, 0.049\r\n1.25, 0.068\r\n') ||
    fail "fitted file starts $(head -n3 "$csv" | od -c | head -n3)"
  [ "$(tail -n1 "$csv")" = $'9.75, 0.952\r' ] || fail "fitted file ends $(tail -n1 "$csv")"
}

pixel() { # screenshot, x, y in bevel coordinates
  convert "$1" -format "%[pixel:p{$((window_x + 424 + $2)),$((window_y + 16 + $3))}]" info:
}

# Red and black points of the first fit's curves.
red_points=("7 177" "23 175" "39 172")
black_points=("15 176" "46 170" "78 155")

# Takes the screen into $work/shot.png; true when the curves' points are drawn on it. The
# window repaints after the fitted file is written, later still under load.
curves_on_screen() {
  timeout 20 import -window root "$work/shot.png" || return 1
  local p
  for p in "${red_points[@]}"; do [ "$(pixel "$work/shot.png" $p)" = "srgb(255,0,0)" ] || return 1; done
  for p in "${black_points[@]}"; do [ "$(pixel "$work/shot.png" $p)" = "srgb(0,0,0)" ] || return 1; done
}

# 1. A fit from the keyboard: the fitted file, the curves on the screen, then close: exit 0.
# The file is named by its path from the window's folder, as a user in the examples' folder
# would: the picture for the manual then shows "examples/profile.txt", not a folder of the
# machine that took it.
mkdir -p "$work/run/examples"
cp "$profile" "$work/run/examples/profile.txt"
start_tavrel
fit_from_keyboard examples/profile.txt
expect_fitted_file
wait_for 20 curves_on_screen || true # the checks below say what is missing
for p in "${red_points[@]}"; do
  [ "$(pixel "$work/shot.png" $p)" = "srgb(255,0,0)" ] || fail "($p) is $(pixel "$work/shot.png" $p), not red"
done
for p in "${black_points[@]}"; do
  [ "$(pixel "$work/shot.png" $p)" = "srgb(0,0,0)" ] || fail "($p) is $(pixel "$work/shot.png" $p), not black"
done
[ "$(pixel "$work/shot.png" 304 9)" != "srgb(255,0,0)" ] || fail "the last red vertex is drawn"
[ "$(pixel "$work/shot.png" 296 10)" != "srgb(0,0,0)" ] || fail "the last black vertex is drawn"
if [ -n "$screenshot_out" ]; then
  convert "$work/shot.png" -crop "774x228+$window_x+$window_y" +repage "$screenshot_out"
fi
"$close_request" "$main_window"
wait_exit 10
[ "$exit_code" -eq 0 ] || fail "closing the window ended with $exit_code"
echo "ok: fit from the keyboard, curves on the screen, exit 0 on close"

# 2. Closing during a fit: the fit finishes and writes its file, then the program ends with 0.
rm -rf "$work/run" && mkdir -p "$work/run"
start_tavrel
fit_from_keyboard "$profile"
sleep 0.6 # the run takes 17 pauses of 100 ms
"$close_request" "$main_window"
sleep 0.2
kill -0 "$app_pid" 2>/dev/null || fail "the window closed before the fit finished"
wait_exit 20
[ "$exit_code" -eq 0 ] || fail "closing during a fit ended with $exit_code"
expect_fitted_file
echo "ok: closing during a fit lets it finish, exit 0"

# 3. A missing file: the error dialog; Escape ends the program at once with 0.
rm -rf "$work/run" && mkdir -p "$work/run"
start_tavrel
fit_from_keyboard "$work/missing.txt"
dialog=$(find_window 20 '^tavrel$') ||
  fail "no error dialog"
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the dialog did not take the focus"
xdotool key Escape
wait_exit 10
[ "$exit_code" -eq 0 ] || fail "Cancel ended with $exit_code"
[ -z "$(ls -A "$work/run")" ] || fail "a file was written: $(ls "$work/run")"
echo "ok: missing file, Escape in the dialog, exit 0"

# 4. Folder and file names outside ASCII, pasted into the box: the fitted file is named
# after the measured one.
rm -rf "$work/run" && mkdir -p "$work/run" "$work/Mes données/試料 2026"
cp "$profile" "$work/Mes données/試料 2026/échantillon 試料.txt"
start_tavrel
fit_from_clipboard "$work/Mes données/試料 2026/échantillon 試料.txt"
expect_fitted_file "fitted_distribution_for_échantillon 試料.csv"
"$close_request" "$main_window"
wait_exit 10
echo "ok: a file in a folder and under a name outside ASCII, pasted into the box"
