#!/usr/bin/env bash
# tavrel-fit.exe from the unpacked zip, under wine, writes a PDF report with the Qt it ships
# (Qt6Gui and platforms\qwindows.dll beside it, no other Qt on the path): A4 pages holding
# the example's factor and its file's SHA-256.
# Usage: pdf_report_smoke.sh WINE ZIP PROFILE
set -euo pipefail
wine=$1
zip=$(realpath "$2")
profile=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

unzip -q "$zip" -d "$work/zip"
mkdir "$work/run"
cp "$profile" "$work/run/profile.txt"
cd "$work/run"
# Only the zip's own DLLs: nothing the tests' path may add.
WINEPATH= QT_PLUGIN_PATH= "$wine" "$work/zip/tavrel-fit.exe" --hours 100 --report report.pdf \
  profile.txt >/dev/null 2>"$work/err" || fail "tavrel-fit.exe --report: $(cat "$work/err")"
info=$(pdfinfo report.pdf) || fail "report.pdf is not a PDF"
grep -q "pts (A4)" <<<"$info" || fail "report.pdf is not A4: $info"
text=$(pdftotext report.pdf - | tr -d '[:space:]')
grep -qF "0.500" <<<"$text" || fail "report.pdf holds no factor 0.500"
digest=$(sha256sum profile.txt | cut -d' ' -f1)
grep -qF "$digest" <<<"$text" || fail "report.pdf holds no SHA-256 of profile.txt"
echo "ok: tavrel-fit.exe from the zip writes an A4 PDF report"
