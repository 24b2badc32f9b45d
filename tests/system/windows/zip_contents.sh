#!/usr/bin/env bash
# The Windows zip holds what a Windows user and a lab's IT expect: its files at the top (so
# Explorer's "Extract All" makes one folder, not a folder in a folder of the same name), the
# manual's Windows edition, the licences and notices of what it ships, executables and DLLs
# without symbols, and executables that carry an application manifest and a version
# resource with the copyright line.
# Usage: zip_contents.sh ZIP
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The listings are read whole before grep looks at them: under pipefail a grep -q that stops
# at its first match would fail the pipe by the signal it leaves its writer.
listing=$(unzip -Z1 "$zip")
for program in tavrel.exe tavrel-workbench.exe tavrel-fit.exe; do
  grep -qx "$program" <<<"$listing" ||
    fail "$program is not at the top of the zip: $(head -n3 <<<"$listing" | tr '\n' ' ')"
done
unzip -q "$zip" -d "$work"
cd "$work"

for file in licenses/README.txt licenses/common-licenses/LGPL-3.txt \
  licenses/common-licenses/GPL-3.txt licenses/Qt/copyright.txt licenses/Qt/build-qt-windows.sh \
  licenses/GCC/copyright.txt licenses/mingw-w64/copyright.txt licenses/expat/copyright.txt \
  licenses/zlib/copyright.txt licenses/libxlsxwriter/copyright.txt \
  licenses/common-licenses/MPL-2.0.txt; do
  [ -s "$file" ] || fail "no $file"
done
grep -q "GCC RUNTIME LIBRARY EXCEPTION" licenses/GCC/copyright.txt ||
  fail "the GCC runtime's licence lacks its exception"
if grep -q "@[A-Z_]*@" licenses/README.txt; then
  fail "licenses/README.txt keeps a placeholder: $(grep -o '@[A-Z_]*@' licenses/README.txt | head -n1)"
fi
grep -q "qt6-base, version 6\." licenses/README.txt || fail "licenses/README.txt names no Qt source"
grep -q "package expat, version 2\." licenses/README.txt || fail "licenses/README.txt names no expat source"
grep -q "package zlib, version 1\." licenses/README.txt || fail "licenses/README.txt names no zlib source"
grep -q "package libxlsxwriter, version 1\." licenses/README.txt ||
  fail "licenses/README.txt names no libxlsxwriter source"

manual=$(pdftotext manual.pdf - | tr -s ' \n' '  ')
grep -qF "Installing on Windows" <<<"$manual" || fail "manual.pdf is not the Windows edition"
! grep -qF "xdg-open" <<<"$manual" || fail "manual.pdf speaks of xdg-open"

# A stripped PE file still lists its imports (type I) as symbols; nothing else may remain.
for binary in tavrel.exe tavrel-workbench.exe tavrel-fit.exe ./*.dll platforms/*.dll styles/*.dll; do
  symbols=$(x86_64-w64-mingw32-nm "$binary" 2>/dev/null | grep -vc " I ") || true
  [ "$symbols" -eq 0 ] || fail "$binary is not stripped: $symbols symbols"
done
# Every Qt and GCC runtime DLL the programs import is shipped beside them (tavrel-fit.exe
# draws PDF reports with Qt6Gui, which starts platforms/qwindows.dll); the rest are Windows'.
for program in tavrel.exe tavrel-workbench.exe tavrel-fit.exe; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p'); do
    case "$dll" in
      Qt6*.dll | lib*.dll) [ -f "$dll" ] || fail "$program imports $dll, which the zip lacks" ;;
    esac
  done
done
[ -f platforms/qwindows.dll ] || fail "no platforms/qwindows.dll for the window and the PDF report"
for program in tavrel.exe tavrel-workbench.exe tavrel-fit.exe; do
  for setting in "<dpiAwareness" "PerMonitorV2" "<longPathAware" "<supportedOS" "asInvoker"; do
    grep -aqF "$setting" "$program" || fail "the manifest of $program lacks $setting"
  done
  grep -qx "Copyright (C) 2026 The Tavrel developers" <<<"$(strings -el "$program")" ||
    fail "$program carries no copyright line"
done
echo "ok: files at the top, Windows manual, licences, stripped, manifests and copyright lines"
