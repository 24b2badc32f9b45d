#!/usr/bin/env bash
# The unpacked window, started under a virtual X server from a folder without manual.pdf
# (as from the desktop menu), opens the manual installed with it: its manual button hands
# the installed PDF to a stand-in opener.
# Usage: installed_window.sh OUT   (OUT as made by make_package.sh)
set -euo pipefail
root=$(realpath "$1/root")

for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps test)"; exit 77; }
done

# shellcheck source=../window/x_session.sh
. "$(dirname "$0")/../window/x_session.sh"
start_virtual_display

# The stand-in opener records what it was asked to open.
mkdir -p "$work/bin" "$work/elsewhere"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened.txt"
SCRIPT
chmod +x "$work/bin/xdg-open"

(cd "$work/elsewhere" && PATH="$work/bin:$PATH" exec "$root/usr/bin/tavrel") >"$work/tavrel.log" 2>&1 &
app_pid=$!
window=$(find_window 20 '^Tavrel ver\.[0-9]+\.[0-9]+$') ||
  fail "the window did not appear: $(cat "$work/tavrel.log")"
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"
# The start button has the focus; Tab moves it to the manual button, Space presses it.
xdotool key Tab space
wait_for 20 test -s "$work/opened.txt" || fail "the opener was not started: $(cat "$work/tavrel.log")"
opened=$(cat "$work/opened.txt")
[ "$opened" = "$root/usr/share/doc/tavrel/manual.pdf" ] || fail "the opener was given: $opened"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files appeared in the current folder"
echo "ok: the installed window opened $opened"
