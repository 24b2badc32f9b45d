#!/usr/bin/env bash
# tavrel-workbench.exe from the unpacked zip under wine: --version answers with the version;
# the window opens with a measured file named on its command line (as Explorer's "Open with"
# starts it), fits it, and exports its report through the system's own save dialog, with the
# factor tavrel-fit.exe finds; only the DLLs and plugins the zip holds are used.
# Needs DISPLAY (an X server) and WINEPREFIX, both set up by scripts/test-windows.
# Usage: workbench_smoke.sh WINE ZIP "tavrel-workbench MAJOR.MINOR" MEASURED_FILE
set -euo pipefail
wine=$1
zip=$(realpath "$2")
version_line=$3
measured=$(realpath "$4")

# The scratch folder, its clean-up and the bounded waits of the end-to-end scripts (the
# display is scripts/test-windows's).
# shellcheck source=../window/x_session.sh
. "$(dirname "$0")/../window/x_session.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/workbench.log" ] && tail -20 "$work/workbench.log" >&2
  exit 1
}

unzip -q "$zip" -d "$work/zip"
mkdir "$work/run"
cp "$measured" "$work/run/"
cd "$work/run"

# Only the zip's own DLLs and plugins: nothing the tests' path may add.
said=$(WINEPATH= QT_PLUGIN_PATH= timeout 60 "$wine" "$work/zip/tavrel-workbench.exe" --version |
  tr -d '\r') || fail "tavrel-workbench.exe --version failed"
[ "$said" = "$version_line" ] || fail "tavrel-workbench.exe --version printed '$said'"
echo "ok: $said"

# In English whatever the machine's language: wine takes the Windows locale from LC_ALL.
LC_ALL=C.UTF-8 WINEPATH= QT_PLUGIN_PATH= "$wine" "$work/zip/tavrel-workbench.exe" \
  "$(basename "$measured")" \
  >"$work/workbench.log" 2>&1 &
app_pid=$!
window=$(find_window 60 '^Tavrel Workbench$') ||
  fail "the workbench did not show its caption"
kill -0 "$app_pid" 2>/dev/null || fail "tavrel-workbench.exe ended with its window open"
echo "ok: the workbench opened with $(basename "$measured") and its caption"

# The report, through File > Export Report and the save dialog.
sleep 2
timeout 20 xdotool windowfocus --sync "$window" || fail "the workbench took no focus"
xdotool key alt+f
sleep 0.5
xdotool key e
dialog=$(find_window 30 '^Export Report$') ||
  fail "no save dialog"
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the save dialog took no focus"
sleep 0.5
xdotool type --delay 20 'report.html'
xdotool key Return
for _ in $(seq 1 100); do
  [ -s "$work/run/report.html" ] && break
  sleep 0.2
done
[ -s "$work/run/report.html" ] || fail "no report was written"
line=$(WINEPATH= timeout 60 "$wine" "$work/zip/tavrel-fit.exe" "$(basename "$measured")" \
  --model continuous --temperature-law viscosity --output-dir fitted 2>/dev/null | tr -d '\r')
factor=$(sed -n 's/^Tortuosity = \([0-9.]*\).*/\1/p' <<<"$line")
[ -n "$factor" ] || fail "tavrel-fit.exe said: $line"
grep -q "$factor" "$work/run/report.html" ||
  fail "the report lacks tavrel-fit.exe's factor $factor"
echo "ok: the report exported under wine holds tavrel-fit.exe's factor $factor"
xdotool windowclose "$window" 2>/dev/null || true
echo "PASS: tavrel-workbench.exe from the zip opened, fitted and exported its report"
