#!/usr/bin/env bash
# Drives tavrel-workbench under a virtual X server as a new user would, from the keyboard:
# opens the lab's specimen A through the Open dialog, takes the columns the preview offers,
# types the experiment's conditions, fits, leaves a value out from the plot and takes it back
# with Ctrl+Z, and exports the report at each step. The report's numbers must be those of
# tavrel-fit on the same inputs. Every wait is bounded.
# Usage: workbench_e2e.sh TAVREL_WORKBENCH TAVREL_FIT LAB_FOLDER [SCREENSHOT_OUT]
# SCREENSHOT_OUT: opens the rest of the lab series after the first fit and takes the
# picture of docs/screenshot-workbench.png instead of going on:
#   bash tests/system/window/workbench_e2e.sh build/bin/tavrel-workbench \
#     build/bin/tavrel-fit examples/lab docs/screenshot-workbench.png
set -euo pipefail

workbench=$(realpath "$1")
tavrel_fit=$(realpath "$2")
lab=$(realpath "$3")
screenshot_out=${4:-}

for tool in Xvfb xdotool xdpyinfo import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps test installs it)"
    exit 77
  fi
done

# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"
start_virtual_display
# Settings of the test's own: no layout remembered, no recent files.
export XDG_CONFIG_HOME=$work/config
export LC_ALL=C.UTF-8 LANGUAGE=en
mkdir -p "$work/run"

(cd "$work/run" && exec "$workbench") >"$work/workbench.log" 2>&1 &
app_pid=$!
main_window=$(find_window 20 '^Tavrel Workbench') ||
  fail "the workbench did not appear: $(cat "$work/workbench.log")"
xdotool windowsize "$main_window" 1200 760
timeout 10 xdotool windowfocus --sync "$main_window" || fail "the window did not take the focus"

# Waits for a dialog titled $1 and gives it the focus.
dialog() {
  local found
  found=$(find_window 20 "$1") ||
    fail "no dialog \"$1\": $(cat "$work/workbench.log")"
  timeout 10 xdotool windowfocus --sync "$found" || fail "the dialog \"$1\" took no focus"
  sleep 0.3
}

# Types a file's path into the file dialog titled $1 (its name box has the focus).
file_dialog() {
  dialog "$1"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 5 "$2"
  xdotool key Return
  sleep 0.5
}

# Sets a field reached by its mnemonic Alt+$1 to $2.
field() {
  xdotool key "alt+$1"
  sleep 0.1
  xdotool key ctrl+a
  xdotool type --delay 5 "$2"
  xdotool key Tab
  sleep 0.3
}

# Exports the report to $1 and waits for it.
export_report() {
  rm -f "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key e
  file_dialog '^Export Report$' "$1"
  wait_for 20 test -s "$1" || fail "no report $1: $(cat "$work/workbench.log")"
}

# The factor and interval of tavrel-fit's line, as the report prints them.
expect_same_numbers() { # report, tavrel-fit options...
  local report=$1
  shift
  local line
  line=$(cd "$work/run" && "$tavrel_fit" mortar-A.csv --model continuous --hours 48 \
    --temperature 20 --levels 3.2,0.05 --value-column "Cl (mass %)" \
    --from-column "From (mm)" --to-column "To (mm)" --exclude-column Remark \
    --output-dir "$work/fit-out" "$@")
  local factor interval
  factor=$(sed -n 's/^Tortuosity = \([0-9.]*\).*/\1/p' <<<"$line")
  interval=$(sed -n 's/.*interval \([0-9.]* to [0-9.]*\).*/\1/p' <<<"$line")
  [ -n "$factor" ] || fail "tavrel-fit said: $line"
  grep -q "$factor" "$report" || fail "the report lacks the factor $factor of: $line"
  grep -q "$interval" "$report" || fail "the report lacks the interval $interval of: $line"
  echo "$factor"
}

# Opens a lab file through the Open dialog, takes the columns the preview offers, and types
# the experiment's conditions: file, hours, temperature, specimen length (empty: none).
open_specimen() {
  cp "$lab/$1" "$work/run/"
  timeout 10 xdotool windowfocus --sync "$main_window" || fail "the window took no focus"
  xdotool key ctrl+o
  file_dialog '^Open$' "$work/run/$1"
  dialog "$1"
  xdotool key Return
  sleep 1
  timeout 10 xdotool windowfocus --sync "$main_window" || fail "the window did not take the focus back"
  field t "$2"
  field m "$3"
  field g 3.2
  field l 0.05
  [ -z "$4" ] || field c "$4"
  sleep 1
}

# 1. Open through the dialog, with the columns the preview offers; 2. the experiment: 48 h
# at 20 °C, levels 3.2 and 0.05 mass %.
open_specimen mortar-A.csv 48 20 ""
export_report "$work/report-1.html"
first=$(expect_same_numbers "$work/report-1.html")
echo "ok: opened, mapped and fitted as tavrel-fit does ($first)"

if [ -n "$screenshot_out" ]; then
  # The picture of the README: the lab's whole series, specimen C's workbook sheet too.
  open_specimen mortar-B.xlsx 72 23 60
  open_specimen mortar-C.csv 120 10 40
  sleep 1
  timeout 20 import -window "$main_window" "$screenshot_out"
  echo "ok: the picture of the lab series in $screenshot_out"
  exit 0
fi

# 3. Leave the third value out from the plot's keyboard: it takes the focus by a click on
# its empty top left corner, Right moves to a point, Space leaves it out.
eval "$(xdotool getwindowgeometry --shell "$main_window")"
plot_x=$((X + 420))
xdotool mousemove "$plot_x" $((Y + 80)) click 1
sleep 0.3
xdotool key Right Right Right space
sleep 1
export_report "$work/report-2.html"
row=$(grep -o 'rows left out [0-9]*' "$work/report-2.html" | head -n1 | grep -o '[0-9]*$') ||
  fail "the report names no row left out"
second=$(expect_same_numbers "$work/report-2.html" --exclude-rows "$row")
echo "ok: row $row left out from the plot, fitted as tavrel-fit does ($second)"

# 4. Ctrl+Z brings it back: the first fit again.
timeout 10 xdotool windowfocus --sync "$main_window"
xdotool key ctrl+z
sleep 1
export_report "$work/report-3.html"
[ "$(expect_same_numbers "$work/report-3.html")" = "$first" ] || fail "undo gave another fit"
echo "ok: Ctrl+Z brought the value back"

timeout 10 xdotool windowfocus --sync "$main_window" || fail "the window did not take the focus"
xdotool key ctrl+q
wait_for 10 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the workbench did not end on Ctrl+Q"
app_pid=
echo "ok: Ctrl+Q ends the workbench"
