#!/usr/bin/env bash
# What one tavrel-fit process costs to start, fit the worked example and end, against a
# program of the same compiler that only reads the file and prints a line: hyperfine's mean
# times and their ratio, the peak memory of each (GNU time), and the shared libraries
# tavrel-fit loads (Qt's GUI libraries, X11, EGL and OpenGL named apart).
# Usage: bench/startup.sh BUILD_DIR   (make bench-startup; hyperfine and GNU time: tier all)
set -euo pipefail
build=$(realpath "${1:?usage: bench/startup.sh BUILD_DIR}")
profile=$(realpath "$(dirname "$0")/../examples/profile.txt")
fit=$build/bin/tavrel-fit
baseline=$build/bin/tavrel-startup-baseline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

hyperfine --warmup 20 --runs 200 -N --export-json times.json \
  "$fit $profile" "$baseline $profile" >/dev/null
read -r fitTime baseTime < <(python3 -c '
import json, sys
r = json.load(open("times.json"))["results"]
print(r[0]["mean"] * 1000, r[1]["mean"] * 1000)')
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
fitPeak=$(peak "$fit" "$profile")
basePeak=$(peak "$baseline" "$profile")
libraries=$(ldd "$fit" | wc -l)
gui=$(ldd "$fit" | grep -cE 'libQt6Gui|libX11|libEGL|libGL|libOpenGL' || true)
printf 'one fit of the worked example, mean of 200 runs:\n'
awk -v t="$fitTime" -v m="$fitPeak" 'BEGIN { printf "  tavrel-fit   %6.2f ms  %6.1f MB peak\n", t, m / 1024 }'
awk -v t="$baseTime" -v m="$basePeak" 'BEGIN { printf "  baseline     %6.2f ms  %6.1f MB peak\n", t, m / 1024 }'
python3 -c "print(f'  ratio        {$fitTime / $baseTime:6.2f}x')"
printf 'tavrel-fit loads %d shared libraries, %d of them Qt Gui, X11, EGL or OpenGL\n' \
  "$libraries" "$gui"
