#!/usr/bin/env bash
# Makes the Debian package from this build as `make package` does, into a folder of the
# tests, and unpacks it beside: OUT/tavrel_*.deb and OUT/root/usr/...
# Usage: make_package.sh BUILD_DIR OUT
set -euo pipefail
build=$1
out=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file help2man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps package)"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
debs=("$out"/tavrel_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in $out"; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
echo "made and unpacked ${debs[0]}"
