#!/usr/bin/env bash
# tavrel-workbench.exe from the unpacked zip under wine: --version answers with the version,
# and the window opens with a measured file named on its command line (as Explorer's "Open
# with" starts it) and shows its caption, using only the DLLs and plugins the zip holds.
# Needs DISPLAY (an X server) and WINEPREFIX, both set up by scripts/test-windows.
# Usage: workbench_smoke.sh WINE ZIP "tavrel-workbench MAJOR.MINOR" MEASURED_FILE
set -euo pipefail
wine=$1
zip=$(realpath "$2")
version_line=$3
measured=$(realpath "$4")

work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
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
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavrel Workbench$' | head -n1) ||
  fail "the workbench did not show its caption"
kill -0 "$app_pid" 2>/dev/null || fail "tavrel-workbench.exe ended with its window open"
xdotool windowclose "$window" 2>/dev/null || true
echo "PASS: tavrel-workbench.exe from the zip opened with $(basename "$measured") and its caption"
